#include "setup/title_screen.h"

#include <string>

#include "common/banner/banner.h"
#include "common/screen/window_stack.h"
#include "common/session.h"
#include "platform/console/pc_colours.h"

namespace zorblin {

namespace {
using enum platform::PcColour;

constexpr char kShade = '\xB1';
constexpr int kScreenCells = 80 * 25;
}  // namespace

void DrawTitleScreen(Session& session) {
  auto& console = session.console;
  console.EnterFullScreen();
  console.SetTextAttr(TextAttribute(kLightGrey, kBlack));
  console.ClearScreen();
  // The last block moves the output past the bottom row, which scrolls the
  // screen by one line and leaves row 25 black.
  console.Write(std::string(kScreenCells, kShade));

  console.GotoXY(1, 1);
  console.SetTextBackground(kBlue);
  console.SetTextColor(kWhite);
  console.Write(kProgramName);
  console.SetTextColor(kLightCyan);
  console.Write(" The EchoList Browser");
  console.SetTextColor(kYellow);
  // 78 characters in all: the last two cells of the row keep their shade.
  console.WriteLine(std::string(26, ' ') + "Configuration Editor");

  console.GotoXY(1, 24);
  console.SetTextColor(kLightBlue);
}

}  // namespace zorblin
