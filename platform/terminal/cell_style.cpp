/*
 * Maps a PC attribute byte (foreground in bits 0..3, background in bits 4..6, blink in bit 7) onto
 * what a terminal can show: a colour pair with bold, blink and reverse flags, the pair definitions
 * to register, an SGR sequence for line output, and a cursor-shape sequence. LookOfAttribute and
 * ColourPairsOf must be given the same mode and pair count, since both number pairs through
 * EightColourPair.
 */
#include "platform/terminal/cell_style.h"

#include <array>

namespace zorblin::platform {

namespace {

constexpr std::array<int, 8> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};
// Pair 0 is left alone, plus 8 backgrounds times 16 foregrounds: the highest pair used is 1 + 7 *
// 16 + 15 = 128.
constexpr int kSixteenColourPairs = 1 + 8 * 16;
constexpr int kEightColourCombinations = 8 * 8;

constexpr int kBlinkBit = 0x80;
constexpr std::uint8_t kDefaultLineAttr = 0x07;

int Foreground(std::uint8_t attr) { return attr & 0x0F; }

// 8-colour combinations are background * 8 + foreground.
constexpr int kMagentaOnMagenta = 5 * 8 + 5;
constexpr int kLightGreyOnMagenta = 5 * 8 + 7;

bool BorrowsPair(int combination, int pairs) {
  return pairs <= kEightColourCombinations && combination == kMagentaOnMagenta;
}

// Above 64 pairs, combinations 0..63 take pairs 1..64. With exactly 64, pairs stop at 63:
// combinations below 45 shift up by one (44 takes 45), those from 46 keep their own number, and 45
// borrows 47.
int EightColourPair(int combination, int pairs) {
  if (pairs > kEightColourCombinations) return combination + 1;
  if (BorrowsPair(combination, pairs)) combination = kLightGreyOnMagenta;
  return combination < kMagentaOnMagenta ? combination + 1 : combination;
}
int Background(std::uint8_t attr) { return (attr >> 4) & 0x07; }

}  // namespace

ColourMode ColourModeOf(int colours, int pairs) {
  if (colours >= 16 && pairs >= kSixteenColourPairs) return ColourMode::Sixteen;
  if (colours >= 8 && pairs >= kEightColourCombinations) return ColourMode::EightWithBold;
  return ColourMode::Monochrome;
}

int AnsiColourOfPc(int pcColour) {
  // The low three bits index the table and bit 3 is kept as brightness: PC 9 gives 4 + 8 = 12.
  return kAnsiOfPc[static_cast<std::size_t>(pcColour & 7)] + (pcColour & 8);
}

CellLook LookOfAttribute(std::uint8_t attr, ColourMode mode, int pairs) {
  CellLook look;
  look.blink = (attr & kBlinkBit) != 0;
  const int foreground = Foreground(attr);
  const int background = Background(attr);
  switch (mode) {
    case ColourMode::Sixteen:
      look.pair = static_cast<short>(1 + background * 16 + foreground);
      break;
    case ColourMode::EightWithBold: {
      look.pair = static_cast<short>(EightColourPair(background * 8 + (foreground & 7), pairs));
      // Only the base colour has a pair; brightness becomes bold, so PC 14 on 1 uses the pair of
      // combination 1 * 8 + 6.
      look.bold = foreground >= 8;
      break;
    }
    case ColourMode::Monochrome:
      look.bold = foreground >= 8;
      // Any background other than black, whatever its colour, shows as reverse video.
      look.reverse = background != 0;
      break;
  }
  return look;
}

std::vector<ColourPair> ColourPairsOf(ColourMode mode, int pairs) {
  std::vector<ColourPair> result;
  if (mode == ColourMode::Sixteen) {
    for (int background = 0; background < 8; ++background) {
      for (int foreground = 0; foreground < 16; ++foreground) {
        result.push_back({static_cast<short>(1 + background * 16 + foreground),
                          static_cast<short>(AnsiColourOfPc(foreground)),
                          static_cast<short>(AnsiColourOfPc(background))});
      }
    }
  } else if (mode == ColourMode::EightWithBold) {
    for (int combination = 0; combination < kEightColourCombinations; ++combination) {
      // Combination 45 is skipped so that pair 47 is defined once; the list holds 63 entries here
      // and 64 when pairs exceed 64.
      if (BorrowsPair(combination, pairs)) continue;
      result.push_back({static_cast<short>(EightColourPair(combination, pairs)),
                        static_cast<short>(AnsiColourOfPc(combination % 8)),
                        static_cast<short>(AnsiColourOfPc(combination / 8))});
    }
  }
  return result;
}

std::string LineColourSequence(std::uint8_t attr) {
  // Only plain 0x07 resets to the terminal's defaults. For 0x1E, foreground 14 maps to 11 and
  // gives code 93, and background 1 maps to 4, giving "\x1b[0;93;44m".
  if ((attr & 0x7F) == kDefaultLineAttr && (attr & kBlinkBit) == 0) return "\x1b[0m";
  const int foreground = AnsiColourOfPc(Foreground(attr));
  const int foregroundCode = foreground >= 8 ? 90 + foreground - 8 : 30 + foreground;
  std::string sequence = "\x1b[0;" + std::to_string(foregroundCode) + ";" +
                         std::to_string(40 + AnsiColourOfPc(Background(attr)));
  if ((attr & kBlinkBit) != 0) sequence += ";5";
  return sequence + "m";
}

std::string CursorShapeSequence(CursorShape shape, TerminalDialect dialect) {
  // Each shape returns inside this switch; only a value outside the enum falls through to the
  // DECSCUSR forms.
  if (dialect == TerminalDialect::LinuxConsole) {
    // The console has underline and block sizes, but no bar.
    switch (shape) {
      case CursorShape::Thin:
      case CursorShape::Underline: return "\x1b[?2c";
      case CursorShape::Large: return "\x1b[?6c";
      case CursorShape::Hidden: return "\x1b[?0c";
    }
  }
  switch (shape) {
    case CursorShape::Thin: return "\x1b[5 q";
    case CursorShape::Underline: return "\x1b[3 q";
    case CursorShape::Large: return "\x1b[1 q";
    case CursorShape::Hidden: return "\x1b[0 q";
  }
  // An unknown shape yields an empty sequence.
  return {};
}

}  // namespace zorblin::platform
