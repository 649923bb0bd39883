/*
 * Maps PC colours to what a terminal is sent: its own palette entry, the nearest of xterm's 256
 * colours, or direct RGB. ColourDepthOf picks the depth from the environment and terminfo's colour
 * count. TerminalColourOfPc then converts through the VGA's RGB values for the deeper modes.
 */
#include "platform/terminal/terminal_colours.h"

#include "platform/terminal/cell_style.h"

namespace zorblin::platform {

namespace {

// The VGA's text-mode palette: two thirds for the dark colours, a third
// added for the bright ones, and brown's green halved.
constexpr std::array<Rgb, 16> kVga = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

// The levels of each primary in xterm's 6 x 6 x 6 colour cube (entries
// 16..231), and its grey ramp (232..255: 8, 18, ..., 238).
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};
// Palette index of the first cube colour; each red level adds 36, each green 6, each blue 1.
constexpr int kCubeStart = 16;
constexpr int kGreyStart = 232;
constexpr int kGreySteps = 24;

int Distance(Rgb a, Rgb b) {
  const int red = a.red - b.red;
  const int green = a.green - b.green;
  const int blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

// Nearest by squared gap, with the lower level kept on a tie: 170 goes to 175 (index 3), and 85 to
// 95 (index 1, a gap of 10 against 85).
int NearestLevel(int value) {
  int best = 0;
  for (int i = 1; i < static_cast<int>(kCubeLevels.size()); ++i) {
    const int gap = value - kCubeLevels[static_cast<std::size_t>(i)];
    const int bestGap = value - kCubeLevels[static_cast<std::size_t>(best)];
    if (gap * gap < bestGap * bestGap) best = i;
  }
  return best;
}

}  // namespace

ColourDepth ColourDepthOf(const ColourEnvironment& environment, int terminfoColours, bool ansi) {
  // The terminal's own palette is used where "terminal" is chosen, where the terminal is not ANSI,
  // or where terminfo lists fewer than 8 colours.
  if (environment.choice == "terminal" || !ansi || terminfoColours < 8) return ColourDepth::TerminalPalette;
  const bool direct = environment.colorterm == "truecolor" || environment.colorterm == "24bit";
  // A TERM starting with "screen" never gets direct colour, even with a truecolor COLORTERM.
  if (direct && !environment.term.starts_with("screen")) return ColourDepth::Direct;
  if (terminfoColours >= 256) return ColourDepth::Palette256;
  return ColourDepth::TerminalPalette;
}

// The & 15 wraps any value into the 16 entries.
Rgb VgaRgb(int pcColour) { return kVga[static_cast<std::size_t>(pcColour & 15)]; }

int NearestOf256(Rgb colour) {
  const int red = NearestLevel(colour.red);
  const int green = NearestLevel(colour.green);
  const int blue = NearestLevel(colour.blue);
  const Rgb cube{kCubeLevels[static_cast<std::size_t>(red)], kCubeLevels[static_cast<std::size_t>(green)],
                 kCubeLevels[static_cast<std::size_t>(blue)]};
  // VGA brown (0xAA, 0x55, 0x00) gives levels 3, 1, 0, so entry 16 + 108 + 6 + 0 = 130, at a
  // distance of 25 + 100 = 125 from cube colour (175, 95, 0).
  int best = kCubeStart + red * 36 + green * 6 + blue;
  int bestDistance = Distance(colour, cube);
  for (int step = 0; step < kGreySteps; ++step) {
    // The greys run from 8 to 238 in steps of 10.
    const int level = 8 + 10 * step;
    const int distance = Distance(colour, Rgb{level, level, level});
    // The strict < keeps the cube colour on a tie with a grey.
    if (distance < bestDistance) {
      best = kGreyStart + step;
      bestDistance = distance;
    }
  }
  return best;
}

TerminalColour TerminalColourOfPc(int pcColour, ColourDepth depth) {
  switch (depth) {
    case ColourDepth::TerminalPalette:
    // VgaPalette sends the same ANSI number as TerminalPalette.
    case ColourDepth::VgaPalette: return AnsiColourOfPc(pcColour);
    case ColourDepth::Palette256: return NearestOf256(VgaRgb(pcColour));
    case ColourDepth::Direct: {
      const Rgb rgb = VgaRgb(pcColour);
      return DirectColour(rgb.red, rgb.green, rgb.blue);
    }
  }
  // Reached only for a depth outside the listed cases.
  return AnsiColourOfPc(pcColour);
}

}  // namespace zorblin::platform
