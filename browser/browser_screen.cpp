#include "browser/browser_screen.h"

#include <string>

#include "common/banner/banner.h"
#include "common/keyboard/key_input.h"
#include "common/session.h"
#include "platform/exit/program_exit.h"

namespace zorblin {

namespace {
constexpr char kShade = '\xB1';
constexpr std::string_view kMessageTextFile = "ZORBLIN.TMF";
}  // namespace

void DrawBrowserScreen(Session& session) {
  auto& console = session.console;
  console.SetTextAttr(0x07);
  console.ClearScreen();
  // The 2000th block moves the output past the bottom row, which scrolls the
  // screen by one line and leaves row 25 black.
  console.Write(std::string(2000, kShade));

  console.SetTextBackground(1);
  console.GotoXY(1, 1);
  console.SetTextColor(14);
  console.Write(kProgramName);
  console.SetTextColor(15);
  console.Write(" The EchoList Browser");
  console.SetTextColor(11);
  console.WriteLine(std::string(47, ' '));

  console.GotoXY(1, 12);
  console.SetTextColor(10);
  console.Write(std::string(30, ' ') + "<- Choose an echo tag from the menu to the left" + std::string(3, ' '));

  console.GotoXY(1, 24);
  console.SetTextColor(9);
  console.Write("F1 - HELP!" + std::string(59, ' ') + "ESC - EXIT!");
}

void ShowClosingBanner(Session& session) {
  auto& files = session.machine.files;
  if (files.FileExists(kMessageTextFile)) files.Remove(kMessageTextFile);
  session.windows.CloseAll();
  auto& console = session.console;
  console.SetTextBackground(0);
  console.ClearScreen();
  console.LeaveFullScreen();
  console.SetTextColor(15);
  console.WriteLine(kProgramName);
  console.SetTextColor(7);
  ShowCursor(session);
}

void QuitNow(Session& session) {
  ShowClosingBanner(session);
  throw platform::ProgramExit(0);
}

}  // namespace zorblin
