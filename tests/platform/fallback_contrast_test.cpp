// The colours drawn where the terminal's palette is not known, measured on
// the windows a sysop reads most: every pair of foreground and background
// that holds text in them.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/terminal/cell_style.h"
#include "platform/terminal/palette_contrast.h"
#include "tests/support/golden_screen.h"

namespace zorblin::platform {
namespace {

bool HoldsText(const Cell& cell) { return cell.glyph != ' ' && cell.glyph != 0x00 && cell.glyph != 0xFF; }

// The text pairs of a golden screen (foreground, background), each with a
// piece of the text it is found in.
std::map<std::pair<int, int>, std::string> TextPairsOf(const std::string& name) {
  const std::filesystem::path file =
      std::filesystem::path(ZORBLIN_SOURCE_DIR) / "tests/golden/screens" / (name + ".screen");
  const auto console = testing::ReadGoldenScreen(file);
  EXPECT_TRUE(console) << name;
  std::map<std::pair<int, int>, std::string> pairs;
  if (!console) return pairs;
  for (int row = 1; row <= TextConsole::kRows; ++row) {
    for (int column = 1; column <= TextConsole::kColumns; ++column) {
      const Cell cell = console->At(row, column);
      if (!HoldsText(cell)) continue;
      std::string& sample = pairs[{cell.attr & 0x0F, (cell.attr >> 4) & 0x07}];
      if (sample.size() < 12 && cell.glyph < 0x80) sample += static_cast<char>(cell.glyph);
    }
  }
  return pairs;
}

TEST(FallbackContrast, EveryTextPairOfTheListHelpInformationAndQuittingWindowsReads) {
  const char* const screens[] = {
      "browser/echo_list",       "browser/list_help",          "browser/tagged_help",
      "browser/tagged_window",   "browser/fidonet_na_information", "browser/summary_information",
      "browser/areafix_question",  // "Quitting Zorblin!" under the question
  };
  std::set<std::pair<int, int>> checked;
  for (const char* screen : screens) {
    for (const auto& [pair, sample] : TextPairsOf(screen)) {
      const auto [foreground, background] = pair;
      checked.insert(pair);
      const int entry = FallbackForeground(foreground, background);
      const double wanted = FallbackContrastOf(foreground, background);
      const double reads = LeastFallbackContrast(entry, background);
      char line[160];
      std::snprintf(line, sizeof line, "%s: \"%s\" (%d on %d) drawn as entry %d reads %.2f, wanted %.2f", screen,
                    sample.c_str(), foreground, background, entry, reads, wanted);
      EXPECT_GE(reads + 1e-9, wanted) << line;
      // A pair that reads already keeps its colour.
      if (LeastFallbackContrast(AnsiColourOfPc(foreground), background) >= wanted) {
        EXPECT_EQ(entry, AnsiColourOfPc(foreground)) << line;
      }
    }
  }
  // "Quitting Zorblin!" is among the pairs checked.
  EXPECT_TRUE(checked.contains({10, 7})) << "light green on light grey (\"Quitting Zorblin!\")";
  EXPECT_GE(checked.size(), 8u);
}

// The pairs that read worst on xterm's own palette: each now reads.
TEST(FallbackContrast, ThePairsFoundUnreadableReadOnBothPalettes) {
  const struct {
    const char* what;
    int foreground;
    int background;
  } pairs[] = {
      {"\"Quitting Zorblin!\": light green on light grey, 1.09:1", 10, 7},
      {"the information window's tag: white on light grey, 1.26:1", 15, 7},
      {"light blue on blue, 1.98:1", 9, 1},
      {"white on cyan, 1.98:1", 15, 3},
  };
  for (const auto& p : pairs) {
    const int entry = FallbackForeground(p.foreground, p.background);
    EXPECT_GE(LeastFallbackContrast(entry, p.background) + 1e-9, FallbackContrastOf(p.foreground, p.background))
        << p.what;
    EXPECT_LT(LeastFallbackContrast(AnsiColourOfPc(p.foreground), p.background), kFallbackContrast)
        << p.what << " read before";
  }
}

}  // namespace
}  // namespace zorblin::platform
