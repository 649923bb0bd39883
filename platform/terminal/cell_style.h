#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/console/cell.h"
#include "platform/tty/terminal_dialect.h"

namespace zorblin::platform {

// How a PC colour byte is shown on a terminal, given the colours and colour
// pairs its terminfo entry reports.
enum class ColourMode : std::uint8_t {
  // 16 colours and at least 129 pairs: pair 1 + bg * 16 + fg, exact colours.
  Sixteen,
  // 8 colours (plain xterm, screen, linux): a bright foreground is the base
  // colour in bold. With only 64 pairs (pair 0 is the terminal's own
  // colours), magenta on magenta, the one combination no screen of ours
  // uses, borrows the pair of light grey on magenta.
  EightWithBold,
  // No colours: bold for bright, reverse video for a coloured background.
  Monochrome,
};

ColourMode ColourModeOf(int colours, int pairs);

// The terminal's colour number of a PC colour 0..15: PC order is blue-first,
// ANSI order red-first; bright colours are 8 higher in both.
int AnsiColourOfPc(int pcColour);

// What one cell is drawn with.
struct CellLook {
  short pair = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  friend bool operator==(const CellLook&, const CellLook&) = default;
};

CellLook LookOfAttribute(std::uint8_t attr, ColourMode mode, int pairs);

struct ColourPair {
  short pair;
  short foreground;
  short background;
  friend bool operator==(const ColourPair&, const ColourPair&) = default;
};

// The pairs LookOfAttribute uses, to be defined at start-up.
std::vector<ColourPair> ColourPairsOf(ColourMode mode, int pairs);

// SGR sequence that shows a colour byte in line output; light grey on black
// is the terminal's own default colours.
std::string LineColourSequence(std::uint8_t attr);

// The control sequence that gives the terminal's cursor a shape: DECSCUSR
// (thin = bar, underline, large = block) or the Linux console's own form.
// Hidden gives the reset sequence, which hands the user's cursor back.
std::string CursorShapeSequence(CursorShape shape, TerminalDialect dialect);

}  // namespace zorblin::platform
