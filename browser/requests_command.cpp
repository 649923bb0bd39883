#include "browser/requests_command.h"

#include "areafix/request_reading.h"
#include "areafix/request_report.h"
#include "common/config/config_record.h"
#include "common/config/hub_origin.h"
#include "index/areas/area_configuration.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

constexpr int kCannotRead = 2;

}  // namespace

int RunRequestsCommand(const platform::FileSystem& files, const platform::DateTime& now, std::ostream& out,
                       std::ostream& errors, const platform::Environment* environment) {
  if (!files.FileExists(kConfigFileName)) {
    errors << "zorblin: " << kConfigFileName << " cannot be read in " << files.CurrentDirectory().string() << "\n";
    return kCannotRead;
  }
  ConfigRecord config;
  ReadConfig(files, config);
  AreaConfiguration tosser;
  if (environment) tosser = FindAreaConfiguration(*environment, files);
  const HubOriginsRead origins = ReadHubOrigins(files, config, tosser.addresses, tosser.netmail);
  for (const std::string& notice : origins.notices) errors << "zorblin: " << notice << "\n";
  RequestJournal journal;
  const ReplyReading reading = ReadRequests(journal, files, config, now, &origins.origins, origins.netmail);
  for (const std::string& notice : journal.TakeNotices()) errors << "zorblin: " << notice << "\n";
  if (!reading.problem.empty()) {
    errors << "zorblin: " << reading.problem << "\n";
    return kCannotRead;
  }
  for (const std::string& line : RequestReportLines(journal)) out << line << "\n";
  out.flush();
  return 0;
}

}  // namespace zorblin
