/*
 * Tests for turning a PC colour byte into what a terminal can show. The byte's low nibble is the
 * foreground, bits 4 to 6 the background and bit 7 blink. ColourModeOf picks a mode from the
 * terminal's colour and pair counts. ColourPairsOf lists the pairs that mode defines, and
 * LookOfAttribute picks one of them along with bold, blink and reverse flags. LineColourSequence
 * and CursorShapeSequence build escape strings for plain output.
 */
#include "platform/terminal/cell_style.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zorblin::platform {
namespace {

TEST(CellStyle, PcColoursMapToAnsiOrder) {
  // The table swaps bits 0 and 2 of the low three bits and keeps bit 3, so PC 1 gives 4, PC 4
  // gives 1, and PC 9 gives 12.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(AnsiColourOfPc(pc), expected[pc]) << "PC colour " << pc;
}

// From these cases, Sixteen needs at least 16 colours and 256 pairs. Sixteen colours with only 64
// pairs drop to EightWithBold. Thirty-two pairs, zero or negative counts all give Monochrome.
TEST(CellStyle, ColourModeFollowsColoursAndPairs) {
  const struct {
    int colours;
    int pairs;
    ColourMode expected;
  } cases[] = {
      {256, 65536, ColourMode::Sixteen},      {16, 256, ColourMode::Sixteen},
      {16, 64, ColourMode::EightWithBold},    {8, 64, ColourMode::EightWithBold},
      {8, 32, ColourMode::Monochrome},        {0, 0, ColourMode::Monochrome},
      {-1, -1, ColourMode::Monochrome},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ColourModeOf(c.colours, c.pairs), c.expected) << c.colours << " colours, " << c.pairs << " pairs";
  }
}

// Every colour byte is drawn with a pair that exists and shows the right
// colours, in each mode a terminal can put us in. The one exception: with
// only 64 pairs, magenta on magenta shows as light grey on magenta.
TEST(CellStyle, EveryColourByteGetsADefinedPairWithItsColours) {
  const struct {
    int colours;
    int pairs;
  } terminals[] = {{256, 65536}, {16, 256}, {8, 64}, {8, 256}};
  for (const auto& terminal : terminals) {
    const ColourMode mode = ColourModeOf(terminal.colours, terminal.pairs);
    const auto pairs = ColourPairsOf(mode, terminal.pairs);
    // Each pair number may appear only once in the list, or one definition would overwrite
    // another.
    for (const auto& pair : pairs) {
      EXPECT_EQ(std::count_if(pairs.begin(), pairs.end(), [&](const ColourPair& p) { return p.pair == pair.pair; }), 1)
          << "pair " << pair.pair << " defined twice";
    }
    // All 256 bytes are checked. In EightWithBold the foreground keeps only its low three bits,
    // and its high bit becomes bold instead.
    for (int attr = 0; attr < 256; ++attr) {
      const CellLook look = LookOfAttribute(static_cast<std::uint8_t>(attr), mode, terminal.pairs);
      const int foreground = attr & 0x0F;
      const int background = (attr >> 4) & 7;
      const bool eight = mode == ColourMode::EightWithBold;
      // The one exception, traced: byte 0x5D with 64 pairs has foreground 13, which masked gives
      // 5, and background 5, so the expected foreground is grey (AnsiColourOfPc(7)).
      const bool borrowed = eight && terminal.pairs == 64 && (foreground & 7) == 5 && background == 5;
      const int shownForeground = borrowed ? AnsiColourOfPc(7) : AnsiColourOfPc(eight ? foreground & 7 : foreground);
      SCOPED_TRACE(::testing::Message() << terminal.colours << "/" << terminal.pairs << " attr " << attr);
      // Pair 0 is never used in colour modes, and the pair number must stay below the terminal's
      // pair count.
      ASSERT_GT(look.pair, 0);
      ASSERT_LT(look.pair, terminal.pairs);
      const auto found = std::find_if(pairs.begin(), pairs.end(), [&](const ColourPair& p) { return p.pair == look.pair; });
      ASSERT_NE(found, pairs.end());
      EXPECT_EQ(found->foreground, shownForeground);
      EXPECT_EQ(found->background, AnsiColourOfPc(background));
      EXPECT_EQ(look.bold, eight && foreground >= 8);
      EXPECT_EQ(look.blink, (attr & 0x80) != 0);
      EXPECT_FALSE(look.reverse);
    }
  }
}

TEST(CellStyle, NamedColourBytes) {
  // In Sixteen mode, white on blue and grey on black each get their own pair, with no flags set.
  EXPECT_EQ(LookOfAttribute(0x1F, ColourMode::Sixteen, 65536), (CellLook{32, false, false, false}));
  EXPECT_EQ(LookOfAttribute(0x07, ColourMode::Sixteen, 65536), (CellLook{8, false, false, false}));
  // White on light grey: the last of the 64 pairs, in bold.
  EXPECT_EQ(LookOfAttribute(0x7F, ColourMode::EightWithBold, 64), (CellLook{63, true, false, false}));
  // The same byte lands on pair 63 with 64 pairs but on pair 64 with 256, so the numbering depends
  // on the pair count as well as the mode.
  EXPECT_EQ(LookOfAttribute(0x7F, ColourMode::EightWithBold, 256), (CellLook{64, true, false, false}));
  // Byte 0xCE has bit 7 set, so blink is true, and its foreground 14 is 8 or more, so bold is
  // true.
  EXPECT_EQ(LookOfAttribute(0xCE, ColourMode::EightWithBold, 256), (CellLook{39, true, true, false}));
  EXPECT_EQ(LookOfAttribute(0x55, ColourMode::EightWithBold, 64), LookOfAttribute(0x57, ColourMode::EightWithBold, 64));
}

// Monochrome always uses pair 0. Bold comes from a bright foreground and blink from bit 7. Grey
// background with black foreground (0x70) shows as reverse.
TEST(CellStyle, MonochromeUsesBoldReverseAndBlink) {
  EXPECT_EQ(LookOfAttribute(0x07, ColourMode::Monochrome, 0), (CellLook{0, false, false, false}));
  EXPECT_EQ(LookOfAttribute(0x0F, ColourMode::Monochrome, 0), (CellLook{0, true, false, false}));
  EXPECT_EQ(LookOfAttribute(0x70, ColourMode::Monochrome, 0), (CellLook{0, false, false, true}));
  EXPECT_EQ(LookOfAttribute(0x8F, ColourMode::Monochrome, 0), (CellLook{0, true, true, false}));
  EXPECT_TRUE(ColourPairsOf(ColourMode::Monochrome, 0).empty());
}

// Grey on black (0x07) is a bare reset. Otherwise a bright foreground uses codes 90 to 97 and a
// dark one 30 to 37, the background uses 40 to 47, and blink appends 5. For example, 0x1E gives
// foreground 14 as 93 and background 1 as 44.
TEST(CellStyle, LineColoursAreSgrSequences) {
  const struct {
    std::uint8_t attr;
    const char* expected;
  } cases[] = {
      {0x07, "\x1b[0m"},           {0x0F, "\x1b[0;97;40m"},      {0x1E, "\x1b[0;93;44m"},
      {0x8C, "\x1b[0;91;40;5m"},   {0x4F, "\x1b[0;97;41m"},      {0x02, "\x1b[0;32;40m"},
      {0x87, "\x1b[0;37;40;5m"},   {0x70, "\x1b[0;30;47m"},
  };
  for (const auto& c : cases) EXPECT_EQ(LineColourSequence(c.attr), c.expected) << int(c.attr);
}

// Xterm takes the "CSI n SP q" cursor style form; the Linux console takes "CSI ? n c".
TEST(CellStyle, CursorShapeSequences) {
  const struct {
    CursorShape shape;
    TerminalDialect dialect;
    const char* expected;
  } cases[] = {
      {CursorShape::Thin, TerminalDialect::Xterm, "\x1b[5 q"},
      {CursorShape::Underline, TerminalDialect::Xterm, "\x1b[3 q"},
      {CursorShape::Large, TerminalDialect::Xterm, "\x1b[1 q"},
      {CursorShape::Hidden, TerminalDialect::Xterm, "\x1b[0 q"},
      {CursorShape::Thin, TerminalDialect::LinuxConsole, "\x1b[?2c"},
      {CursorShape::Large, TerminalDialect::LinuxConsole, "\x1b[?6c"},
      {CursorShape::Hidden, TerminalDialect::LinuxConsole, "\x1b[?0c"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CursorShapeSequence(c.shape, c.dialect), c.expected) << static_cast<int>(c.shape);
  }
}

}  // namespace
}  // namespace zorblin::platform
