#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zorblin::platform {

// A colour as the terminal is told it: -1 for its own default, 0..255 for an
// entry of its palette, or red, green and blue with kDirectColour set.
using TerminalColour = std::int32_t;
inline constexpr TerminalColour kTerminalDefaultColour = -1;
inline constexpr TerminalColour kDirectColour = 0x1000000;

constexpr TerminalColour DirectColour(int red, int green, int blue) {
  return kDirectColour | (red << 16) | (green << 8) | blue;
}

// How the 16 PC colours reach the terminal. The first 16 palette entries
// are whatever the user's theme makes of them (light blue on blue can
// hardly be read in some), so where the terminal can be told exact colours
// it is told the VGA's.
enum class ColourDepth : std::uint8_t {
  // The terminal's own first 16 (or 8) palette entries.
  TerminalPalette,
  // The nearest entries of the 256-colour palette's colour cube and grey
  // ramp, which themes leave alone.
  Palette256,
  // Red, green and blue (COLORTERM says so, or the terminal kept one when
  // asked).
  Direct,
  // The first 16 palette entries, given the VGA's colours for the time of
  // the full screen (the terminal told them and took the new ones).
  VgaPalette,
};

// What the environment says about colours: COLORTERM, ZORBLIN_COLORS and
// TERM, empty when unset.
struct ColourEnvironment {
  std::string colorterm;
  std::string choice;
  std::string term;
};

// From the environment and what the terminfo entry reports. Only a terminal
// that takes ANSI colour sequences gets more than its palette;
// ZORBLIN_COLORS=terminal keeps the palette everywhere. GNU screen (a TERM
// of "screen...") draws no direct colours, though COLORTERM may have come
// into it from the terminal around it.
ColourDepth ColourDepthOf(const ColourEnvironment& environment, int terminfoColours, bool ansi);

// The red, green and blue of a PC colour 0..15 on a VGA.
struct Rgb {
  int red;
  int green;
  int blue;
};
Rgb VgaRgb(int pcColour);

// The terminal colour of a PC colour at `depth`; for TerminalPalette and
// VgaPalette its ANSI palette number (0..15).
TerminalColour TerminalColourOfPc(int pcColour, ColourDepth depth);

// The 256-colour palette entry (16..255) nearest to a colour.
int NearestOf256(Rgb colour);

}  // namespace zorblin::platform
