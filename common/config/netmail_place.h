#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorblin {

class IniFile;

enum class NetmailFormat : std::uint8_t { Msg, Jam };

// Where the sysop's netmail lives: a *.MSG directory or a JAM base (the
// common name of its files, without extension).
struct NetmailPlace {
  NetmailFormat format = NetmailFormat::Msg;
  std::string path;  // empty for *.MSG: NetmailDir of ZORBLIN.CFG
  friend bool operator==(const NetmailPlace&, const NetmailPlace&) = default;
};

// The "[netmail]" section of ZORBLIN.INI: "format = msg" or "jam" (msg
// when left out), "path = ..." (required for jam; for msg it takes the
// place of NetmailDir). None without the section; a value that cannot be
// used is named in `notices` with its line, and the section is not used.
std::optional<NetmailPlace> IniNetmailPlace(const IniFile& ini, std::vector<std::string>& notices);

// The order: ZORBLIN.INI, then the netmail area the tosser's configuration
// declares, then NetmailDir of ZORBLIN.CFG as *.MSG.
NetmailPlace ChooseNetmailPlace(const std::optional<NetmailPlace>& ini, const std::optional<NetmailPlace>& tosser);

// "netmail format" and "netmail path" of "[network NAME]": that network's
// own place, read as "[netmail]" is.
std::optional<NetmailPlace> IniNetworkNetmailPlace(const IniFile& ini, std::string_view network,
                                                   std::vector<std::string>& notices);

// A netmail area the tosser declares with its own address, by the zone of
// that address.
struct ZoneNetmail {
  std::uint16_t zone = 0;
  NetmailPlace place;
  friend bool operator==(const ZoneNetmail&, const ZoneNetmail&) = default;
};

// Where netmail lives for each network: the general place, and the place of
// each network that has one of its own.
struct NetmailPlaces {
  NetmailPlaces() = default;
  NetmailPlaces(NetmailPlace place) : general(std::move(place)) {}  // NOLINT: one place for every network
  NetmailPlace general;
  std::vector<std::pair<std::string, NetmailPlace>> networks;  // by network name

  const NetmailPlace& For(std::string_view network) const;
  // Each place once (paths in any letter case are one), the general first.
  std::vector<NetmailPlace> Distinct() const;
};

// The order for one network: its keys in ZORBLIN.INI, then the tosser's
// netmail area of its addresses, then the general place.
NetmailPlace ChooseNetworkNetmailPlace(const std::optional<NetmailPlace>& ini,
                                       const std::optional<NetmailPlace>& tosser, const NetmailPlace& general);

}  // namespace zorblin
