#include "common/config/netmail_place.h"

#include "common/config/hub_keys.h"
#include "common/config/ini_file.h"
#include "common/text/text_helpers.h"

namespace zorblin {

namespace {

std::string LineName(int line) { return std::string(kIniFileName) + " line " + std::to_string(line) + ": "; }

}  // namespace

std::optional<NetmailPlace> IniNetmailPlace(const IniFile& ini, std::vector<std::string>& notices) {
  const auto format = ini.Find(kNetmailSection, kNetmailFormatKey);
  const auto path = ini.Find(kNetmailSection, kNetmailPathKey);
  if (!format && !path) return std::nullopt;
  NetmailPlace place;
  if (format) {
    const std::string word = UpperText(format->value);
    if (word == "JAM") {
      place.format = NetmailFormat::Jam;
    } else if (word != "MSG") {
      notices.push_back(LineName(format->line) + "netmail format is msg or jam; [netmail] not used");
      return std::nullopt;
    }
  }
  if (path) place.path = path->value;
  if (place.format == NetmailFormat::Jam && place.path.empty()) {
    notices.push_back((path ? LineName(path->line) : LineName(format->line)) +
                      "a JAM netmail base needs its path (its files' name without extension); [netmail] not used");
    return std::nullopt;
  }
  return place;
}

NetmailPlace ChooseNetmailPlace(const std::optional<NetmailPlace>& ini, const std::optional<NetmailPlace>& tosser) {
  if (ini) return *ini;
  if (tosser) return *tosser;
  return {};
}

}  // namespace zorblin
