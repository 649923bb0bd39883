#pragma once

#include <cstdint>
#include <optional>
#include <string>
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

}  // namespace zorblin
