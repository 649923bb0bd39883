#include "platform/terminal/shown_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/console/text_console.h"

namespace zorblin::platform {
namespace {

// The screen rows a terminal of `terminalRows` leaves out.
std::vector<int> LeftOut(const TextConsole& console, int terminalRows) {
  const std::vector<int> shown = ShownRows(console, terminalRows);
  std::vector<int> left;
  for (int row = 1; row <= 25; ++row) {
    if (std::find(shown.begin(), shown.end(), row) == shown.end()) left.push_back(row);
  }
  return left;
}

void FillRow(TextConsole& console, int row, Cell cell, int columns = 80) {
  for (int column = 1; column <= columns; ++column) console.Put(row, column, cell);
}

// A screen as the programs draw it: the shade pattern on rows 1-24 and row
// 25 blank; `rows` given something else.
struct RowsCase {
  const char* what;
  std::vector<int> textRows;    // rows that hold text
  std::vector<int> blankRows;   // rows blanked on black
  std::vector<int> shadowRows;  // shade darkened by a shadow
  int cursorRow;                // 0: hidden
  std::vector<int> leftOutAt24;
  std::vector<int> leftOutAt23;
};

TEST(ShownRows, BackgroundRowsGoFirstFromTheEdgesInwardNeverTheCursorsRow) {
  const RowsCase cases[] = {
      {"the list: title, window, status line", {1, 3, 4, 20, 24}, {}, {}, 0, {25}, {25, 2}},
      {"nearer the bottom edge than the top", {1, 2, 3, 24}, {}, {}, 0, {25}, {25, 23}},
      {"a shadow over the shade is background", {1, 2, 3, 24}, {}, {23}, 0, {25}, {25, 23}},
      {"blank before shade at the same distance", {1, 3, 4, 20, 21, 22, 23}, {2}, {}, 0, {25}, {25, 2}},
      {"the cursor keeps its row", {1, 3, 24}, {}, {}, 2, {25}, {25, 23}},
      {"the cursor on blank row 25", {1, 3, 24}, {}, {}, 25, {2}, {2, 23}},
      {"a full screen: the rows that show least",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24},
       {22}, {}, 0, {25}, {25, 22}},
  };
  for (const auto& c : cases) {
    TextConsole console;
    for (int row = 1; row <= 24; ++row) FillRow(console, row, Cell{0xB1, 0x07});
    for (const int row : c.blankRows) FillRow(console, row, Cell{' ', 0x07});
    for (const int row : c.textRows) FillRow(console, row, Cell{'T', 0x1F}, row == 22 ? 3 : 80);
    for (const int row : c.shadowRows) FillRow(console, row, Cell{0xB1, 0x08});
    if (c.cursorRow == 0) {
      console.SetCursorStyle({CursorShape::Hidden, 0, 0});
    } else {
      console.GotoXY(1, c.cursorRow);
    }
    EXPECT_EQ(LeftOut(console, 25), std::vector<int>{}) << c.what;
    EXPECT_EQ(LeftOut(console, 30), std::vector<int>{}) << c.what;
    auto sorted = [](std::vector<int> rows) {
      std::sort(rows.begin(), rows.end());
      return rows;
    };
    EXPECT_EQ(LeftOut(console, 24), sorted(c.leftOutAt24)) << c.what;
    EXPECT_EQ(LeftOut(console, 23), sorted(c.leftOutAt23)) << c.what;
  }
}

TEST(ShownRows, RowsShowingOnlyBackground) {
  TextConsole console;
  console.SetCursorStyle({CursorShape::Hidden, 0, 0});
  EXPECT_TRUE(RowShowsNothing(console, 25));
  console.Put(25, 40, Cell{0xFF, 0x0F});
  console.Put(25, 41, Cell{0x00, 0x87});
  EXPECT_TRUE(RowShowsNothing(console, 25));
  console.Put(25, 43, Cell{0xB1, 0x08});
  EXPECT_FALSE(RowShowsNothing(console, 25));
  EXPECT_TRUE(RowShowsOnlyBackground(console, 25));
  // The shade in another colour is a window's own, as is any coloured blank.
  console.Put(24, 1, Cell{0xB1, 0x17});
  EXPECT_FALSE(RowShowsOnlyBackground(console, 24));
  console.Put(25, 42, Cell{' ', 0x10});
  EXPECT_FALSE(RowShowsNothing(console, 25));
  EXPECT_FALSE(RowShowsOnlyBackground(console, 25));
  console.SetCursorStyle({CursorShape::Underline, 0, 0});
  console.GotoXY(1, 3);
  EXPECT_FALSE(RowShowsOnlyBackground(console, 3));
}

}  // namespace
}  // namespace zorblin::platform
