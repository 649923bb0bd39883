#include "setup/closing_screen.h"

#include <string>

#include "common/banner/banner.h"
#include "common/keyboard/key_input.h"
#include "common/session.h"

namespace zorblin {

void ShowSetupClosingScreen(Session& session) {
  auto& console = session.console;
  session.windows.CloseAll();
  console.SetTextAttr(0x07);
  console.ClearScreen();
  console.LeaveFullScreen();
  console.WriteLine(std::string(kProgramName) + " Configured!");
  if (session.config.indexFormat == kIndexSummaryDatabase) {
    console.WriteLine("Be sure to run ZRBComp if you haven't already.");
  }
  ShowCursor(session);
}

}  // namespace zorblin
