#pragma once

#include <string>

#include "areafix/robot_kind.h"
#include "browser/network_pane.h"

namespace zorblin {

struct Session;

// The robot a network pane's tags are sent to, at hub `hub` (0-based in the
// configuration): the hub's AreaFix for a pane of echos (its name and
// password in ZORBLIN.CFG), its FileFix for a pane of file echos ("filefix"
// and "filefix password" of its "[hub N]" in ZORBLIN.INI, else FileFix and
// the AreaFix password).
struct RequestRobot {
  RobotKind kind = RobotKind::AreaFix;
  std::string name;
  std::string password;
};
RequestRobot RobotOfPane(const Session& session, int hub, ListKind list);

}  // namespace zorblin
