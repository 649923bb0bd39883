#include "platform/terminal/shown_rows.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console/text_console.h"

namespace zorblin::platform {
namespace {

struct ShownRowsCase {
  const char* what;
  int row1Cells;        // visible cells put on row 1
  int row25Cells;       // and on row 25
  std::uint8_t row25Attr;
  int cursorRow;        // 0: cursor hidden
  int expectedFirstRow;
};

TEST(FirstShownRow, LeavesOutTheRowThatShowsNothingOrLess) {
  const ShownRowsCase cases[] = {
      {"row 25 blank", 80, 0, 0x07, 0, 1},
      {"a shadow on blank cells shows nothing", 80, 80, 0x08, 0, 1},
      {"only row 1 blank", 0, 5, 0x1F, 0, 2},
      {"both used: row 25 shows less", 80, 3, 0x1F, 0, 1},
      {"both used: row 1 shows less", 3, 80, 0x1F, 0, 2},
      {"the cursor on row 25 keeps it", 80, 3, 0x1F, 25, 2},
      {"the cursor on blank row 25 keeps it", 80, 0, 0x07, 25, 2},
      {"the cursor on row 1 keeps it", 3, 80, 0x1F, 1, 1},
  };
  for (const auto& c : cases) {
    TextConsole console;
    for (int column = 1; column <= c.row1Cells; ++column) console.Put(1, column, Cell{'T', 0x07});
    for (int column = 1; column <= 80; ++column) {
      const bool marked = column <= c.row25Cells;
      // A shadow darkens blank cells; anything else marked is a letter.
      const std::uint8_t glyph = marked && c.row25Attr != 0x08 ? 'x' : ' ';
      console.Put(25, column, Cell{glyph, marked ? c.row25Attr : std::uint8_t{0x07}});
    }
    if (c.cursorRow == 0) {
      console.SetCursorStyle({CursorShape::Hidden, 0, 0});
    } else {
      console.GotoXY(1, c.cursorRow);
    }
    EXPECT_EQ(FirstShownRow(console, 24), c.expectedFirstRow) << c.what;
    EXPECT_EQ(FirstShownRow(console, 25), 1) << c.what;
  }
}

TEST(RowShowsNothing, BlanksOnBlackShowNothingAnyBackgroundShows) {
  TextConsole console;
  console.SetCursorStyle({CursorShape::Hidden, 0, 0});
  EXPECT_TRUE(RowShowsNothing(console, 25));
  console.Put(25, 40, Cell{0xFF, 0x0F});
  console.Put(25, 41, Cell{0x00, 0x87});
  EXPECT_TRUE(RowShowsNothing(console, 25));
  console.Put(25, 42, Cell{' ', 0x10});
  EXPECT_FALSE(RowShowsNothing(console, 25));
}

}  // namespace
}  // namespace zorblin::platform
