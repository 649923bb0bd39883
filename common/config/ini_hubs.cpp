/*
 * Collects the hubs defined whole in ZORBLIN.INI: each "[hub N]" section numbered above kMaxHubs
 * that has a parseable address, with its robot name and password taken over when short enough,
 * returned sorted by N.
 */
#include "common/config/ini_hubs.h"

#include <algorithm>

#include "common/config/ini_file.h"
#include "common/fido/fido_address_text.h"

namespace zorblin {

namespace {

// As long as the fields of a hub in ZORBLIN.CFG.
constexpr std::size_t kMaxHubText = 25;

std::string LineName(int line) { return std::string(kIniFileName) + " line " + std::to_string(line) + ": "; }

}  // namespace

std::vector<IniHub> ReadIniHubs(const IniFile& ini, std::vector<std::string>& notices) {
  std::vector<IniHub> hubs;
  constexpr std::string_view kPrefix = "hub ";
  for (const std::string& section : ini.Sections()) {
    if (!section.starts_with(kPrefix)) continue;
    // Parse keeps a hub header only with one to three digits, so the text after "hub " is a number
    // from 1 to 999.
    const int number = std::stoi(section.substr(kPrefix.size()));
    if (number <= kMaxHubs) continue;
    const auto address = ini.Find(section, "address");
    const auto parsed = address ? ParseFidoAddress(address->value) : std::nullopt;
    if (!parsed) {
      notices.push_back((address ? LineName(address->line) : std::string(kIniFileName) + ": ") + "hub " +
                        std::to_string(number) + " needs an address zone:net/node[.point]; not used");
      continue;
    }
    IniHub hub{number, {*parsed, "AreaFix", ""}};
    bool usable = true;
    // The robot defaults to "AreaFix" and the password to empty; a too-long value is still copied,
    // but it marks the whole hub as not used.
    for (auto [key, field] : {std::pair{"robot", &hub.hub.areaFixName}, std::pair{"password", &hub.hub.areaFixPassword}}) {
      const auto given = ini.Find(section, key);
      if (!given) continue;
      if (given->value.size() > kMaxHubText) {
        notices.push_back(LineName(given->line) + key + " is at most 25 characters; hub " + std::to_string(number) +
                          " not used");
        usable = false;
      }
      *field = given->value;
    }
    if (usable) hubs.push_back(std::move(hub));
  }
  // Sections() gives file order, so a "[hub 9]" standing before a "[hub 7]" comes out as 7, then
  // 9.
  std::sort(hubs.begin(), hubs.end(), [](const IniHub& a, const IniHub& b) { return a.number < b.number; });
  return hubs;
}

}  // namespace zorblin
