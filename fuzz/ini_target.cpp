// ZORBLIN.INI as every program reads it, and as a program that sets a key
// writes it back.

#include <map>

#include "common/config/hub_origin.h"
#include "common/config/ini_file.h"
#include "common/config/networks.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"

namespace zorblin::fuzz {

void FuzzIni(std::span<const std::uint8_t> input) {
  constexpr std::string_view kName = "ini";
  FuzzRun run;
  const std::string_view text = AsText(input);
  run.machine.directory.Write(std::string(kIniFileName), text);
  const IniRead read = ReadIni(run.machine.files);
  // A file over 1 << 20 (1,048,576) bytes must be refused: found is false and exactly one notice
  // names it.
  if (input.size() > (1u << 20)) {
    Require(!read.found && read.notices.size() == 1, kName, "a file too large is named and not read");
    return;
  }
  Require(read.found, kName, "a file that is there is read");

  // Lines ended alike come back byte for byte: nothing is lost on a save.
  if (text.find('\r') == std::string_view::npos && (text.empty() || text.back() == '\n')) {
    Require(read.ini.Text() == text, kName, "a file read and written unchanged keeps every byte");
  }
  // The written text is parsed again to show that writing and reading agree on sections and on
  // text.
  const IniFile again = IniFile::Parse(read.ini.Text());
  Require(again.Sections() == read.ini.Sections(), kName, "a file written and read again has the same sections");
  // Any line end read (LF, CR LF, a CR alone) is written as the first line's.
  Require(again.Text() == read.ini.Text(), kName, "a file written and read again is written the same");

  // The edits go to a copy, so read.ini stays the baseline for the comparison below.
  IniFile edited = read.ini;
  edited.Set("hub 1", "aka", "21:1/999");
  edited.Set("network zzz", "zones", "9999");
  const IniFile saved = IniFile::Parse(edited.Text());
  const auto aka = saved.Find("hub 1", "aka");
  Require(aka && aka->value == "21:1/999", kName, "a key set is read back with its value");
  const auto zones = saved.Find("network zzz", "zones");
  Require(zones && zones->value == "9999", kName, "a key of a new section is read back");
  for (const std::string& section : read.ini.Sections()) {
    // "hub 1" is skipped because it is the section edited above.
    if (section == "hub 1") continue;
    for (const char* key : {"zones", "domain", "list", "network", "address", "password"}) {
      const auto before = read.ini.Find(section, key);
      const auto after = saved.Find(section, key);
      Require(before.has_value() == after.has_value() && (!before || before->value == after->value), kName,
              "setting one key leaves the others as they were");
    }
  }

  std::vector<std::string> notices;
  const NetworkTable networks = ReadNetworks(read.ini, notices);
  // claims counts how many networks list each zone, and any count above 1 breaks the rule.
  std::map<std::uint16_t, int> claims;
  for (const Network& network : networks.All()) {
    for (const std::uint16_t zone : network.zones) ++claims[zone];
  }
  for (const auto& [zone, count] : claims) Require(count == 1, kName, "a zone is in one network at most");

  ConfigRecord config;
  SetConfigDefaults(config);
  // A default record with two hubs, in zones 21 and 1, is enough to exercise the origin choice.
  config.hubs[0].hubAddress = {21, 1, 100, 0};
  config.hubs[1].hubAddress = {1, 234, 5, 0};
  config.hubCount = 2;
  // The list of tosser addresses is empty, so each hub's origin must come from its aka in the INI
  // or fall back to ownAddress.
  const HubOrigins origins = ChooseHubOrigins(config, read.ini, networks, {}, notices);
  for (int i = 0; i < 2; ++i) {
    const HubOrigin& origin = origins[static_cast<std::size_t>(i)];
    Require(origin.source == OriginSource::HubAka || origin.address == config.ownAddress, kName,
            "without the tosser's addresses a hub's address is its aka or OwnAddress");
  }
}

}  // namespace zorblin::fuzz
