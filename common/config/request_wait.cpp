#include "common/config/request_wait.h"

#include "common/config/ini_file.h"
#include "common/text/text_helpers.h"

namespace zorblin {

int NoAnswerDays(const IniFile& ini, std::vector<std::string>& notices) {
  const auto entry = ini.Find(kRequestsSection, kNoAnswerDaysKey);
  if (!entry) return kDefaultNoAnswerDays;
  const std::string_view value = WithoutOuterWhiteSpace(entry->value);
  const auto days = DecimalWord(value);
  if (days && *days >= 1 && *days <= kLargestNoAnswerDays) return *days;
  notices.push_back(std::string(kIniFileName) + " line " + std::to_string(entry->line) + ": " +
                    std::string(kNoAnswerDaysKey) + " is a number of days from 1 to " +
                    std::to_string(kLargestNoAnswerDays) + "; " + std::to_string(kDefaultNoAnswerDays) + " are taken");
  return kDefaultNoAnswerDays;
}

}  // namespace zorblin
