/*
 * Picks the palette entry a PC foreground is drawn with, so that text stays readable on terminals
 * whose palette differs from the VGA's. Colours are compared by WCAG contrast, built from
 * luminance over sRGB-linearised channels that are worked out once into a table.
 * ReadableForeground checks against one given palette. FallbackForeground checks against both
 * xterm's and PuTTY's defaults and goes by the worse of the two. Both keep the colour's own entry
 * where it already reads, and otherwise take the reading entry nearest, by squared RGB distance,
 * to the VGA colour.
 */
#include "platform/terminal/palette_contrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "platform/terminal/cell_style.h"

namespace zorblin::platform {

namespace {

// Indexed in ANSI order, like every Palette16; ReadableForeground and FallbackForeground look
// entries up by ANSI number, never by PC number.
constexpr Palette16 kXterm = {{
    {0x00, 0x00, 0x00}, {0xCD, 0x00, 0x00}, {0x00, 0xCD, 0x00}, {0xCD, 0xCD, 0x00},
    {0x00, 0x00, 0xEE}, {0xCD, 0x00, 0xCD}, {0x00, 0xCD, 0xCD}, {0xE5, 0xE5, 0xE5},
    {0x7F, 0x7F, 0x7F}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
    {0x5C, 0x5C, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
}};

constexpr Palette16 kPutty = {{
    {0x00, 0x00, 0x00}, {0xBB, 0x00, 0x00}, {0x00, 0xBB, 0x00}, {0xBB, 0xBB, 0x00},
    {0x00, 0x00, 0xBB}, {0xBB, 0x00, 0xBB}, {0x00, 0xBB, 0xBB}, {0xBB, 0xBB, 0xBB},
    {0x55, 0x55, 0x55}, {0xFF, 0x55, 0x55}, {0x55, 0xFF, 0x55}, {0xFF, 0xFF, 0x55},
    {0x55, 0x55, 0xFF}, {0xFF, 0x55, 0xFF}, {0x55, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
}};

// The light of every channel value, worked out once: a screen's 256 looks
// ask for thousands of contrasts as it starts, each a power per channel.
const std::array<double, 256>& LinearChannels() {
  // A function-local static is built on first use, and C++ makes that initialisation happen once
  // even across threads.
  static const std::array<double, 256> linear = [] {
    std::array<double, 256> values{};
    for (std::size_t channel = 0; channel < values.size(); ++channel) {
      const double value = static_cast<double>(channel) / 255.0;
      // The sRGB transfer curve; for example channel 0xAA (170) is 0.667, and ((0.667 + 0.055) /
      // 1.055)^2.4 gives about 0.402.
      values[channel] = value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    }
    return values;
  }();
  return linear;
}

// The clamp keeps an out-of-range channel inside the 256-entry table.
double Linear(int channel) { return LinearChannels()[static_cast<std::size_t>(std::clamp(channel, 0, 255))]; }

// The weights add up to 1, so white gives 1.0, black 0, and a grey its one linear value.
double Luminance(Rgb colour) {
  return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) + 0.0722 * Linear(colour.blue);
}

// Squared distance, with no square root, because it is only ever compared; at most 3 * 255^2 =
// 195075, which fits an int.
int Distance(Rgb a, Rgb b) {
  const int red = a.red - b.red;
  const int green = a.green - b.green;
  const int blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

}  // namespace

// LinuxConsole, and any value outside the listed cases, falls through to the VGA palette.
Palette16 PaletteOf(KnownPalette terminal) {
  switch (terminal) {
    case KnownPalette::Xterm: return kXterm;
    case KnownPalette::Putty: return kPutty;
    case KnownPalette::LinuxConsole: break;
  }
  return VgaPalette();
}

Palette16 VgaPalette() {
  Palette16 palette{};
  // PC and ANSI orders differ (blue and red swap places), so each VGA colour is stored at its ANSI
  // number.
  for (int pc = 0; pc < 16; ++pc) palette[static_cast<std::size_t>(AnsiColourOfPc(pc))] = VgaRgb(pc);
  return palette;
}

double ContrastRatio(Rgb a, Rgb b) {
  const double first = Luminance(a);
  const double second = Luminance(b);
  // The +0.05 keeps the ratio finite for black: black against white is 1.05 / 0.05 = 21.
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

int ReadableForeground(const Palette16& palette, int pcForeground, int pcBackground) {
  const int own = AnsiColourOfPc(pcForeground);
  const Rgb background = palette[static_cast<std::size_t>(AnsiColourOfPc(pcBackground))];
  const Rgb meant = VgaRgb(pcForeground);
  if (ContrastRatio(palette[static_cast<std::size_t>(own)], background) >= kLeastReadableContrast) return own;
  // Where even the VGA shows the pair below the threshold, the dimness is taken as meant and the
  // own entry is kept (for example black on black, ratio 1).
  if (ContrastRatio(meant, VgaRgb(pcBackground)) < kLeastReadableContrast) return own;
  int best = own;
  // -1 stands for no reading entry found yet; if none reads, best stays the own entry.
  int bestDistance = -1;
  for (int entry = 0; entry < 16; ++entry) {
    const Rgb shown = palette[static_cast<std::size_t>(entry)];
    if (ContrastRatio(shown, background) < kLeastReadableContrast) continue;
    const int distance = Distance(shown, meant);
    // The strict < keeps the lowest-numbered entry on a tie.
    if (bestDistance < 0 || distance < bestDistance) {
      best = entry;
      bestDistance = distance;
    }
  }
  return best;
}

double FallbackContrastOf(int pcForeground, int pcBackground) {
  // The cap is 3.0, or less where the VGA itself shows less: dark grey (0x55 grey, luminance about
  // 0.091) on black gives (0.141 / 0.05) about 2.82, which becomes the target.
  return std::min(kFallbackContrast, ContrastRatio(VgaRgb(pcForeground), VgaRgb(pcBackground)));
}

double LeastFallbackContrast(int entry, int pcBackground) {
  const auto background = static_cast<std::size_t>(AnsiColourOfPc(pcBackground));
  const auto shown = static_cast<std::size_t>(entry);
  // Takes the worse of the two palettes, so the chosen entry reads on both.
  return std::min(ContrastRatio(kXterm[shown], kXterm[background]), ContrastRatio(kPutty[shown], kPutty[background]));
}

int FallbackForeground(int pcForeground, int pcBackground) {
  const int own = AnsiColourOfPc(pcForeground);
  const double wanted = FallbackContrastOf(pcForeground, pcBackground);
  if (LeastFallbackContrast(own, pcBackground) >= wanted) return own;
  const Rgb meant = VgaRgb(pcForeground);
  int best = own;
  int bestDistance = -1;
  // Tracks the entry with the highest worst-case contrast whether or not it reaches the target; it
  // is the answer when no entry does.
  int bestReading = own;
  for (int entry = 0; entry < 16; ++entry) {
    const double reads = LeastFallbackContrast(entry, pcBackground);
    // The strict > keeps the earliest entry among equal readings.
    if (reads > LeastFallbackContrast(bestReading, pcBackground)) bestReading = entry;
    if (reads < wanted) continue;
    // Nearest to the colour meant as both terminals show the entry.
    const auto shown = static_cast<std::size_t>(entry);
    // Summing the distance over both palettes favours an entry that looks close to the meant
    // colour on both terminals, not only on one.
    const int distance = Distance(kXterm[shown], meant) + Distance(kPutty[shown], meant);
    if (bestDistance < 0 || distance < bestDistance) {
      best = entry;
      bestDistance = distance;
    }
  }
  // bestDistance still -1 means no entry reached the target.
  return bestDistance < 0 ? bestReading : best;
}

}  // namespace zorblin::platform
