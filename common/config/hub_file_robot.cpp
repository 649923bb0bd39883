/*
 * Builds a hub's FileFix robot from its "[hub N]" section. It starts from the default name and the
 * hub's AreaFix password, and replaces each only when the ini gives a value.
 */
#include "common/config/hub_file_robot.h"

#include "common/config/hub_keys.h"
#include "common/config/ini_file.h"
#include "common/text/text_helpers.h"

namespace zorblin {

HubFileRobot ReadHubFileRobot(const IniFile& ini, int hub, const HubRecord& record) {
  HubFileRobot robot{std::string(kDefaultFileFixName), record.areaFixPassword};
  const std::string section = HubSection(hub);
  // The name is trimmed of outer blanks, and a name of blanks alone counts as not given.
  if (const auto name = ini.Find(section, kHubFileFixKey); name && !WithoutOuterBlanks(name->value).empty()) {
    robot.name = std::string(WithoutOuterBlanks(name->value));
  }
  // A password is taken as written: blanks may be part of it.
  if (const auto password = ini.Find(section, kHubFileFixPasswordKey); password && !password->value.empty()) {
    robot.password = password->value;
  }
  return robot;
}

}  // namespace zorblin
