/*
 * Chooses the robot a pane's tags go to: for echos, the hub's AreaFix name and password from its
 * configuration record; otherwise, a FileFix read from ZORBLIN.INI, with the 0-based hub passed on
 * plus one.
 */
#include "browser/file_robot_request.h"

#include "common/config/hub_file_robot.h"
#include "common/config/ini_file.h"
#include "common/session.h"

namespace zorblin {

RequestRobot RobotOfPane(const Session& session, int hub, ListKind list) {
  const HubRecord& record = session.config.hubs[static_cast<std::size_t>(hub)];
  if (list == ListKind::Echos) return {RobotKind::AreaFix, record.areaFixName, record.areaFixPassword};
  const HubFileRobot robot = ReadHubFileRobot(ReadIni(session.machine.files).ini, hub + 1, record);
  return {RobotKind::FileFix, robot.name, robot.password};
}

}  // namespace zorblin
