#include "platform/host/host_system.h"

#include <sys/utsname.h>

namespace zorblin::platform {

HostSystem QueryHostSystem() {
  struct utsname names {};
  if (::uname(&names) != 0) return HostSystem{"Unix", ""};
  return HostSystem{names.sysname, names.release};
}

}  // namespace zorblin::platform
