#include "browser/requests_command.h"

#include "areafix/request_reading.h"
#include "areafix/request_report.h"
#include "common/config/config_record.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

constexpr int kCannotRead = 2;

}  // namespace

int RunRequestsCommand(const platform::FileSystem& files, const platform::DateTime& now, std::ostream& out,
                       std::ostream& errors) {
  if (!files.FileExists(kConfigFileName)) {
    errors << "zorblin: " << kConfigFileName << " cannot be read in " << files.CurrentDirectory().string() << "\n";
    return kCannotRead;
  }
  ConfigRecord config;
  ReadConfig(files, config);
  RequestJournal journal;
  const ReplyReading reading = ReadRequests(journal, files, config, now);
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
