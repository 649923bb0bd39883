#include "setup/title_screen.h"

#include <string>

#include "common/banner/banner.h"
#include "common/session.h"

namespace zorblin {

namespace {
constexpr char kShade = '\xB1';
constexpr int kScreenCells = 80 * 25;
}  // namespace

void DrawTitleScreen(Session& session) {
  auto& console = session.console;
  console.EnterFullScreen();
  console.SetTextAttr(0x07);
  console.ClearScreen();
  // The last block moves the output past the bottom row, which scrolls the
  // screen by one line and leaves row 25 black.
  console.Write(std::string(kScreenCells, kShade));

  console.GotoXY(1, 1);
  console.SetTextBackground(1);
  console.SetTextColor(15);
  console.Write(kProgramName);
  console.SetTextColor(11);
  console.Write(" The EchoList Browser");
  console.SetTextColor(14);
  // 78 characters in all: the last two cells of the row keep their shade.
  console.WriteLine(std::string(26, ' ') + "Configuration Editor");

  console.GotoXY(1, 24);
  console.SetTextColor(9);
}

}  // namespace zorblin
