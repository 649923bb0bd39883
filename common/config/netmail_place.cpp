/*
 * Reads netmail places from ZORBLIN.INI and chooses among them. SectionPlace serves both
 * "[netmail]" and a network's section, differing only in key names and the closing words of its
 * notices. The Choose functions apply the order ZORBLIN.INI, then the tosser, then the fallback.
 * NetmailPlaces holds one general place plus per-network places; For looks up one network and
 * Distinct lists each place once.
 */
#include "common/config/netmail_place.h"

#include <algorithm>

#include "common/config/hub_keys.h"
#include "common/config/ini_file.h"
#include "common/text/text_helpers.h"

namespace zorblin {

namespace {

std::string LineName(int line) { return std::string(kIniFileName) + " line " + std::to_string(line) + ": "; }

// The place one section's two keys name; `unused` ends the notices.
std::optional<NetmailPlace> SectionPlace(const IniFile& ini, std::string_view section, std::string_view formatKey,
                                         std::string_view pathKey, const std::string& unused,
                                         std::vector<std::string>& notices) {
  const auto format = ini.Find(section, formatKey);
  const auto path = ini.Find(section, pathKey);
  // No keys means no place and no notice, so the caller falls through to the tosser's area.
  if (!format && !path) return std::nullopt;
  NetmailPlace place;
  if (format) {
    // Compared in upper case, so "jam", "Jam" and "JAM" all select JAM; any word but MSG or JAM
    // discards the whole section, its path included.
    const std::string word = UpperText(format->value);
    if (word == "JAM") {
      place.format = NetmailFormat::Jam;
    } else if (word != "MSG") {
      notices.push_back(LineName(format->line) + "netmail format is msg or jam; " + unused);
      return std::nullopt;
    }
  }
  if (path) place.path = path->value;
  if (place.format == NetmailFormat::Jam && place.path.empty()) {
    // `format` is present here because JAM is set only from it; an empty "path =" cites its own
    // line, and a missing path cites the format line.
    notices.push_back((path ? LineName(path->line) : LineName(format->line)) +
                      "a JAM netmail base needs its path (its files' name without extension); " + unused);
    return std::nullopt;
  }
  return place;
}

}  // namespace

std::optional<NetmailPlace> IniNetmailPlace(const IniFile& ini, std::vector<std::string>& notices) {
  return SectionPlace(ini, kNetmailSection, kNetmailFormatKey, kNetmailPathKey,
                      "[" + std::string(kNetmailSection) + "] not used", notices);
}

std::optional<NetmailPlace> IniNetworkNetmailPlace(const IniFile& ini, std::string_view network,
                                                   std::vector<std::string>& notices) {
  const std::string section = NetworkSection(network);
  return SectionPlace(ini, section, kNetworkNetmailFormatKey, kNetworkNetmailPathKey,
                      "[" + section + "] netmail keys not used", notices);
}

NetmailPlace ChooseNetworkNetmailPlace(const std::optional<NetmailPlace>& ini,
                                       const std::optional<NetmailPlace>& tosser, const NetmailPlace& general) {
  if (ini) return *ini;
  if (tosser) return *tosser;
  return general;
}

const NetmailPlace& NetmailPlaces::For(std::string_view network) const {
  for (const auto& [name, place] : networks) {
    // Names compare exactly, with no case folding; a network not listed gets the general place.
    if (name == network) return place;
  }
  return general;
}

std::vector<NetmailPlace> NetmailPlaces::Distinct() const {
  std::vector<NetmailPlace> distinct{general};
  for (const auto& [name, place] : networks) {
    const bool known = std::any_of(distinct.begin(), distinct.end(), [&place = place](const NetmailPlace& seen) {
      // Paths compare in upper case: {Jam, "C:\NET\FSX"} and {Jam, "c:\net\fsx"} count as one
      // place, so with a different general place Distinct returns two.
      return seen.format == place.format && UpperText(seen.path) == UpperText(place.path);
    });
    if (!known) distinct.push_back(place);
  }
  return distinct;
}

NetmailPlace ChooseNetmailPlace(const std::optional<NetmailPlace>& ini, const std::optional<NetmailPlace>& tosser) {
  if (ini) return *ini;
  if (tosser) return *tosser;
  // The default is MSG with an empty path, which stands for NetmailDir of ZORBLIN.CFG.
  return {};
}

}  // namespace zorblin
