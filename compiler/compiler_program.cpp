/*
 * Sets up a session for the compiler, with the host environment, the configuration and the title,
 * shows the banner and any notices from ZORBLIN.INI, then compiles the summary.
 */
#include "compiler/compiler_program.h"

#include "common/banner/banner.h"
#include "common/config/config_record.h"
#include "common/config/ini_file.h"
#include "common/session.h"
#include "compiler/compile_summary.h"
#include "platform/host/host_system.h"
#include "platform/machine.h"

namespace zorblin {

void RunCompiler(platform::Machine& machine, const platform::HostSystem& host) {
  Session session(machine);
  session.host = DetectEnvironment(host);
  DetectDesqview(session.host);
  session.programTitle = std::string(kCompilerTitle);
  ReadConfig(machine.files, session.config);
  ShowBanner(session, /*leadingEmptyLine=*/false);
  // ZORBLIN.INI's bad lines, and a file others can read, are said once.
  for (const std::string& notice : ReadIni(machine.files).notices) session.console.WriteLine(notice);
  // Runs last, so its Compiling line and spinner follow the banner and notices; a missing summary
  // or failed write leaves here by exception.
  CompileSummary(session);
}

}  // namespace zorblin
