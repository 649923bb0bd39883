/*
 * Checks the browser's full-screen backdrop and its two ways out by driving the session held by
 * BrowserFixture and reading back the console's glyphs and attributes. DrawBrowserScreen is
 * checked row by row. ShowClosingBanner runs after full screen, the backdrop, an open window and a
 * message text file are all set up, so it has to undo each of them. EndRun goes through the
 * fixture's exit-code capture, once with no closing lines and once with one.
 */
#include "browser/browser_screen.h"

#include <gtest/gtest.h>

#include "browser/closing_words.h"
#include "common/runtime/exit_codes.h"
#include "tests/browser/browser_fixture.h"

namespace zorblin {
namespace {

using testing::RowBytes;
using testing::SegmentHasColour;

TEST(DrawBrowserScreen, ShadeRowsAndTheThreeBlueBars) {
  testing::BrowserFixture f;
  DrawBrowserScreen(f.t.session);
  const auto& console = f.Console();
  const std::string shade(80, '\xB1');
  // Rows 2, 11, 13 and 23 are solid shade bands on the default 0x07 attribute, and row 25 is left
  // blank.
  for (int row : {2, 11, 13, 23}) {
    EXPECT_EQ(RowBytes(console, row), shade) << row;
    EXPECT_TRUE(SegmentHasColour(console, row, 1, 80, 0x07)) << row;
  }
  EXPECT_EQ(RowBytes(console, 25), std::string(80, ' '));
  EXPECT_TRUE(SegmentHasColour(console, 25, 1, 80, 0x07));

  // The title is 32 bytes and is padded with 47 spaces, so the shade lands on column 80 and keeps
  // its 0x07 attribute. The colour segments split at column 11, after "Zorblin 1.0", and at column
  // 32, where the title ends.
  EXPECT_EQ(RowBytes(console, 1), "Zorblin 1.0 The EchoList Browser" + std::string(47, ' ') + "\xB1");
  EXPECT_TRUE(SegmentHasColour(console, 1, 1, 11, 0x1E));   // yellow on blue
  EXPECT_TRUE(SegmentHasColour(console, 1, 12, 32, 0x1F));  // white on blue
  EXPECT_TRUE(SegmentHasColour(console, 1, 33, 79, 0x1B));  // light cyan on blue
  EXPECT_EQ(console.At(1, 80).attr, 0x07);

  // The hint fills exactly 80 columns: 30 spaces, 47 bytes of text and 3 spaces.
  EXPECT_EQ(RowBytes(console, 12),
            std::string(30, ' ') + "<- Choose an echo tag from the menu to the left" + std::string(3, ' '));
  EXPECT_TRUE(SegmentHasColour(console, 12, 1, 80, 0x1A));  // light green on blue

  // This row is also 80 columns: 10 bytes of "F1 - HELP!", 59 spaces and 11 bytes of "ESC -
  // EXIT!".
  EXPECT_EQ(RowBytes(console, 24), "F1 - HELP!" + std::string(59, ' ') + "ESC - EXIT!");
  EXPECT_TRUE(SegmentHasColour(console, 24, 1, 80, 0x19));  // light blue on blue
}

TEST(ShowClosingBanner, LeavesOneLineOnABlackScreenAndRemovesTheMessageTextFile) {
  testing::BrowserFixture f;
  f.t.test.directory.Write("zorblin.tmf", "old message text");
  f.t.session.console.EnterFullScreen();
  DrawBrowserScreen(f.t.session);
  // An open window must also be closed by the banner, which the window count of 0 below confirms.
  f.t.session.windows.Open({.top = 3, .left = 5, .height = 19, .width = 22});
  ShowClosingBanner(f.t.session);
  // There are 25 rows and only the first holds text, so the name is followed by 24 row breaks.
  EXPECT_EQ(testing::ScreenText(f.Console()), "Zorblin 1.0" + std::string(24, '\n'));
  EXPECT_EQ(f.Console().At(1, 1).attr, 0x0F);
  EXPECT_TRUE(SegmentHasColour(f.Console(), 2, 1, 80, 0x07));
  EXPECT_FALSE(f.Console().FullScreen());
  EXPECT_EQ(f.t.session.windows.Count(), 0);
  EXPECT_FALSE(f.t.test.directory.Exists("zorblin.tmf"));
  EXPECT_EQ(f.Console().Cursor().shape, platform::CursorShape::Thin);
}

TEST(EndRun, EndsWithExitCodeZeroUnlessARequestWasWritten) {
  testing::BrowserFixture quiet;
  EXPECT_EQ(testing::BrowserFixture::ExitCodeOf([&] { EndRun(quiet.context); }), 0);
  EXPECT_EQ(testing::ScreenText(quiet.Console()), "Zorblin 1.0" + std::string(24, '\n'));

  // A request written before the list came back: its line closes the run
  // and the exit code says a request was written.
  testing::BrowserFixture sent;
  // The closing line is printed on row 2, under the name, and changes the exit code from 0.
  sent.context.closingLines.push_back("AreaFix request for 1:2/3: +ZEC");
  EXPECT_EQ(testing::BrowserFixture::ExitCodeOf([&] { EndRun(sent.context); }), kExitRequestWritten);
  EXPECT_EQ(testing::ScreenText(sent.Console(), 1, 1, 2), "Zorblin 1.0\nAreaFix request for 1:2/3: +ZEC");
}

}  // namespace
}  // namespace zorblin
