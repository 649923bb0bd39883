// Keys as they come over ssh, mosh and multiplexers: several in one write
// (a held key, a paste, a fast typist), and Alt keys in xterm's 8-bit meta
// form. The real `zorblin` on the demo's FIDONET.NA in a pseudo-terminal.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/browser_e2e/browser_e2e_support.h"
#include "tests/e2e/support/vterm_session.h"

namespace zorblin::e2e {
namespace {

using namespace std::chrono_literals;

// Down as xterm sends it with the keypad in application mode.
constexpr std::string_view kDown = "\x1bOB";

class WireKeys : public ::testing::Test {
 protected:
  WireKeys() : demo("zorblin-wire-XXXXXX", {"FIDONET.NA"}) {
    std::ifstream in(demo.Path() / "FIDONET.NA");
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      std::string tag;
      words >> tag;
      tags.push_back(tag);
    }
  }

  SessionOptions Options() const {
    SessionOptions options;
    options.program = ZORBLIN_BROWSER;
    options.workingDirectory = demo.Path();
    return options;
  }

  // The tag the cursor stands on in the list or the tagged window; "" when none.
  static std::string CursorTag(const VtermSession& s) {
    for (int row = 4; row <= 20; ++row) {
      const ScreenCell cell = s.Cell(row, 6);
      const bool list = cell.background == 4 && cell.foreground == 15;
      const bool tagged = cell.background == 6 && cell.foreground == 14;
      if (list || tagged) return RowTag(s, row);
    }
    return "";
  }
  static std::string RowTag(const VtermSession& s, int row) {
    std::string text;
    for (int column = 6; column <= 25; ++column) text += s.Cell(row, column).text;
    return text.substr(0, text.find(' '));
  }
  // Waits until the cursor stands on `tag` and the screen stays so.
  static bool CursorSettlesOn(VtermSession& s, const std::string& tag) {
    if (!s.WaitUntil([&] { return CursorTag(s) == tag; })) return false;
    s.Settle(100ms);
    return CursorTag(s) == tag;
  }

  DemoScratchDirectory demo;
  std::vector<std::string> tags;  // line i of FIDONET.NA is entry i
};

TEST_F(WireKeys, TenDownsInOneWriteMoveTenLines) {
  VtermSession s(Options());
  WaitForList(s);
  ASSERT_EQ(CursorTag(s), tags[8]) << s.Dump();
  std::string tenDowns;
  for (int i = 0; i < 10; ++i) tenDowns += kDown;
  s.SendBytes(tenDowns);
  EXPECT_TRUE(CursorSettlesOn(s, tags[18])) << CursorTag(s) << "\n" << s.Dump();
}

TEST_F(WireKeys, DownSpaceThreeTimesInOneWriteTagsThreeEchos) {
  VtermSession s(Options());
  WaitForList(s);
  s.SendBytes(std::string(kDown) + " " + std::string(kDown) + " " + std::string(kDown) + " ");
  ASSERT_TRUE(CursorSettlesOn(s, tags[11])) << s.Dump();
  s.Character('?');
  ASSERT_TRUE(s.WaitForRowText(3, "Tagged Echos")) << s.Dump();
  s.Settle();
  EXPECT_EQ(RowTag(s, 4), tags[9]);
  EXPECT_EQ(RowTag(s, 5), tags[10]);
  EXPECT_EQ(RowTag(s, 6), tags[11]);
  EXPECT_EQ(RowTag(s, 7), "");
}

TEST_F(WireKeys, AHeldDownStopsOnTheEchoOfItsLastKey) {
  // 60 Downs at 30 a second, as a terminal repeats a held key: each is
  // handled as it comes, none is lost, none is added.
  VtermSession s(Options());
  WaitForList(s);
  for (int i = 0; i < 60; ++i) {
    s.SendBytes(kDown);
    s.WaitUntil([] { return false; }, 33ms);
  }
  EXPECT_TRUE(CursorSettlesOn(s, tags[8 + 60])) << CursorTag(s) << "\n" << s.Dump();
}

TEST_F(WireKeys, AYesInTheWriteOfAltCDoesNotClearTheTags) {
  VtermSession s(Options());
  WaitForList(s);
  PressAndSettle(s, [&] { s.Character(' '); });
  s.SendBytes("\x1b" "cy");
  ASSERT_TRUE(s.WaitForText("Are you sure?")) << s.Dump();
  s.Settle(200ms);
  ASSERT_TRUE(s.WaitForText("Are you sure?")) << "the question was answered\n" << s.Dump();
  s.Character('n');
  ASSERT_TRUE(s.WaitUntil([&] { return s.ScreenText().find("Are you sure?") == std::string::npos; })) << s.Dump();
  s.Character('?');
  ASSERT_TRUE(s.WaitForRowText(3, "Tagged Echos")) << "the tag is gone\n" << s.Dump();
  s.Settle();
  EXPECT_EQ(RowTag(s, 4), tags[8]);
}

TEST_F(WireKeys, AltXInXtermsEightBitMetaFormEndsTheBrowser) {
  // Behind tmux, screen or mosh xterm sends Alt-X as U+00F8; in the list it
  // is Alt-X, in the speed search text it is typed and does nothing.
  VtermSession s(Options());
  WaitForList(s);
  PressAndSettle(s, [&] { s.Character('z'); });
  PressAndSettle(s, [&] { s.SendBytes("\xc3\xb8"); });
  EXPECT_TRUE(s.Running()) << s.Dump();
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_DOWN); });  // ends the speed search
  s.SendBytes("\xc3\xb8");
  ASSERT_TRUE(s.WaitForExit()) << s.Dump();
  EXPECT_TRUE(s.Exit()->exited);
  EXPECT_EQ(s.Exit()->code, 0);
}

}  // namespace
}  // namespace zorblin::e2e
