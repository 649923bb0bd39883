// Leaving the browser for the user's shell and coming back, end to end:
// `zorblin` in a pseudo-terminal under libvterm, with SHELL pointing at a
// small script.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <termios.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/browser_e2e/browser_e2e_support.h"
#include "tests/e2e/support/vterm_session.h"

namespace zorblin::e2e {
namespace {

namespace fs = std::filesystem;

// The demo list in a scratch directory whose name has a blank and a quote,
// with the script the browser is to start as the user's shell.
class ShellDirectory : public DemoScratchDirectory {
 public:
  ShellDirectory() : DemoScratchDirectory("zorblin shell's-XXXXXX", {"FIDONET.NA"}) {
    // It shows it runs, waits for a line, and records its arguments and how
    // it ended; Ctrl-C is its own to handle.
    std::ofstream(Path() / "shell.sh") << "#!/bin/sh\n"
                                          "here=$(dirname \"$0\")\n"
                                          "trap 'echo \"interrupted $#\" > \"$here/shell-ran\"; exit 4' INT\n"
                                          "printf 'IN THE SHELL\\n'\n"
                                          "read answer\n"
                                          "echo \"answered $# $answer\" > \"$here/shell-ran\"\n";
    fs::permissions(Path() / "shell.sh", fs::perms::owner_all);
  }
};

struct Snapshot {
  std::vector<ScreenCell> cells;
  static Snapshot Of(const VtermSession& s) {
    Snapshot shot;
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) shot.cells.push_back(s.Cell(row, column));
    }
    return shot;
  }
  // The first cell that differs, as "row,column", or "" when none does.
  std::string FirstDifference(const Snapshot& other) const {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const ScreenCell& a = cells[i];
      const ScreenCell& b = other.cells[i];
      if (a.text != b.text || a.foreground != b.foreground || a.background != b.background || a.blink != b.blink) {
        return std::to_string(i / 80 + 1) + "," + std::to_string(i % 80 + 1);
      }
    }
    return "";
  }
};

class ShellEndToEnd : public ::testing::Test {
 protected:
  SessionOptions Options() const {
    SessionOptions options;
    options.program = ZORBLIN_BROWSER;
    options.workingDirectory = directory.Path();
    options.environment = {{"COMSPEC", std::nullopt}, {"SHELL", (directory.Path() / "shell.sh").string()}};
    return options;
  }

  ShellDirectory directory;
};

TEST_F(ShellEndToEnd, AltJLendsTheTerminalToTheShellAndTheListComesBackCellForCell) {
  VtermSession s(Options());
  WaitForList(s);
  const Snapshot before = Snapshot::Of(s);

  s.Character('j', VTERM_MOD_ALT);
  ASSERT_TRUE(s.WaitForText("IN THE SHELL")) << s.Dump();
  s.Settle();
  // The user's own terminal: the normal screen, cooked, the cursor showing.
  EXPECT_FALSE(s.AlternateScreen());
  EXPECT_TRUE(s.CursorVisible());
  const termios modes = s.TerminalModes();
  EXPECT_TRUE(modes.c_lflag & ICANON);
  EXPECT_TRUE(modes.c_lflag & ECHO);
  s.Type("done\r");

  ASSERT_TRUE(s.WaitForRowText(3, "Available Echos")) << s.Dump();
  s.Settle();
  EXPECT_EQ(directory.Read("shell-ran"), "answered 0 done\n");
  EXPECT_TRUE(s.AlternateScreen());
  EXPECT_FALSE(s.CursorVisible());
  EXPECT_EQ(before.FirstDifference(Snapshot::Of(s)), "") << s.Dump();

  s.Key(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(s.WaitForExit()) << s.Dump();
  EXPECT_EQ(s.Exit()->code, 0);
  EXPECT_FALSE(s.AlternateScreen());
  EXPECT_EQ(s.History().back(), "Zorblin 1.0");
  const termios after = s.TerminalModes();
  EXPECT_TRUE(after.c_lflag & ICANON);
  EXPECT_TRUE(after.c_lflag & ECHO);
  EXPECT_TRUE(s.CursorVisible());
}

TEST_F(ShellEndToEnd, CtrlCInTheShellIsTheShellsAndTheBrowserGoesOn) {
  VtermSession s(Options());
  WaitForList(s);
  s.Character('j', VTERM_MOD_ALT);
  ASSERT_TRUE(s.WaitForText("IN THE SHELL")) << s.Dump();
  s.Settle();
  s.SendBytes("\x03");
  ASSERT_TRUE(s.WaitForRowText(3, "Available Echos")) << s.Dump();
  EXPECT_EQ(directory.Read("shell-ran"), "interrupted 0\n");
  EXPECT_TRUE(s.Running());
  s.Key(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(s.WaitForExit()) << s.Dump();
  EXPECT_EQ(s.Exit()->code, 0);
}

}  // namespace
}  // namespace zorblin::e2e
