#pragma once

#include <string>

namespace zorblin::platform {

// The operating system the programs run on, as it names itself.
struct HostSystem {
  std::string name;     // "Linux", "Windows", ...
  std::string release;  // "6.1.0-18-amd64"
};

HostSystem QueryHostSystem();

}  // namespace zorblin::platform
