#include "setup/setup_program.h"

#include <string>

#include "common/banner/banner.h"
#include "common/config/ini_file.h"
#include "common/keyboard/key_input.h"
#include "common/screen/notice_window.h"
#include "platform/exit/program_exit.h"
#include "platform/host/host_system.h"
#include "setup/closing_screen.h"
#include "setup/main_menu.h"
#include "setup/setup_context.h"
#include "setup/title_screen.h"

namespace zorblin {

void RunSetup(platform::Machine& machine, const SetupOptions& options) {
  Session session(machine);
  SetupContext context(session);
  session.host = DetectEnvironment(platform::QueryHostSystem());
  DetectDesqview(session.host);
  StartKeyboardUnit(session);
  session.windows.Init();
  session.windows.SetExplodeStepDelay(options.explodeStepMs);
  ReadConfig(machine.files, session.config);
  // The title screen replaces the banner at once; the banner stays in the
  // terminal's scroll-back.
  ShowBanner(session, /*leadingEmptyLine=*/false);

  DrawTitleScreen(session);
  // ZORBLIN.INI's bad lines, and a file others can read, are said once.
  IniRead ini = ReadIni(machine.files);
  if (!ini.notices.empty()) ShowPassingNotice(session, ini.notices);
  context.ini = std::move(ini.ini);
  context.iniFound = ini.found;
  context.iniUnreadable = !ini.found && machine.files.FileExists(kIniFileName);
  while (!context.quitRequested) RunMainMenu(context);
  ShowSetupClosingScreen(session, context.saved || !context.configModified);
  // What was wrong with a nodelist the hub screens read (its CRC, a diff
  // that did not fit, bad lines), once, where it stays in the scroll-back.
  if (context.nodelists) {
    for (const std::string& notice : context.nodelists->TakeNotices()) WriteNoticeText(session, notice);
  }
  throw platform::ProgramExit(0);
}

}  // namespace zorblin
