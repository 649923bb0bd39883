#pragma once

#include <string>
#include <vector>

#include "common/config/config_record.h"

namespace zorblin {

class IniFile;

// A hub defined whole in ZORBLIN.INI, beyond the five of ZORBLIN.CFG.
struct IniHub {
  int number = 0;  // N of its "[hub N]", 6 or more
  HubRecord hub;
  friend bool operator==(const IniHub&, const IniHub&) = default;
};

// The "[hub N]" sections with N of 6 or more, in the order of N: "address"
// (required), "robot" (AreaFix when not given) and "password", the texts at
// most as long as in ZORBLIN.CFG. A section without a usable address is
// named in `notices` with its line and left out.
std::vector<IniHub> ReadIniHubs(const IniFile& ini, std::vector<std::string>& notices);

}  // namespace zorblin
