// Every golden screen of the project (tests/golden/screens/, whatever program
// it belongs to) on an 80 x 24 terminal: which screens put anything on row
// 25, and that the row left out there never shows anything.

#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <string>

#include "platform/terminal/shown_rows.h"
#include "tests/support/golden_screen.h"

namespace zorblin::platform {
namespace {

// The screens that show something on row 25, and so lose their first row on
// an 80 x 24 terminal (reviewed: nothing else is lost). A screen added to
// this list must keep its row 1 blank or show less there than on row 25.
const std::set<std::string> kScreensUsingRow25 = {};

TEST(GoldenScreens, EveryScreenKeepsWhatItShowsOnAn80By24Terminal) {
  const auto files = testing::GoldenScreenFiles();
  ASSERT_FALSE(files.empty()) << "no golden screens found";
  std::set<std::string> usingRow25;
  for (const auto& file : files) {
    const std::string name = testing::GoldenScreenName(file);
    const auto console = testing::ReadGoldenScreen(file);
    ASSERT_TRUE(console.has_value()) << name << " is not a golden screen file";
    if (!RowShowsNothing(*console, TextConsole::kRows)) usingRow25.insert(name);
    const int firstRow = FirstShownRow(*console, kFewestTerminalRows);
    const int leftOut = firstRow == 1 ? TextConsole::kRows : 1;
    EXPECT_TRUE(RowShowsNothing(*console, leftOut))
        << name << ": row " << leftOut << " shows something but is left out on an 80 x 24 terminal";
  }
  std::cout << files.size() << " golden screens; using row 25:";
  for (const auto& name : usingRow25) std::cout << ' ' << name;
  std::cout << (usingRow25.empty() ? " none\n" : "\n");
  EXPECT_EQ(usingRow25, kScreensUsingRow25) << "the screens that use row 25 changed: review them at 80 x 24";
}

}  // namespace
}  // namespace zorblin::platform
