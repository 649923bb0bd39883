#include "compiler/summary_entry.h"

#include <cstdint>
#include <string>

#include "common/text/text_helpers.h"

namespace zorblin {

namespace {

// The moderator's name and address start in column 17, after the label.
constexpr std::size_t kModeratorColumn = 17;

std::uint16_t LowWord(std::string_view decimal) {
  return static_cast<std::uint16_t>(TextToInt(decimal));
}

}  // namespace

SummaryRecord BuildSummaryRecord(std::string_view tagLine, std::string_view descriptionLine,
                                 std::string_view moderatorLine) {
  SummaryRecord record;
  record.tag = std::string(Cut(tagLine, kSummaryTagLength));
  record.description = std::string(Cut(TrimLeadingBlanks(descriptionLine), kSummaryDescriptionLength));

  const std::string_view work =
      moderatorLine.size() >= kModeratorColumn ? moderatorLine.substr(kModeratorColumn - 1) : std::string_view();
  const auto comma = work.find(',');
  std::string addressText;
  if (comma == std::string_view::npos) {
    addressText = TrimLeadingBlanks(work);
  } else {
    record.moderator = std::string(Cut(TrimLeadingBlanks(work.substr(0, comma)), kSummaryModeratorLength));
    addressText = TrimLeadingBlanks(work.substr(comma + 1));
  }
  record.moderatorAddress = ReadModeratorAddress(addressText);
  return record;
}

FidoAddress ReadModeratorAddress(std::string_view addressText) {
  FidoAddress address;
  address.zone = LowWord(Cut(addressText, 1));
  std::string digits;
  bool stopped = false;
  for (std::size_t i = 2; i < addressText.size() && !stopped; ++i) {
    const char c = addressText[i];
    if (c >= '0' && c <= '9') {
      digits += c;
    } else if (c == '/') {
      address.net = LowWord(digits);
      digits.clear();
    } else if (c == '@' || c == '.') {
      address.node = LowWord(digits);
      digits.clear();
      stopped = true;
    }
  }
  if (!stopped && addressText.size() >= 3) address.node = LowWord(digits);
  address.point = 0;
  return address;
}

bool IsLastChangedLine(std::string_view line) { return Contains(UpperText(line), "LAST CHANGED"); }

}  // namespace zorblin
