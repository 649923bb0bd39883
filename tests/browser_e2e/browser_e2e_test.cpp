// The browser end to end: `zorblin` on the demo data in a pseudo-terminal
// under libvterm, keys as a terminal sends them.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <termios.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "common/config/config_record.h"
#include "platform/doubles/map_environment.h"
#include "platform/files/file_system.h"
#include "tests/browser_e2e/browser_e2e_support.h"
#include "tests/e2e/support/shown_rows_compare.h"
#include "tests/e2e/support/vterm_session.h"

namespace zorblin::e2e {
namespace {

namespace fs = std::filesystem;

class BrowserEndToEnd : public ::testing::Test {
 protected:
  SessionOptions Options(const std::string& term = "xterm-256color") const {
    SessionOptions options;
    options.program = ZORBLIN_BROWSER;
    options.term = term;
    options.workingDirectory = demo.Path();
    return options;
  }

  // The tag on list row `row` (1..17) and whether it is highlighted.
  static std::string ListRow(const VtermSession& s, int row) {
    std::string text;
    for (int column = 6; column <= 25; ++column) text += s.Cell(3 + row, column).text;
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  static bool Highlighted(const VtermSession& s, int row) {
    const ScreenCell cell = s.Cell(3 + row, 6);
    return cell.background == 4 && cell.foreground == 15;  // white on blue
  }

  DemoDirectory demo;
};

TEST_F(BrowserEndToEnd, SpeedSearchTagTwoReviewThemAndLeaveWithAltX) {
  VtermSession s(Options());
  WaitForList(s);
  EXPECT_TRUE(s.AlternateScreen());
  EXPECT_FALSE(s.CursorVisible());

  PressAndSettle(s, [&] { s.Character('Z'); });
  PressAndSettle(s, [&] { s.Character('e'); });
  ASSERT_TRUE(s.WaitForRowText(21, "ZE")) << s.Dump();
  int row = 0;
  for (int r = 1; r <= 17; ++r) {
    if (Highlighted(s, r)) row = r;
  }
  ASSERT_GT(row, 0) << s.Dump();
  EXPECT_EQ(ListRow(s, row), "ZEC");

  PressAndSettle(s, [&] { s.Character(' '); });
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_DOWN); });
  PressAndSettle(s, [&] { s.Character(' '); });
  PressAndSettle(s, [&] { s.Character('?'); });
  ASSERT_TRUE(s.WaitForRowText(3, "Tagged Echos")) << s.Dump();
  s.Settle();
  EXPECT_EQ(ListRow(s, 1), "ZEC");
  EXPECT_EQ(ListRow(s, 2), "ZONE1_CHAT");
  // The cursor slot, light cyan on cyan: libvterm tells no palette, and
  // light cyan reads 1.6:1 on xterm's cyan (2.3:1 on a VGA's), so it is
  // drawn in blue, which reads at least as well on xterm's and PuTTY's.
  EXPECT_EQ(s.Cell(5, 6).background, 6);
  EXPECT_EQ(s.Cell(5, 6).foreground, 4);

  s.Character('x', VTERM_MOD_ALT);
  ASSERT_TRUE(s.WaitForExit()) << s.Dump();
  EXPECT_TRUE(s.Exit()->exited);
  EXPECT_EQ(s.Exit()->code, 0);

  // The user's screen is back: the start-up lines, then the closing banner.
  EXPECT_FALSE(s.AlternateScreen());
  const std::vector<std::string> history = s.History();
  ASSERT_GE(history.size(), 3U);
  EXPECT_EQ(history.back(), "Zorblin 1.0");
  EXPECT_NE(history[history.size() - 2].find("Reading FIDONET.NA into memory..."), std::string::npos);
  EXPECT_TRUE(std::find(history.begin(), history.end(), "Zorblin 1.0") < history.end() - 1);
  const termios modes = s.TerminalModes();
  EXPECT_TRUE(modes.c_lflag & ECHO);
  EXPECT_TRUE(modes.c_lflag & ICANON);
  EXPECT_TRUE(s.CursorVisible());
}

TEST_F(BrowserEndToEnd, APastedSpeedSearchIsHandledWhole) {
  VtermSession s(Options());
  WaitForList(s);
  s.SendBytes("zone2");  // one write, as a paste or a slow link delivers it
  ASSERT_TRUE(s.WaitForRowText(21, "ZONE2")) << s.Dump();
  s.Settle();
  int row = 0;
  for (int r = 1; r <= 17; ++r) {
    if (Highlighted(s, r)) row = r;
  }
  ASSERT_GT(row, 0) << s.Dump();
  EXPECT_EQ(ListRow(s, row), "ZONE2_CHAT");
  s.Character('x', VTERM_MOD_ALT);
  ASSERT_TRUE(s.WaitForExit()) << s.Dump();
}

TEST_F(BrowserEndToEnd, TagTwoConfirmAndChooseTheFirstHubWritesTheRequest) {
  VtermSession s(Options("screen-256color"));
  WaitForList(s);
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_HOME); });
  PressAndSettle(s, [&] { s.Character(' '); });
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_DOWN); });
  PressAndSettle(s, [&] { s.Character(' '); });
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_ESCAPE); });
  ASSERT_TRUE(s.WaitForText("Quitting Zorblin!")) << s.Dump();
  ASSERT_TRUE(s.WaitForRowText(3, "Tagged Echos")) << s.Dump();
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_ESCAPE); });
  ASSERT_TRUE(s.WaitForText("Would you like To AreaFix these echos?")) << s.Dump();
  PressAndSettle(s, [&] { s.Character('y'); });
  ASSERT_TRUE(s.WaitForText("Choose a Hub :")) << s.Dump();
  ASSERT_TRUE(s.WaitForText("(1:234/5.0)")) << s.Dump();
  s.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(s.WaitForExit()) << s.Dump();
  EXPECT_EQ(s.Exit()->code, 5);
  // The closing banner, then the confirmation (a line wider than the
  // terminal goes on in the next row).
  const std::vector<std::string> history = s.History();
  const auto banner = std::find(history.rbegin(), history.rend(), "Zorblin 1.0");
  ASSERT_NE(banner, history.rend()) << s.Dump();
  std::string after;
  for (auto line = banner.base(); line != history.end(); ++line) after += *line;
  EXPECT_EQ(after, "AreaFix request for 1:234/5: 2 lines in " + (demo.Path() / "netmail" / "2.msg").string());

  const std::string message = demo.Read("netmail/2.msg");
  ASSERT_GT(message.size(), 190U) << "the request is netmail/2.msg";
  EXPECT_EQ(std::string(message.c_str()), "Demo Sysop");
  EXPECT_EQ(std::string(message.c_str() + 36), "AreaFix");
  EXPECT_EQ(std::string(message.c_str() + 72), "DEMOPASS");
  EXPECT_EQ(static_cast<unsigned char>(message[166]), 5);   // destination node
  EXPECT_EQ(static_cast<unsigned char>(message[168]), 56);  // origin node
  EXPECT_EQ(static_cast<unsigned char>(message[186]), 0x83);
  EXPECT_EQ(static_cast<unsigned char>(message[187]), 0x01);
  // The MSGID's serial comes from the clock; the journal remembers it.
  const std::regex shape(
      "\x01INTL 1:234/5 1:234/56\r\x01MSGID: 1:234/56 ([0-9a-f]{8})\r\x01PID: Zorblin 1.0\r"
      "\\+AC/DC_FANS\r\\+AMIGA_DEV\r---\r");
  const std::string text = message.substr(190);
  std::smatch serial;
  ASSERT_TRUE(std::regex_match(text, serial, shape)) << text;
  EXPECT_NE(demo.Read("ZORBLIN.JNL").find("request id=" + serial[1].str()), std::string::npos);
}

// On 80 x 24 and on 80 x 23 (tmux's pane in an 80 x 24 terminal) every
// screen keeps what it shows: each terminal row is a row of the 80 x 25
// screen, in order, and only rows of background are left out.
TEST_F(BrowserEndToEnd, OnSmallTerminalsEveryScreenKeepsWhatItShows) {
  VtermSession tall(Options());
  SessionOptions options = Options();
  options.rows = 24;
  VtermSession s24(options);
  options.rows = 23;
  VtermSession s23(options);
  const std::vector<VtermSession*> sessions = {&tall, &s24, &s23};
  for (VtermSession* s : sessions) WaitForList(*s);
  const auto compare = [&](const char* step) {
    for (VtermSession* small : {&s24, &s23}) {
      EXPECT_EQ(ShownRowsDifferencesOnceSettled(tall, *small), "")
          << step << " at 80 x " << small->Rows() << "\n" << small->Dump() << tall.Dump();
    }
  };
  // A step that changes the screen is compared once the change is seen;
  // tagging the echo under the bar shows nothing until the bar moves on.
  const auto each = [&](const std::function<void(VtermSession&)>& key, std::string_view shows, const char* step,
                        bool changes = true) {
    for (VtermSession* s : sessions) {
      const std::string before = ScreenState(*s);
      key(*s);
      if (!shows.empty()) {
        ASSERT_TRUE(s->WaitForText(shows)) << step << "\n" << s->Dump();
      }
      if (changes) {
        ASSERT_TRUE(s->WaitUntil([&] { return ScreenState(*s) != before; })) << step << "\n" << s->Dump();
      }
      s->Settle(50ms);
    }
    compare(step);
  };
  compare("the list");
  each([](VtermSession& s) { s.Key(FunctionKey(1)); }, "Press any key...", "help");
  each([](VtermSession& s) { s.Character('q'); }, "Available Echos", "back from help");
  each([](VtermSession& s) { s.Key(VTERM_KEY_ENTER); }, "Would you like to view EList info", "information window");
  each([](VtermSession& s) { s.Character('n'); }, "Available Echos", "back from the information");
  each([](VtermSession& s) { s.Character(' '); }, "", "tag", false);
  each([](VtermSession& s) { s.Key(VTERM_KEY_DOWN); }, "", "down");
  each([](VtermSession& s) { s.Character(' '); }, "", "tag", false);
  each([](VtermSession& s) { s.Character('?'); }, "Tagged Echos", "tagged window");
  each([](VtermSession& s) { s.Key(FunctionKey(1)); }, "Tagged Echo Window", "tagged window help");
  each([](VtermSession& s) { s.Character('q'); }, "Tagged Echos", "back from its help");
  each([](VtermSession& s) { s.Key(VTERM_KEY_ESCAPE); }, "Available Echos", "back to the list");
  each([](VtermSession& s) { s.Key(VTERM_KEY_ESCAPE); }, "Quitting Zorblin!", "review");
  each([](VtermSession& s) { s.Key(VTERM_KEY_ESCAPE); }, "Would you like To AreaFix these echos?", "question");
  each([](VtermSession& s) { s.Character('y'); }, "Choose a Hub :", "hub menu");
  for (VtermSession* s : sessions) {
    s->Key(VTERM_KEY_ESCAPE);  // Cancel AreaFix
    ASSERT_TRUE(s->WaitForExit()) << s->Dump();
    EXPECT_EQ(s->Exit()->code, 0);
    EXPECT_FALSE(s->AlternateScreen());
  }
}

TEST_F(BrowserEndToEnd, ScrollingTheListLineByLineShowsItRightWithoutScrollingTerminalLines) {
  // The tags in list order, as FIDONET.NA gives them.
  std::vector<std::string> tags;
  {
    std::ifstream list(demo.Path() / "FIDONET.NA");
    for (std::string line; std::getline(list, line);) {
      if (!line.empty()) tags.push_back(line.substr(0, line.find(' ')));
    }
  }
  VtermSession s(Options());
  WaitForList(s);
  const std::size_t start = s.TerminalOutput().size();
  for (int i = 0; i < 14; ++i) PressAndSettle(s, [&] { s.Key(i < 12 ? VTERM_KEY_DOWN : VTERM_KEY_UP); });
  const std::string sent = s.TerminalOutput().substr(start);
  // No scroll region (ESC [ top ; bottom r): the changed cells were rewritten.
  EXPECT_EQ(sent.find("r\x1b["), std::string::npos);
  const auto first = std::find(tags.begin(), tags.end(), ListRow(s, 1));
  ASSERT_NE(first, tags.end()) << s.Dump();
  for (int row = 1; row <= 17; ++row) {
    ASSERT_LT(first + row - 1, tags.end());
    EXPECT_EQ(ListRow(s, row), *(first + row - 1)) << "row " << row << "\n" << s.Dump();
  }
  EXPECT_EQ(first - tags.begin(), 10) << s.Dump();  // the highlight stays mid-window
  EXPECT_TRUE(Highlighted(s, 9)) << s.Dump();
}

TEST_F(BrowserEndToEnd, AMissingListLeavesItsLineAndExitCodeTwo) {
  fs::remove(demo.Path() / "FIDONET.NA");
  VtermSession s(Options());
  ASSERT_TRUE(s.WaitForExit()) << s.Dump();
  EXPECT_EQ(s.Exit()->code, 2);
  EXPECT_FALSE(s.AlternateScreen());
  // Named as this system spells it, for the sysop to look for.
  EXPECT_EQ(s.History().back(), (fs::canonical(demo.Path()) / "FIDONET.NA").string() + " NOT FOUND!");
}

}  // namespace
}  // namespace zorblin::e2e
