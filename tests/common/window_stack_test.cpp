/*
 * Tests WindowStack, which opens framed text windows on an 80 by 25 TextConsole, saves the cells
 * each window covers and gives them back on close. Each test uses the console and windows of a
 * testing::TestSession and calls Init first, so that the whole screen is window 0. Snapshot and
 * Fill read or write every cell, which lets a test compare whole screens before Open and after
 * Close. The explode tests use the session's test clock and keyboard to check the pauses of a
 * window that grows into place, and the skipping of that growth when a key is waiting.
 */
#include "common/screen/window_stack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/screen_capture.h"

namespace zorblin {
namespace {

using platform::Cell;
using platform::Rect;
using platform::TextConsole;
using testing::RowBytes;
using testing::RowColours;
using testing::ScreenText;

// Cells are read row by row with one-based coordinates, so two snapshots compare equal only when
// every glyph and attribute matches.
std::vector<Cell> Snapshot(const TextConsole& console) {
  std::vector<Cell> cells;
  for (int row = 1; row <= TextConsole::kRows; ++row) {
    for (int column = 1; column <= TextConsole::kColumns; ++column) cells.push_back(console.At(row, column));
  }
  return cells;
}

// A known glyph and colour in every cell makes plain which cells a window, its frame or its shadow
// changed, and whether Close put them back.
void Fill(TextConsole& console, char glyph, std::uint8_t attr) {
  for (int row = 1; row <= TextConsole::kRows; ++row) {
    for (int column = 1; column <= TextConsole::kColumns; ++column) {
      console.Put(row, column, Cell{static_cast<std::uint8_t>(glyph), attr});
    }
  }
}

class WindowStackTest : public ::testing::Test {
 protected:
  // Init runs before each test so that window 0 is taken from the freshly built console.
  void SetUp() override { windows.Init(); }

  testing::TestSession test;
  // test is declared before these references, and members are initialised in declaration order, so
  // the session exists before they bind to it. They are the same objects WindowStack draws on.
  TextConsole& console = test.session.console;
  WindowStack& windows = test.session.windows;
};

// The console window starts at column 10, row 5 and the cursor at 4,3 inside it. After Init the
// window is the whole screen, yet the cursor keeps its place on the screen: column 10 + 4 - 1 =
// 13, row 5 + 3 - 1 = 7. The colour is reset to 0x07 and no window is counted.
TEST_F(WindowStackTest, InitMakesTheWholeScreenWindowZeroAndKeepsTheCursor) {
  console.SetWindow({10, 5, 30, 9});
  console.GotoXY(4, 3);
  console.SetTextAttr(0x1E);
  windows.Init();
  EXPECT_EQ(console.Window(), (Rect{1, 1, 80, 25}));
  EXPECT_EQ(console.CursorColumn(), 13);
  EXPECT_EQ(console.CursorRow(), 7);
  EXPECT_EQ(console.TextAttr(), 0x07);
  EXPECT_EQ(windows.Count(), 0);
  EXPECT_EQ(windows.TopBox(), (Rect{1, 1, 80, 25}));
}

// The six glyph bytes of each case are in the order given by the comment on glyphs. A box at top
// 2, left 3, height 4 and width 5 covers columns 3 to 7 and rows 2 to 5. Reading columns 2 to 8
// shows that the cells on either side stay blank.
TEST_F(WindowStackTest, EachFrameStyleDrawsItsCornersAndLines) {
  struct Case {
    FrameStyle style;
    const char* glyphs;  // top left, top right, bottom left, bottom right, vertical, horizontal
  };
  using enum FrameStyle;
  const Case cases[] = {
      {Single, "\xDA\xBF\xC0\xD9\xB3\xC4"},
      {Double, "\xC9\xBB\xC8\xBC\xBA\xCD"},
      {DoubleAcross, "\xD5\xB8\xD4\xBE\xB3\xCD"},
      {DoubleDown, "\xD6\xB7\xD3\xBD\xBA\xC4"},
      {Block, "\xDB\xDB\xDB\xDB\xDB\xDB"},
      {LightShade, "\xB0\xB0\xB0\xB0\xB0\xB0"},
      {MediumShade, "\xB1\xB1\xB1\xB1\xB1\xB1"},
      {DarkShade, "\xB2\xB2\xB2\xB2\xB2\xB2"},
  };
  for (const auto& c : cases) {
    // A fresh session for each style keeps the frames of earlier cases off the screen being
    // checked.
    testing::TestSession fresh;
    fresh.session.windows.Init();
    fresh.session.windows.Open(
        {.top = 2, .left = 3, .height = 4, .width = 5, .attr = 0x1F, .frameAttr = 0x1E, .frameStyle = c.style});
    const auto& screen = fresh.session.console;
    const std::string g = c.glyphs;
    // Width 5 leaves 5 - 2 = 3 horizontal cells between the two corners.
    const std::string across(3, g[5]);
    const int style = static_cast<int>(c.style);
    EXPECT_EQ(RowBytes(screen, 2, 2, 8), " " + g.substr(0, 1) + across + g.substr(1, 1) + " ") << style;
    EXPECT_EQ(RowBytes(screen, 3, 3, 7), g.substr(4, 1) + "   " + g.substr(4, 1)) << style;
    EXPECT_EQ(RowBytes(screen, 4, 3, 7), g.substr(4, 1) + "   " + g.substr(4, 1)) << style;
    EXPECT_EQ(RowBytes(screen, 5, 2, 8), " " + g.substr(2, 1) + across + g.substr(3, 1) + " ") << style;
    // Row 3, columns 2 to 8: the outside cells keep 07, the frame columns 3 and 7 take frameAttr
    // 1E, and the inside columns 4 to 6 take attr 1F.
    EXPECT_EQ(RowColours(screen, 3, 2, 8), "071E1F1F1F1E07") << style;
    // The whole bottom row, corners included, takes frameAttr.
    EXPECT_EQ(RowColours(screen, 5, 3, 7), "1E1E1E1E1E") << style;
  }
}

// The box covers columns 5 to 13 and rows 3 to 6, so the output window is its inside, columns 6 to
// 12 and rows 4 to 5. There the cursor starts at 1,1 in the window's colour. Twelve characters
// written into seven columns wrap after "Hello, ".
TEST_F(WindowStackTest, TheInsideBecomesTheOutputAreaInTheWindowColour) {
  console.GotoXY(30, 20);
  windows.Open({.top = 3, .left = 5, .height = 4, .width = 9, .attr = 0x1F, .frameAttr = 0x1E,
                .frameStyle = FrameStyle::Double}); 
  EXPECT_EQ(console.Window(), (Rect{6, 4, 12, 5}));
  EXPECT_EQ(console.TextAttr(), 0x1F);
  EXPECT_EQ(console.WhereX(), 1);
  EXPECT_EQ(console.WhereY(), 1);
  EXPECT_EQ(windows.TopBox(), (Rect{5, 3, 13, 6}));
  EXPECT_EQ(windows.TopAttr(), 0x1F);
  console.Write("Hello, world");
  EXPECT_EQ(ScreenText(console, 3, 1, 6, 14),
            "    ╔═══════╗\n"
            "    ║Hello, ║\n"
            "    ║world  ║\n"
            "    ╚═══════╝");
}

// The shadow: the two columns beside the box over its full height and the
// row below moved two columns to the same side.
TEST_F(WindowStackTest, ShadowKindsShadeOrFillTheCellsBesideAndBelow) {
  struct Case {
    ShadowKind kind;
    const char* text;        // rows 2 to 7, columns 1 to 12
    const char* row3Colours;  // columns 1 to 12
    const char* row6Colours;
  };
  // For the box at columns 5 to 8 and rows 3 to 5, a left shadow covers columns 3 to 4 on rows 3
  // to 5 and columns 3 to 6 on row 6. A right shadow covers columns 9 to 10 and then 7 to 10. The
  // recolour kinds keep the dots and only set shadowAttr 08, while the other kinds also replace
  // the glyph.
  const Case cases[] = {
      {ShadowKind::None,
       "............\n"
       "....┌──┐....\n"
       "....│  │....\n"
       "....└──┘....\n"
       "............\n"
       "............",
       "070707071E1E1E1E07070707", "070707070707070707070707"},
      {ShadowKind::RecolourLeft,
       "............\n"
       "....┌──┐....\n"
       "....│  │....\n"
       "....└──┘....\n"
       "............\n"
       "............",
       "070708081E1E1E1E07070707", "070708080808070707070707"},
      {ShadowKind::RecolourRight,
       "............\n"
       "....┌──┐....\n"
       "....│  │....\n"
       "....└──┘....\n"
       "............\n"
       "............",
       "070707071E1E1E1E08080707", "070707070707080808080707"},
      {ShadowKind::BlockLeft,
       "............\n"
       "..██┌──┐....\n"
       "..██│  │....\n"
       "..██└──┘....\n"
       "..████......\n"
       "............",
       "070708081E1E1E1E07070707", "070708080808070707070707"},
      {ShadowKind::BlockRight,
       "............\n"
       "....┌──┐██..\n"
       "....│  │██..\n"
       "....└──┘██..\n"
       "......████..\n"
       "............",
       "070707071E1E1E1E08080707", "070707070707080808080707"},
      {ShadowKind::LightShadeLeft,
       "............\n"
       "..░░┌──┐....\n"
       "..░░│  │....\n"
       "..░░└──┘....\n"
       "..░░░░......\n"
       "............",
       "070708081E1E1E1E07070707", "070708080808070707070707"},
      {ShadowKind::MediumShadeRight,
       "............\n"
       "....┌──┐▒▒..\n"
       "....│  │▒▒..\n"
       "....└──┘▒▒..\n"
       "......▒▒▒▒..\n"
       "............",
       "070707071E1E1E1E08080707", "070707070707080808080707"},
      {ShadowKind::DarkShadeRight,
       "............\n"
       "....┌──┐▓▓..\n"
       "....│  │▓▓..\n"
       "....└──┘▓▓..\n"
       "......▓▓▓▓..\n"
       "............",
       "070707071E1E1E1E08080707", "070707070707080808080707"},
  };
  for (const auto& c : cases) {
    testing::TestSession fresh;
    auto& screen = fresh.session.console;
    Fill(screen, '.', 0x07);
    fresh.session.windows.Init();
    // The snapshot is taken after Fill and Init, so Close must restore the frame, inside and
    // shadow cells alike for each kind.
    const auto before = Snapshot(screen);
    fresh.session.windows.Open({.top = 3, .left = 5, .height = 3, .width = 4, .attr = 0x1F, .frameAttr = 0x1E,
                                .frameStyle = FrameStyle::Single, .shadowAttr = 0x08, .shadowKind = c.kind});
    EXPECT_EQ(ScreenText(screen, 2, 1, 7, 12), c.text) << "kind " << static_cast<int>(c.kind);
    EXPECT_EQ(RowColours(screen, 3, 1, 12), c.row3Colours) << "kind " << static_cast<int>(c.kind);
    EXPECT_EQ(RowColours(screen, 6, 1, 12), c.row6Colours) << "kind " << static_cast<int>(c.kind);
    fresh.session.windows.Close();
    EXPECT_TRUE(Snapshot(screen) == before) << "kind " << static_cast<int>(c.kind);
  }
}

// The first box covers columns 1 to 6 and rows 23 to 25, so its left shadow would fall at columns
// -1 to 0 and its bottom row at 26: nothing of it is drawn. The second box covers columns 76 to
// 80. Its side shadow at columns 81 to 82 is skipped, and its bottom row spans 78 to 81, so only
// 78 to 80 are drawn.
TEST_F(WindowStackTest, ShadowCellsOffTheScreenAreSkippedAndTheRestComesBack) {
  Fill(console, '.', 0x07);
  const auto before = Snapshot(console);
  // Left shadow beyond column 1, bottom shadow beyond row 25.
  windows.Open({.top = 23, .left = 1, .height = 3, .width = 6, .frameStyle = FrameStyle::Double, .shadowAttr = 0x08,
                .shadowKind = ShadowKind::BlockLeft}); 
  // Right shadow beyond column 80.
  windows.Open({.top = 1, .left = 76, .height = 4, .width = 5, .frameStyle = FrameStyle::Single, .shadowAttr = 0x08,
                .shadowKind = ShadowKind::BlockRight}); 
  EXPECT_EQ(ScreenText(console, 22, 1, 25, 8),
            "........\n"
            "╔════╗..\n"
            "║    ║..\n"
            "╚════╝..");
  EXPECT_EQ(ScreenText(console, 1, 74, 6, 80),
            "..┌───┐\n"
            "..│   │\n"
            "..│   │\n"
            "..└───┘\n"
            "....███\n"
            ".......");
  // Two Close calls undo the two Opens in reverse order, and the screen must then match the filled
  // one with no stray shadow cell.
  windows.Close();
  windows.Close();
  EXPECT_TRUE(Snapshot(console) == before);
}

// For a box spanning columns 3 to 22, positions 1 to 3 put the title at the left, centre and right
// of the top frame, and 4 to 6 do the same on the bottom. Left titles start at column 5, right
// ones end at column 20, and a centred one starts at 3 + 20/2 - 3/2 = 12. Position 7 draws
// nothing. Only the title's own cells take its colour.
TEST_F(WindowStackTest, TitlesSitAtTheSixPositionsWithoutMovingTheCursor) {
  windows.Open({.top = 2, .left = 3, .height = 5, .width = 20, .frameStyle = FrameStyle::Single});
  console.GotoXY(3, 2);
  windows.Title(1, 0x0E, "AB");
  windows.Title(2, 0x0E, "CDE");
  windows.Title(3, 0x0E, "FG");
  windows.Title(4, 0x0C, "HI");
  windows.Title(5, 0x0C, "JKLM");
  windows.Title(6, 0x0C, "NOP");
  windows.Title(7, 0x0C, "never");
  EXPECT_EQ(ScreenText(console, 2, 1, 6, 23),
            "  ┌─AB─────CDE────FG─┐\n"
            "  │                  │\n"
            "  │                  │\n"
            "  │                  │\n"
            "  └─HI────JKLM───NOP─┘");
  EXPECT_EQ(RowColours(console, 2, 4, 7), "070E0E07");
  EXPECT_EQ(RowColours(console, 6, 17, 21), "070C0C0C07");
  EXPECT_EQ(console.WhereX(), 3);
  EXPECT_EQ(console.WhereY(), 2);
}

// With the text cut to 80 characters, the centred start is column 1, so row 1 holds the 80 x's and
// no y.
TEST_F(WindowStackTest, ATitleIsCutToEightyCharacters) {
  const std::string text = std::string(80, 'x') + std::string(20, 'y');
  windows.Open({.top = 1, .left = 1, .height = 25, .width = 80});
  windows.Title(2, 0x0F, text);  // centred: left + 40 - 80 div 2
  EXPECT_EQ(RowBytes(console, 1), text.substr(0, 80));
}

// Each of the three nested windows saves what lies under it, along with the output area, colour
// and cursor. Each Close must then bring back exactly the snapshot taken just before the matching
// Open.
TEST_F(WindowStackTest, ClosingGivesBackCellsOutputAreaColourAndCursorOfTheWindowBelow) {
  Fill(console, '.', 0x07);
  console.GotoXY(10, 12);
  windows.Init();
  const auto screen0 = Snapshot(console);

  windows.Open({.top = 2, .left = 2, .height = 8, .width = 30, .attr = 0x1F, .frameAttr = 0x1E,
                .frameStyle = FrameStyle::Double}); 
  console.SetTextAttr(0x1C);  // a colour of the moment, not the window's
  console.Write("first window");
  const auto screen1 = Snapshot(console);

  windows.Open({.top = 5, .left = 20, .height = 6, .width = 25, .attr = 0x4F, .frameAttr = 0x4E,
                .frameStyle = FrameStyle::Single, .shadowAttr = 0x08, .shadowKind = ShadowKind::RecolourRight});
  console.WriteLine("second");
  console.Write("window");
  const auto screen2 = Snapshot(console);

  windows.Open({.top = 8, .left = 10, .height = 5, .width = 20, .attr = 0x2F, .frameStyle = FrameStyle::DoubleAcross,
                .shadowAttr = 0x08, .shadowKind = ShadowKind::LightShadeLeft});
  console.Write("third");
  EXPECT_EQ(windows.Count(), 3);

  windows.Close();
  EXPECT_TRUE(Snapshot(console) == screen2);
  // The second box covers columns 20 to 44 and rows 5 to 10, so its inside is columns 21 to 43 and
  // rows 6 to 9. After "second", a new line and "window", the cursor is at column 7, row 2.
  EXPECT_EQ(console.Window(), (Rect{21, 6, 43, 9}));
  EXPECT_EQ(console.TextAttr(), 0x4F);
  EXPECT_EQ(console.WhereX(), 7);
  EXPECT_EQ(console.WhereY(), 2);

  windows.Close();
  EXPECT_TRUE(Snapshot(console) == screen1);
  EXPECT_EQ(console.Window(), (Rect{3, 3, 30, 8}));
  EXPECT_EQ(console.TextAttr(), 0x1F);
  // The restored colour is the window's attr 0x1F, not the 0x1C set later. The cursor sits after
  // the 12 characters of "first window", at column 13.
  EXPECT_EQ(console.WhereX(), 13);
  EXPECT_EQ(console.WhereY(), 1);

  windows.Close();
  EXPECT_TRUE(Snapshot(console) == screen0);
  EXPECT_EQ(console.Window(), (Rect{1, 1, 80, 25}));
  EXPECT_EQ(console.TextAttr(), 0x07);
  // The cursor returns to the screen position 10,12 that was set before Init.
  EXPECT_EQ(console.WhereX(), 10);
  EXPECT_EQ(console.WhereY(), 12);
  EXPECT_EQ(windows.Count(), 0);
}

// Four overlapping windows, each with a shadow, are all popped by one CloseAll. The fill comes
// back exactly only if each save also covered that window's shadow cells.
TEST_F(WindowStackTest, CloseAllRestoresTheWholeScreen) {
  Fill(console, ':', 0x13);
  const auto before = Snapshot(console);
  for (int i = 0; i < 4; ++i) {
    windows.Open({.top = 2 + i, .left = 2 + 3 * i, .height = 6, .width = 20, .attr = 0x70,
                  .frameStyle = FrameStyle::Block, .shadowAttr = 0x08, .shadowKind = ShadowKind::RecolourRight});
  }
  windows.CloseAll();
  EXPECT_EQ(windows.Count(), 0);
  EXPECT_TRUE(Snapshot(console) == before);
}

// kMaxWindows windows fill the stack. The 31st Open leaves the count at 30 and draws nothing at
// its own place, columns 40 to 59 of row 10. Instead it writes an 18-character line at the top
// window's cursor, row 3 and column 3, in that window's colour 0x1F. TopBox is still the 30th box,
// columns 2 to 21 and rows 2 to 5.
TEST_F(WindowStackTest, AThirtyFirstWindowIsRefusedWithALine) {
  for (int i = 0; i < WindowStack::kMaxWindows; ++i) {
    windows.Open({.top = 2, .left = 2, .height = 4, .width = 20, .attr = 0x1F, .frameStyle = FrameStyle::Single});
  }
  ASSERT_EQ(windows.Count(), 30);
  windows.Open({.top = 10, .left = 40, .height = 4, .width = 20, .attr = 0x4F, .frameStyle = FrameStyle::Double});
  EXPECT_EQ(windows.Count(), 30);
  EXPECT_EQ(RowBytes(console, 3, 3, 20), "Too many windows! ");
  EXPECT_EQ(console.At(3, 3).attr, 0x1F);
  EXPECT_EQ(RowBytes(console, 10, 40, 59), std::string(20, ' '));
  EXPECT_EQ(windows.TopBox(), (Rect{2, 2, 21, 5}));
}

// Closing an empty stack writes a line at the cursor and moves it to the next row, from 7 to 8.
// The count stays 0.
TEST_F(WindowStackTest, ClosingWithNoWindowOpenWritesALine) {
  console.GotoXY(1, 7);
  windows.Close();
  EXPECT_EQ(RowBytes(console, 7, 1, 17), "No windows left! ");
  EXPECT_EQ(console.WhereY(), 8);
  EXPECT_EQ(windows.Count(), 0);
}

// A 19-row by 22-column double frame with a right recolour shadow and explode set, shared by the
// growth tests.
const WindowSpec kListWindow{.top = 3, .left = 5, .height = 19, .width = 22, .attr = 7, .frameAttr = 7,
                             .frameStyle = FrameStyle::Double, .shadowAttr = 8, .shadowKind = ShadowKind::RecolourRight,
                             .explode = true};

// Opens the same layout with explode cleared in a session of its own, requires that no pause was
// taken, and returns that screen as the end state a growing window must reach.
std::vector<Cell> DrawnAtOnce(const WindowSpec& layout) {
  testing::TestSession atOnce;
  atOnce.session.windows.Init();
  WindowSpec still = layout;
  still.explode = false;
  atOnce.session.windows.Open(still);
  EXPECT_TRUE(atOnce.test.clock.Delays().empty());
  return Snapshot(atOnce.session.console);
}

// stepMs is passed to SetExplodeStepDelay, steps is the number of pauses the test clock records,
// and totalMs is their sum. Every pause stays at or below stepMs, and in three of the cases the
// total comes out at 40 ms. A step delay of 0 records no pause at all.
TEST(WindowStackExplode, AGrowingWindowKeepsItsStepsWithinItsTimeLimit) {
  struct Case {
    const char* what;
    WindowSpec layout;
    int stepMs;
    std::size_t steps;  // a pause after each step but the full box
    int totalMs;
  };
  const WindowSpec small{.top = 10, .left = 10, .height = 5, .width = 11, .attr = 0x1F,
                         .frameStyle = FrameStyle::Single, .explode = true};
  const WindowSpec wide{.top = 3, .left = 3, .height = 17, .width = 75, .frameStyle = FrameStyle::Double,
                        .explode = true}; 
  const Case cases[] = {
      // 17 rows to grow: 16 pauses share the 40 ms instead of 6 ms each.
      {"the echo list window", kListWindow, 6, 16, 40},
      // Two steps before the full box: the pauses stay as asked.
      {"a small window", small, 6, 2, 12},
      // 3 columns a step: 24 steps.
      {"a wide window", wide, 6, 24, 40},
      {"no pause asked", kListWindow, 0, 0, 0},
  };
  for (const auto& c : cases) {
    testing::TestSession growing;
    growing.session.windows.Init();
    growing.session.windows.SetExplodeStepDelay(c.stepMs);
    growing.session.windows.Open(c.layout);

    // However the window grew, its final cells must equal those of a window drawn at once.
    EXPECT_TRUE(Snapshot(growing.session.console) == DrawnAtOnce(c.layout)) << c.what;
    const auto& pauses = growing.test.clock.Delays();
    EXPECT_EQ(pauses.size(), c.steps) << c.what;
    int total = 0;
    for (int pause : pauses) {
      EXPECT_LE(pause, c.stepMs) << c.what;
      total += pause;
    }
    EXPECT_EQ(total, c.totalMs) << c.what;
  }
}

// The test clock makes every pause end 5 ms late. The pauses that follow come out shorter than the
// 6 ms asked: the first is 2 ms and the second 0. The growth also stops early enough that fewer
// than 16 pauses are taken.
TEST(WindowStackExplode, LateWakeUpsShortenTheNextPausesAndTheGrowthStopsAtItsLimit) {
  testing::TestSession growing;
  growing.session.windows.Init();
  growing.session.windows.SetExplodeStepDelay(6);
  growing.test.clock.SetOversleep(5);  // every pause ends 5 ms late
  growing.session.windows.Open(kListWindow);

  EXPECT_TRUE(Snapshot(growing.session.console) == DrawnAtOnce(kListWindow));
  const auto& pauses = growing.test.clock.Delays();
  ASSERT_GE(pauses.size(), 2U);
  EXPECT_LT(pauses.size(), 16U);  // the steps past 40 ms are left out
  EXPECT_EQ(pauses[0], 2);
  EXPECT_EQ(pauses[1], 0);  // already behind: shown at once
  // At most one late wake-up of 5 ms may carry the elapsed steady time past kMaxGrowthMs.
  EXPECT_LE(growing.test.clock.SteadyMs(), WindowStack::kMaxGrowthMs + 5);
}

// A key waiting in the keyboard makes Open skip every pause, yet the screen still ends the same.
TEST(WindowStackExplode, AWindowIsDrawnAtOnceWhenAKeyIsWaiting) {
  testing::TestSession typedAhead;
  typedAhead.session.windows.Init();
  typedAhead.session.windows.SetExplodeStepDelay(6);
  typedAhead.test.keyboard.TypeAhead(platform::CharacterKey('z'));
  typedAhead.session.windows.Open(kListWindow);

  EXPECT_TRUE(typedAhead.test.clock.Delays().empty());
  EXPECT_TRUE(Snapshot(typedAhead.session.console) == DrawnAtOnce(kListWindow));
  // The key is not consumed by the check for it and is still there to be read afterwards.
  EXPECT_EQ(typedAhead.session.machine.keyboard.ReadKey(), 'z');  // the key is left for the screen
}

}  // namespace
}  // namespace zorblin
