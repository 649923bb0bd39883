/*
 * Drives the browser's help, information and clear-tags screens against the fixture's test console
 * and checks their text and colours cell by cell. Each test first queues the keys that will answer
 * the screen. It then registers with Check the assertions that read the console while the screen
 * is up, and calls the screen function. Afterwards it checks that the window count is back to zero
 * and the keys were used. The Colours helper turns runs of (length, attribute) into the hex string
 * that RowColours yields, so one expectation covers a whole row's colouring.
 */
#include "browser/help_screens.h"

#include <gtest/gtest.h>

#include "common/text/text_helpers.h"
#include "tests/browser/browser_fixture.h"

namespace zorblin {
namespace {

using testing::RowBytes;
using testing::RowColours;

// Colour codes of a row segment, one hex pair per cell, built from runs.
std::string Colours(std::initializer_list<std::pair<int, std::uint8_t>> runs) {
  // Each run adds `length` copies of the two-character upper-case hex code; {{2, 0x1F}, {1, 0x17}}
  // gives "1F1F17", and a length of zero or less adds nothing.
  std::string colours;
  for (const auto& [length, colour] : runs) {
    char hex[3];
    // The buffer of 3 holds two hex digits and the terminating NUL, which is enough because a
    // uint8_t never exceeds FF.
    std::snprintf(hex, sizeof hex, "%02X", colour);
    for (int i = 0; i < length; ++i) colours += hex;
  }
  return colours;
}

// All four share the high nibble 1, the blue background of the text-mode attribute byte, and
// differ only in the foreground.
constexpr std::uint8_t kWhiteOnBlue = 0x1F, kGreyOnBlue = 0x17, kGreenOnBlue = 0x1A, kCyanOnBlue = 0x1B;

class HelpScreenTest : public ::testing::Test {
 protected:
  // Each TEST_F gets its own fixture, so nothing drawn or typed carries over between tests.
  testing::BrowserFixture f;
};

TEST_F(HelpScreenTest, TheListHelpRowsWithTheirColours) {
  // The assertions run inside Check so they see the screen while ShowHelp waits for its key; after
  // the call the window is already closed.
  f.Check([&] {
    const auto& c = f.Console();
    // The border spans columns 10..76, 67 cells: a corner, 21 fill cells, the 23-character title,
    // 21 fill cells and a corner (1 + 21 + 23 + 21 + 1 = 67).
    EXPECT_EQ(RowBytes(c, 4, 10, 76), "\xC9" + std::string(21, '\xCD') + "[ Zorblin Online Help ]" +
                                          std::string(21, '\xCD') + "\xBB");
    // Column 32 is the title's first cell (10 + 1 + 21), so the title has its own attribute apart
    // from the border, which is checked at column 10.
    EXPECT_EQ(c.At(4, 32).attr, kCyanOnBlue);
    EXPECT_EQ(c.At(4, 10).attr, 0x19);
    // Inside: rows 5..21, columns 11..75; an empty first row.
    EXPECT_EQ(RowBytes(c, 5, 11, 75), std::string(65, ' '));
    EXPECT_EQ(RowBytes(c, 6, 11, 59), "Up/Down Arrows - Scroll through list of echo tags");
    // The first 15 cells ("Up/Down Arrows " with its blank) are white and the remaining 34 grey;
    // 15 + 34 = 49 = 59 - 11 + 1.
    EXPECT_EQ(RowColours(c, 6, 11, 59), Colours({{15, kWhiteOnBlue}, {34, kGreyOnBlue}}));
    EXPECT_EQ(RowBytes(c, 7, 11, 48), "PgUp/PgDn      - Jump 16 back or ahead");
    EXPECT_EQ(RowBytes(c, 8, 11, 56), "Home/End       - Jump to top or bottom of list");
    // Here the white run is 13 cells, not 15, followed by 33 grey; the split is fixed per row
    // rather than found at the dash.
    EXPECT_EQ(RowColours(c, 8, 11, 56), Colours({{13, kWhiteOnBlue}, {33, kGreyOnBlue}}));
    EXPECT_EQ(RowBytes(c, 9, 11, 39), "Alphanumeric   - Speed Search");
    // Only row 10's colours are checked: 15 green cells then 18 grey, a row of 33 cells.
    EXPECT_EQ(RowColours(c, 10, 11, 43), Colours({{15, kGreenOnBlue}, {18, kGreyOnBlue}}));
    EXPECT_EQ(RowBytes(c, 11, 11, 50), "Space          - Tag echo for AreaFixing");
    EXPECT_EQ(RowColours(c, 11, 11, 50), Colours({{14, kGreenOnBlue}, {26, kGreyOnBlue}}));
    // Insert says how a line is typed, and that a command may go alone.
    EXPECT_EQ(RowBytes(c, 12, 11, 73), "Insert         - Add TAG, -TAG or %COMMAND (%LIST may go alone)");
    // The Insert row is the widest key row at 63 cells, ending at column 73, two short of the
    // inner edge at 75.
    EXPECT_EQ(RowColours(c, 12, 11, 73), Colours({{15, kGreenOnBlue}, {48, kGreyOnBlue}}));
    EXPECT_EQ(RowBytes(c, 13, 11, 31), "ESC            - Exit");
    // The ESC row is one white run of 21 cells with no grey part.
    EXPECT_EQ(RowColours(c, 13, 11, 31), Colours({{21, kWhiteOnBlue}}));
    // A separator of 17 blanks and 28 rule characters, all 45 cells in one attribute.
    EXPECT_EQ(RowBytes(c, 14, 11, 55), std::string(17, ' ') + std::string(28, '\xC4'));
    EXPECT_EQ(RowColours(c, 14, 11, 55), Colours({{45, kWhiteOnBlue}}));
    EXPECT_EQ(RowBytes(c, 15, 11, 74), "ALT-C - Clear AreaFix List                 ? - Edit AreaFix List");
    EXPECT_EQ(RowBytes(c, 16, 11, 74), "ALT-S - Search Mode                          ALT-J - Jump to DOS");
    EXPECT_EQ(RowBytes(c, 17, 11, 52), "ALT-X - Exit NOW! (Discards tagged echos!)");
    // The ALT-X row is cyan throughout, 42 cells, unlike the two-colour rows above.
    EXPECT_EQ(RowColours(c, 17, 11, 52), Colours({{42, kCyanOnBlue}}));
    EXPECT_EQ(RowBytes(c, 18, 11, 74), "F1 - This Screen                  F10 - Configuration (ZRBSetup)");
    // Two key/description pairs share the row, each key with its own green run: 3 + 31 + 4 + 26 =
    // 64 = 74 - 11 + 1.
    EXPECT_EQ(RowColours(c, 18, 11, 74), Colours({{3, kGreenOnBlue}, {31, kGreyOnBlue}, {4, kGreenOnBlue}, {26, kGreyOnBlue}}));
    // The description keeps its trailing blank and continues on row 20, where 18 leading blanks
    // line "function key" up under the text (18 + 12 = 30 cells).
    EXPECT_EQ(RowBytes(c, 19, 11, 65), "ALT-F1..ALT-F10 - Execute ALT-F*.BAT for corresponding ");
    EXPECT_EQ(RowColours(c, 19, 11, 65), Colours({{16, kGreenOnBlue}, {39, kGreyOnBlue}}));
    EXPECT_EQ(RowBytes(c, 20, 11, 40), "                  function key");
    EXPECT_EQ(RowBytes(c, 22, 59, 74), "Press any key...");  // bottom right
    EXPECT_EQ(c.At(22, 59).attr, kWhiteOnBlue);
  });
  // An extended key such as PageDown closes the help just as a character would.
  f.Keys().Type(platform::keys::PageDown);
  ShowHelp(f.t.session);
  // ShowHelp closes the window it opened before it returns.
  EXPECT_EQ(f.t.session.windows.Count(), 0);
  EXPECT_FALSE(f.t.test.keyboard.KeyPressed()) << "the closing key is taken, both halves";
}

// The last row names the keys that switch lists, where there is a list to
// switch to.
TEST_F(HelpScreenTest, TheLastRowNamesAltNAndAltFWhereTheyHaveSomewhereToGo) {
  // Each case calls ShowHelp with the two flags and expects row 21 with trailing blanks removed;
  // an empty row means neither key is offered.
  struct Case {
    bool severalNetworks;
    bool fileEchos;
    std::string row;
  };
  // When both keys apply, both fit on one row by shortening the ALT-N text and the ALT-F text.
  const Case cases[] = {
      {false, false, ""},
      {true, false, "ALT-N - Next Network (its own list and tags)"},
      {false, true, "ALT-F - File Echos of the network, or its Echos again"},
      {true, true, "ALT-N - Next Network (own list and tags)  ALT-F - File Echos"},
  };
  for (const Case& c : cases) {
    // The fixture is shared by all four cases; each pass queues its own "q" so that every ShowHelp
    // call has a key to close on.
    f.Check([&] {
      // Streaming both flags makes a failure name its case.
      EXPECT_EQ(WithoutTrailingBlanks(RowBytes(f.Console(), 21, 11, 74)), c.row) << c.severalNetworks << c.fileEchos;
    });
    f.Keys().Type("q");
    ShowHelp(f.t.session, c.severalNetworks, c.fileEchos);
  }
}

TEST_F(HelpScreenTest, TheTaggedWindowHelpRowsWithTheirColours) {
  f.Check([&] {
    const auto& c = f.Console();
    // The title is on row 5, one row lower than the list help's, and starts 11 cells into the
    // 67-cell border row.
    EXPECT_EQ(RowBytes(c, 5, 10, 76).substr(11, 44), "[ Zorblin Online Help (Tagged Echo Window) ]");
    EXPECT_EQ(RowBytes(c, 6, 11, 59), "Up/Down Arrows - Scroll through list of echo tags");
    EXPECT_EQ(RowBytes(c, 9, 11, 43), "Enter          - Echo Information");
    EXPECT_EQ(RowColours(c, 9, 11, 43), Colours({{15, kWhiteOnBlue}, {18, kGreyOnBlue}}));
    // The quoted letters take 7 cells, and 8 blanks follow them, giving the same 15-cell white run
    // as the other key rows.
    EXPECT_EQ(RowBytes(c, 10, 11, 70), "\"U\",\"u\"        - Undo (working backwards from last deletion)");
    EXPECT_EQ(RowColours(c, 10, 11, 70), Colours({{15, kWhiteOnBlue}, {45, kGreyOnBlue}}));
    EXPECT_EQ(RowBytes(c, 11, 11, 60), "Insert         - Add TAG, -TAG or %COMMAND by hand");
    EXPECT_EQ(RowBytes(c, 12, 11, 48), "ESC            - Return to main window");
    // Row 13 is the separator; here it is all grey, where the list help's separator is white.
    EXPECT_EQ(RowColours(c, 13, 11, 55), Colours({{45, kGreyOnBlue}}));
    EXPECT_EQ(RowBytes(c, 14, 11, 74), "ALT-U - Undo ALL Deletions                   ALT-J - Jump to DOS");
    EXPECT_EQ(RowBytes(c, 16, 11, 65), "F1  - This Screen        F10 - Configuration (ZRBSetup)");
    // Key runs here are cyan, not green, and the first pair is shorter: 3 + 22 + 4 + 26 = 55
    // cells.
    EXPECT_EQ(RowColours(c, 16, 11, 65), Colours({{3, kCyanOnBlue}, {22, kGreyOnBlue}, {4, kCyanOnBlue}, {26, kGreyOnBlue}}));
    EXPECT_EQ(RowColours(c, 17, 11, 65), Colours({{16, kCyanOnBlue}, {39, kGreyOnBlue}}));
    EXPECT_EQ(RowBytes(c, 18, 11, 40), "                  function key");
    // The letter form of every Ctrl key, for terminals that send no Ctrl-PgUp.
    EXPECT_EQ(RowBytes(c, 19, 11, 68), "\"w\" - First (Ctrl-PgUp, Ctrl-Home)  \"v\" - Last (Ctrl-PgDn)");
    // Each quoted letter is a 3-cell cyan run, followed by 33 and then 19 grey cells; 58 = 68 - 11
    // + 1.
    EXPECT_EQ(RowColours(c, 19, 11, 68), Colours({{3, kCyanOnBlue}, {33, kGreyOnBlue}, {3, kCyanOnBlue}, {19, kGreyOnBlue}}));
    EXPECT_EQ(RowBytes(c, 20, 11, 71), "\"u\" - Undo (Ctrl-End, Shift-F2)     ALT-U - Undo ALL (Ctrl-V)");
    EXPECT_EQ(RowColours(c, 20, 11, 71), Colours({{3, kCyanOnBlue}, {33, kGreyOnBlue}, {5, kCyanOnBlue}, {20, kGreyOnBlue}}));
    EXPECT_EQ(c.CursorRow(), 19);
    EXPECT_EQ(c.CursorColumn(), 11);
  });
  f.Keys().Type("q");
  // ShowTaggedHelp draws its own screen but closes on a key and leaves no window, as ShowHelp
  // does.
  ShowTaggedHelp(f.t.session);
  EXPECT_EQ(f.t.session.windows.Count(), 0);
}

TEST_F(HelpScreenTest, TheInformationScreenShowsTheBannerAndWaitsForEnter) {
  // The host is set before drawing so that the second banner line can name the system; only the
  // leading version numbers of the release string are shown, 6.1 here.
  f.t.session.host = DetectEnvironment({"Linux", "6.1.0-18-amd64"});
  f.Check([&] {
    const auto& c = f.Console();
    EXPECT_EQ(RowBytes(c, 10, 3, 72).substr(0, 1), "\xDB");
    EXPECT_EQ(RowBytes(c, 12, 4, 71).substr(0, 11), "Zorblin 1.0");
    EXPECT_EQ(RowBytes(c, 13, 4, 71).substr(0, 25), "Running under Linux v6.1.");
    EXPECT_EQ(c.At(12, 4).attr, 0x13);
  });
  // Only Enter closes this screen, so "x", Escape and F1 are read and ignored first; Exhausted()
  // then shows that every queued key was taken and that none was left over.
  f.Keys().Type("x").Type(platform::keys::Escape).Type(platform::keys::F(1)).Type(platform::keys::Enter);
  ShowInformation(f.t.session);
  EXPECT_EQ(f.t.session.windows.Count(), 0);
  EXPECT_TRUE(f.Keys().Exhausted());
}

// One prompt case: the number of tags present, the count line expected, the key typed as the
// answer, and the count left afterwards.
struct ClearTagsCase {
  int tags;
  const char* line;
  const char* answer;
  int tagsAfter;
};

TEST_F(HelpScreenTest, ClearTagsAsksWithTheCountAndOnlyYClears) {
  // Only "y" or "Y" clears; "n", Enter and Escape keep the tags, matching the (y/N) default. One
  // tag is spelled "One echo", and zero tags still shows the digit and still clears.
  const ClearTagsCase cases[] = {
      {3, "3 echos are tagged.", "y", 0},
      {1, "One echo is tagged.", "Y", 0},
      {0, "0 echos are tagged.", "Y", 0},
      {2, "2 echos are tagged.", "n", 2},
      {2, "2 echos are tagged.", "\r", 2},
      {2, "2 echos are tagged.", "\x1B", 2},
  };
  for (const auto& c : cases) {
    // A fixture per case, so the tags of one case do not carry into the next.
    testing::BrowserFixture g;
    // Tags named "T0 ", "T1 ", ..., one for each wanted count.
    for (int i = 0; i < c.tags; ++i) g.context.Shown().tagged.Append("T" + std::to_string(i) + " ");
    g.Check([&] {
      EXPECT_EQ(testing::ScreenText(g.Console(), 15, 26, 15, 48), c.line);
      EXPECT_EQ(testing::ScreenText(g.Console(), 16, 26, 16, 48), "Are you sure?  (y/N)");
      EXPECT_EQ(g.Console().At(16, 26).attr, 0x0A);
      EXPECT_EQ(RowBytes(g.Console(), 14, 27, 46), "About to clear tags!");
    });
    // Two keys are queued and only the second varies, so the outcome rests on the answer key.
    g.Keys().Type("x").Type(c.answer);
    ConfirmClearTags(g.context);
    EXPECT_EQ(g.context.Shown().tagged.Count(), c.tagsAfter) << c.line << " " << c.answer;
    // In every case, cleared or not, the first sound recorded is a tone of {600, 30}.
    EXPECT_EQ(g.t.test.speaker.Tones().front(), (platform::RecordingSpeaker::Tone{600, 30}));
    EXPECT_EQ(g.t.session.windows.Count(), 0);
  }
}

}  // namespace
}  // namespace zorblin
