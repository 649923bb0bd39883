/*
 * Draws the browser's full-screen background and, at the end of a run, clears it down to a closing
 * banner. DrawBrowserScreen fills the screen with shade blocks, then paints the title bar, the
 * pointer line and the key-hint bar over them. ShowClosingBanner deletes the message text file,
 * closes every window and leaves full screen before writing the program name.
 */
#include "browser/browser_screen.h"

#include <string>

#include "common/banner/banner.h"
#include "common/keyboard/key_input.h"
#include "common/screen/window_stack.h"
#include "common/session.h"
#include "platform/console/pc_colours.h"

namespace zorblin {

namespace {
using enum platform::PcColour;

// The character repeated to make the shaded background.
constexpr char kShade = '\xB1';
constexpr std::string_view kMessageTextFile = "ZORBLIN.TMF";
}  // namespace

void DrawBrowserScreen(Session& session) {
  auto& console = session.console;
  console.SetTextAttr(TextAttribute(kLightGrey, kBlack));
  console.ClearScreen();
  // The 2000th block moves the output past the bottom row, which scrolls the
  // screen by one line and leaves row 25 black.
  console.Write(std::string(2000, kShade));

  console.SetTextBackground(kBlue);
  console.GotoXY(1, 1);
  console.SetTextColor(kYellow);
  console.Write(kProgramName);
  console.SetTextColor(kWhite);
  console.Write(" The EchoList Browser");
  console.SetTextColor(kLightCyan);
  console.WriteLine(std::string(47, ' '));

  console.GotoXY(1, 12);
  console.SetTextColor(kLightGreen);
  // 30 spaces, the 47-character text and 3 spaces make 80 columns, so the blue bar spans the whole
  // row.
  console.Write(std::string(30, ' ') + "<- Choose an echo tag from the menu to the left" + std::string(3, ' '));

  console.GotoXY(1, 24);
  console.SetTextColor(kLightBlue);
  // 10 + 59 + 11 characters fill the 80-column row, putting the ESC hint at the right edge.
  console.Write("F1 - HELP!" + std::string(59, ' ') + "ESC - EXIT!");
}

void ShowClosingBanner(Session& session) {
  auto& files = session.machine.files;
  if (files.FileExists(kMessageTextFile)) files.Remove(kMessageTextFile);
  session.windows.CloseAll();
  auto& console = session.console;
  console.SetTextBackground(kBlack);
  console.ClearScreen();
  // The screen is cleared before full screen is left, so the name and closing lines are written to
  // an empty terminal.
  console.LeaveFullScreen();
  console.SetTextColor(kWhite);
  console.WriteLine(kProgramName);
  console.SetTextColor(kLightGrey);
  ShowCursor(session);
}

}  // namespace zorblin
