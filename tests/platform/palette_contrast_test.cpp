#include "platform/terminal/palette_contrast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/cell_style.h"

namespace zorblin::platform {
namespace {

const char* const kPcNames[16] = {"black",    "blue",       "green",      "cyan",     "red",          "magenta",
                                  "brown",    "light grey", "dark grey",  "light blue", "light green", "light cyan",
                                  "light red", "light magenta", "yellow", "white"};

std::string NameOfEntry(int entry) {
  for (int pc = 0; pc < 16; ++pc) {
    if (AnsiColourOfPc(pc) == entry) return kPcNames[pc];
  }
  return "?";
}

// Every pair of a PC foreground and background drawn in another colour.
std::vector<std::string> ChangedPairs(const Palette16& palette) {
  std::vector<std::string> changed;
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < 16; ++foreground) {
      const int entry = ReadableForeground(palette, foreground, background);
      if (entry == AnsiColourOfPc(foreground)) continue;
      changed.push_back(std::string(kPcNames[foreground]) + " on " + kPcNames[background] + ": " + NameOfEntry(entry));
    }
  }
  return changed;
}

TEST(PaletteContrast, RatiosAsTheWcagDefinesThem) {
  const Palette16 xterm = PaletteOf(KnownPalette::Xterm);
  const struct {
    Rgb a;
    Rgb b;
    double expected;
  } cases[] = {
      {{0, 0, 0}, {0xFF, 0xFF, 0xFF}, 21.0},
      {{0x80, 0x80, 0x80}, {0x80, 0x80, 0x80}, 1.0},
      // The echo tag of the information window, white on light grey, and
      // "Quitting Zorblin!", light green on light grey: on a VGA, in xterm.
      {VgaRgb(15), VgaRgb(7), 2.32},
      {xterm[15], xterm[7], 1.26},
      {VgaRgb(10), VgaRgb(7), 1.75},
      {xterm[10], xterm[7], 1.09},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(ContrastRatio(c.a, c.b), c.expected, 0.005);
    EXPECT_NEAR(ContrastRatio(c.b, c.a), c.expected, 0.005);
  }
}

TEST(PaletteContrast, TheLinuxConsoleShowsTheVgaColoursAndChangesNothing) {
  EXPECT_EQ(ChangedPairs(PaletteOf(KnownPalette::LinuxConsole)), std::vector<std::string>{});
  const Palette16 console = PaletteOf(KnownPalette::LinuxConsole);
  EXPECT_EQ(console[3].green, 0x55);  // brown, not dark yellow
}

TEST(PaletteContrast, XtermsDefaultsLoseSeventeenPairsToTheNearestColourThatReads) {
  const std::vector<std::string> expected = {
      "brown on green: red",           "brown on cyan: red",
      "light green on cyan: dark grey", "light blue on red: blue",
      "light red on red: brown",       "light red on magenta: brown",
      "light magenta on magenta: light grey",
      "green on brown: black",         "cyan on brown: dark grey",
      "light grey on brown: dark grey", "light green on brown: dark grey",
      "light cyan on brown: light blue", "brown on light grey: red",
      "light green on light grey: green", "light cyan on light grey: cyan",
      "yellow on light grey: dark grey", "white on light grey: dark grey",
  };
  EXPECT_EQ(ChangedPairs(PaletteOf(KnownPalette::Xterm)), expected);
}

TEST(PaletteContrast, PuttysDefaultsLoseNinePairs) {
  const std::vector<std::string> expected = {
      "brown on green: red",          "brown on cyan: red",
      "light blue on red: blue",      "green on brown: dark grey",
      "cyan on brown: dark grey",     "light grey on brown: dark grey",
      "light magenta on brown: magenta", "brown on light grey: red",
      "light green on light grey: dark grey",
  };
  EXPECT_EQ(ChangedPairs(PaletteOf(KnownPalette::Putty)), expected);
}

TEST(PaletteContrast, APairThatDoesNotReadOnAVgaEitherIsLeftAsTheScreenWantsIt) {
  // Black on black hides a cell on purpose; blue on blue is a shadow.
  const Palette16 xterm = PaletteOf(KnownPalette::Xterm);
  EXPECT_EQ(ReadableForeground(xterm, 0, 0), 0);
  EXPECT_EQ(ReadableForeground(xterm, 1, 1), 4);
  EXPECT_EQ(ReadableForeground(xterm, 15, 1), 15);
}

}  // namespace
}  // namespace zorblin::platform
