#pragma once

#include <string>

#include "common/config/config_record.h"

namespace zorblin {

class IniFile;

// Whom a FileFix request to a hub goes to: the name of its file robot and
// the password in the subject.
struct HubFileRobot {
  std::string name;
  std::string password;
  friend bool operator==(const HubFileRobot&, const HubFileRobot&) = default;
};

// "filefix" and "filefix password" of "[hub N]" for hub `hub` (1 and up),
// whose record is `record`: the name FileFix and the AreaFix password where
// they are not given, or given empty (most hubs' file robots take the
// AreaFix password).
HubFileRobot ReadHubFileRobot(const IniFile& ini, int hub, const HubRecord& record);

}  // namespace zorblin
