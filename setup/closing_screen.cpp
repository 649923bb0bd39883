/*
 * Ends the setup session by closing every window, clearing the screen to light grey on black,
 * leaving full-screen mode and printing one last line that stays in the terminal's scroll-back.
 */
#include "setup/closing_screen.h"

#include <string>

#include "common/banner/banner.h"
#include "common/keyboard/key_input.h"
#include "common/screen/window_stack.h"
#include "common/session.h"
#include "platform/console/pc_colours.h"

namespace zorblin {

void ShowSetupClosingScreen(Session& session, bool configured) {
  auto& console = session.console;
  session.windows.CloseAll();
  console.SetTextAttr(TextAttribute(platform::kLightGrey, platform::kBlack));
  console.ClearScreen();
  console.LeaveFullScreen();
  if (!configured) {
    console.WriteLine(std::string(kProgramName) + std::string(kNotSavedWords));
    // Both paths show the cursor before returning.
    ShowCursor(session);
    return;
  }
  console.WriteLine(std::string(kProgramName) + " Configured!");
  // Only the summary-database index depends on the compiled database, so only that format adds the
  // reminder.
  if (session.config.indexFormat == kIndexSummaryDatabase) {
    console.WriteLine("Be sure to run ZRBComp if you haven't already.");
  }
  ShowCursor(session);
}

}  // namespace zorblin
