/*
 * Checks how ColourDepthOf picks Direct, Palette256 or TerminalPalette from COLORTERM, the
 * ZORBLIN_COLORS choice, TERM, the terminal's colour count and whether it takes ANSI strings. It
 * then checks what TerminalColourOfPc gives for the sixteen PC colours at each depth. Both tests
 * run through a table, and a failing row prints its inputs.
 */
#include "platform/terminal/terminal_colours.h"

#include <gtest/gtest.h>

namespace zorblin::platform {
namespace {

TEST(ColourDepthOf, TheEnvironmentAndTheEntryDecideHowExactColoursAre) {
  // One row per environment. The three strings go to ColourDepthOf as one braced argument,
  // followed by the colour count and the ANSI flag. The rows show that truecolor or 24bit gives
  // Direct, that the choice "terminal" overrides it, and that "yes" counts as no direct-colour
  // claim.
  const struct {
    const char* colorterm;
    const char* choice;
    const char* term;
    int colours;
    bool ansi;
    ColourDepth expected;
  } cases[] = {
      {"truecolor", "", "xterm-256color", 256, true, ColourDepth::Direct},
      {"24bit", "", "xterm", 8, true, ColourDepth::Direct},
      {"truecolor", "", "tmux-256color", 256, true, ColourDepth::Direct},
      {"truecolor", "terminal", "xterm-256color", 256, true, ColourDepth::TerminalPalette},
      {"", "", "xterm-256color", 256, true, ColourDepth::Palette256},
      {"", "terminal", "xterm-256color", 256, true, ColourDepth::TerminalPalette},
      {"", "", "xterm-16color", 16, true, ColourDepth::TerminalPalette},
      {"", "", "xterm", 8, true, ColourDepth::TerminalPalette},
      {"yes", "", "xterm-256color", 256, true, ColourDepth::Palette256},
      // GNU screen inherits COLORTERM but draws no direct colours.
      {"truecolor", "", "screen.xterm-256color", 256, true, ColourDepth::Palette256},
      {"truecolor", "", "screen", 8, true, ColourDepth::TerminalPalette},
      // A terminal sent its own strings, or without colours, keeps its palette.
      {"truecolor", "", "xterm-256color", 256, false, ColourDepth::TerminalPalette},
      {"truecolor", "", "vt100", 0, true, ColourDepth::TerminalPalette},
  };
  for (const auto& c : cases) {
    // The message names the choice field ZORBLIN_COLORS, the variable it stands for in the
    // environment.
    EXPECT_EQ(ColourDepthOf({c.colorterm, c.choice, c.term}, c.colours, c.ansi), c.expected)
        << "COLORTERM=" << c.colorterm << " ZORBLIN_COLORS=" << c.choice << " TERM=" << c.term;
  }
}

TEST(TerminalColourOfPc, ThePcColoursAtEachDepth) {
  // The nearest cube or grey entry of each VGA colour, never 0..15.
  const int k256[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
  const int kAnsi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  // The two palette depths are read off the tables by PC index, so pc 1 expects 19 at Palette256
  // and 4 at TerminalPalette.
  for (int pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(TerminalColourOfPc(pc, ColourDepth::Palette256), k256[pc]) << pc;
    EXPECT_EQ(TerminalColourOfPc(pc, ColourDepth::TerminalPalette), kAnsi[pc]) << pc;
  }
  EXPECT_EQ(TerminalColourOfPc(1, ColourDepth::Direct), DirectColour(0, 0, 0xAA));
  // Pc 6 expects green 0x55 and not 0xAA like its red, so Direct does not simply scale the
  // colour's bits.
  EXPECT_EQ(TerminalColourOfPc(6, ColourDepth::Direct), DirectColour(0xAA, 0x55, 0));
  EXPECT_EQ(TerminalColourOfPc(9, ColourDepth::Direct), DirectColour(0x55, 0x55, 0xFF));
  EXPECT_EQ(TerminalColourOfPc(0, ColourDepth::Direct), DirectColour(0, 0, 0));
}

}  // namespace
}  // namespace zorblin::platform
