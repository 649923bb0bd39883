// Every golden screen of the project (tests/golden/screens/, whatever program
// it belongs to) on terminals of 80 x 24 and 80 x 23: the rows left out
// there show only the background, so nothing a screen shows is lost, and the
// rows shown are the screen's own, in order.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/terminal/shown_rows.h"
#include "tests/support/golden_screen.h"

namespace zorblin::platform {
namespace {

// The screens that show something on row 25 (reviewed). A screen added to
// this list must still keep everything it shows on 23 rows.
const std::set<std::string> kScreensUsingRow25 = {};

// The EList viewer's tests draw it on a backdrop of dots (grey on blue) to
// tell its cells from the screen's; the program shows it on the shade.
TextConsole OnTheProgramsBackground(TextConsole console) {
  for (int row = 1; row <= TextConsole::kRows; ++row) {
    for (int column = 1; column <= TextConsole::kColumns; ++column) {
      if (console.At(row, column) == Cell{'.', 0x17}) console.Put(row, column, Cell{0xB1, 0x07});
    }
  }
  return console;
}

TEST(GoldenScreens, EveryScreenKeepsWhatItShowsOn80By24And80By23) {
  const auto files = testing::GoldenScreenFiles();
  ASSERT_FALSE(files.empty()) << "no golden screens found";
  std::set<std::string> usingRow25;
  for (const auto& file : files) {
    const std::string name = testing::GoldenScreenName(file);
    const auto read = testing::ReadGoldenScreen(file);
    ASSERT_TRUE(read.has_value()) << name << " is not a golden screen file";
    const std::optional<TextConsole> console = OnTheProgramsBackground(*read);
    if (!RowShowsNothing(*console, TextConsole::kRows)) usingRow25.insert(name);
    for (const int terminalRows : {24, 23}) {
      const std::vector<int> shown = ShownRows(*console, terminalRows);
      ASSERT_EQ(static_cast<int>(shown.size()), terminalRows) << name;
      EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << name;
      for (int row = 1; row <= TextConsole::kRows; ++row) {
        if (std::find(shown.begin(), shown.end(), row) != shown.end()) continue;
        EXPECT_TRUE(RowShowsOnlyBackground(*console, row))
            << name << ": row " << row << " shows more than the background but is left out on 80 x " << terminalRows;
      }
    }
  }
  std::cout << files.size() << " golden screens; using row 25:";
  for (const auto& name : usingRow25) std::cout << ' ' << name;
  std::cout << (usingRow25.empty() ? " none\n" : "\n");
  EXPECT_EQ(usingRow25, kScreensUsingRow25) << "the screens that use row 25 changed: review them on small terminals";
}

}  // namespace
}  // namespace zorblin::platform
