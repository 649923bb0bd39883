#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/text_charset.h"

namespace zorblin {

class IniFile;

// A FidoNet-technology network: its name (the 5D domain in lower case),
// the zones its addresses are in, the file names of its echo list and of its
// file-echo list (empty: none) and the charset its list and its hubs' answers are written in (Auto: UTF-8 when a
// text is, else the default of the list's format).
struct Network {
  std::string name;
  std::string domain;
  std::vector<std::uint16_t> zones;
  std::string listFile;
  platform::TextCharset charset = platform::TextCharset::Auto;
  // Where its nodelist is: the base name of its editions ("NODELIST" finds
  // NODELIST.220 and NODELIST.Z20) beside FIDONET.NA, or with a path; the
  // base of its nodediffs (empty: none); a pointlist in the Boss format
  // (a file, or the base of its editions; empty: none).
  std::string nodelist{};
  std::string nodediff{};
  std::string pointlist{};
  std::string fileListFile{};

  bool HasZone(std::uint16_t zone) const;
  friend bool operator==(const Network&, const Network&) = default;
};

inline constexpr std::string_view kFidonetName = "fidonet";

// The networks known in one run, a value handed to whoever needs it.
class NetworkTable {
 public:
  // FidoNet (zones 1-6, FIDONET.NA, FILEBONE.NA) and the othernets most sysops meet.
  static NetworkTable BuiltIn();

  // The network whose zones hold `zone`; none when no network claims it.
  const Network* ForZone(std::uint16_t zone) const;
  const Network* Named(std::string_view name) const;
  const std::vector<Network>& All() const { return networks_; }

  // Adds the network or replaces the one of the same name; zones it claims
  // are taken from every other network.
  void Put(Network network);

 private:
  std::vector<Network> networks_;
};

// The built-in table with the "[network NAME]" sections of ZORBLIN.INI laid
// over it: "zones = 21" or "1-6" or "21, 22", "domain = fsxnet",
// "list = FSXNET.NA", "file list = FSX_FILE.NA" (empty: none), "charset = cp866", "nodelist = FSXNET",
// "nodediff = NODEDIFF", "pointlist = POINTS24". A value that cannot be used is named in `notices` with
// its line and the built-in one is kept.
NetworkTable ReadNetworks(const IniFile& ini, std::vector<std::string>& notices);

// "21", "1-6", "1,2,3" or "1-4 6": the zones, each 1 to 65535; empty when
// the text is not such a list.
std::vector<std::uint16_t> ParseZones(std::string_view text);

}  // namespace zorblin
