// Leaving the browser for the user's shell and coming back, end to end:
// `zorblin` in a pseudo-terminal under libvterm, with SHELL pointing at a
// small script.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <termios.h>

#include <algorithm>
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
    // A configured system with one hub and a netmail directory.
    WriteDemoConfig(Path(), 1);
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

// The cursor entry of the list, "" when none is highlighted.
std::string CursorEntry(const VtermSession& s) {
  for (int row = 4; row <= 20; ++row) {
    const ScreenCell cell = s.Cell(row, 6);
    if (cell.background != 4 || cell.foreground != 15) continue;  // white on blue
    std::string text;
    for (int column = 6; column <= 25; ++column) text += s.Cell(row, column).text;
    return text.erase(text.find_last_not_of(' ') + 1);
  }
  return "";
}

// The rows of the tagged echos window, as far as they hold text.
std::vector<std::string> TaggedRows(const VtermSession& s) {
  std::vector<std::string> rows;
  for (int row = 4; row <= 20; ++row) {
    std::string text;
    for (int column = 6; column <= 25; ++column) text += s.Cell(row, column).text;
    text.erase(text.find_last_not_of(' ') + 1);
    if (text.empty()) break;
    rows.push_back(text);
  }
  return rows;
}

// A shell run from the list once cost every tag.
TEST_F(ShellEndToEnd, TagsOutliveTheShellAndTheSentRequestIsConfirmedAfterTheBanner) {
  VtermSession s(Options());
  WaitForList(s);
  std::vector<std::string> tagged;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) PressAndSettle(s, [&] { s.Key(VTERM_KEY_DOWN); });
    tagged.push_back(CursorEntry(s));
    PressAndSettle(s, [&] { s.Character(' '); });
  }
  ASSERT_EQ(tagged.size(), 3U);
  ASSERT_FALSE(tagged[2].empty()) << s.Dump();

  s.Character('j', VTERM_MOD_ALT);
  ASSERT_TRUE(s.WaitForText("IN THE SHELL")) << s.Dump();
  s.Settle();
  s.Type("done\r");
  ASSERT_TRUE(s.WaitForRowText(3, "Available Echos")) << s.Dump();
  s.Settle();

  PressAndSettle(s, [&] { s.Character('?'); });
  ASSERT_TRUE(s.WaitForRowText(3, "Tagged Echos")) << s.Dump();
  s.Settle();
  EXPECT_EQ(TaggedRows(s), tagged) << s.Dump();
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_ESCAPE); });

  // ESC: the last review, yes, the hub.
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_ESCAPE); });
  ASSERT_TRUE(s.WaitForText("Quitting Zorblin!")) << s.Dump();
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_ESCAPE); });
  ASSERT_TRUE(s.WaitForText("Would you like To AreaFix")) << s.Dump();
  PressAndSettle(s, [&] { s.Character('y'); });
  ASSERT_TRUE(s.WaitForText("Choose a Hub")) << s.Dump();
  s.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(s.WaitForExit()) << s.Dump();
  EXPECT_EQ(s.Exit()->code, 5);

  const fs::path message = directory.Path() / "netmail" / "2.msg";
  const std::string bytes = directory.Read("netmail/2.msg");
  for (const std::string& tag : tagged) EXPECT_NE(bytes.find("\r+" + tag + "\r"), std::string::npos) << tag;
  // On the normal screen, after the closing banner; a line wider than the
  // terminal goes on in the next row.
  const std::vector<std::string> history = s.History();
  const auto banner = std::find(history.rbegin(), history.rend(), "Zorblin 1.0");
  ASSERT_NE(banner, history.rend()) << s.Dump();
  std::string after;
  for (auto line = banner.base(); line != history.end(); ++line) after += *line;
  EXPECT_EQ(after, "AreaFix request for 1:234/5: 3 lines in " + message.string()) << s.Dump();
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
