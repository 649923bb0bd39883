#pragma once

#include <array>
#include <cstdint>

#include "platform/terminal/terminal_colours.h"

namespace zorblin::platform {

// The colours a terminal shows for its palette entries 0..15, in ANSI order
// (red before blue).
using Palette16 = std::array<Rgb, 16>;

// Terminals whose palette is documented, for when they do not tell it.
enum class KnownPalette : std::uint8_t {
  Xterm,         // xterm's resources as shipped (red3, green3, ..., gray90 for 7)
  Putty,         // PuTTY's and pterm's default settings
  LinuxConsole,  // the Linux console's, which are the VGA's
};

Palette16 PaletteOf(KnownPalette terminal);

// The palette of a terminal that shows the VGA's colours: entry n is the PC
// colour whose ANSI number is n.
Palette16 VgaPalette();

// The WCAG contrast ratio of two colours, from 1 (the same) to 21 (black
// and white).
double ContrastRatio(Rgb a, Rgb b);

// Below this a text can hardly be read.
inline constexpr double kLeastReadableContrast = 1.5;

// The palette entry (ANSI order, 0..15) that a PC foreground 0..15 on a PC
// background 0..7 is drawn with on a terminal showing `palette`: its own
// entry where that reads, and also where the pair does not read on a VGA
// either (the screen wants it so); otherwise the entry nearest to the VGA
// colour that reads on the background. The background is never changed.
int ReadableForeground(const Palette16& palette, int pcForeground, int pcBackground);

// Where the terminal's palette is not known (it did not answer in time, or
// a multiplexer between did not pass the question on), a pair is drawn so
// that it reads on the default palettes of the terminals most often met,
// xterm's and PuTTY's: at least this well, or as well as it reads on a VGA
// where that is less (a shadow, dark grey on black).
inline constexpr double kFallbackContrast = 3.0;

// The contrast a PC pair is to reach where the palette is not known.
double FallbackContrastOf(int pcForeground, int pcBackground);

// The least contrast the palette entry `entry` has on the entry of a PC
// background 0..7 on xterm's and PuTTY's default palettes.
double LeastFallbackContrast(int entry, int pcBackground);

// The palette entry (ANSI order, 0..15) a PC foreground 0..15 on a PC
// background 0..7 is drawn with where the palette is not known: its own
// where it reaches FallbackContrastOf on both palettes; otherwise the entry
// nearest to the VGA colour that does (the best reading one where none
// does). The background is never changed.
int FallbackForeground(int pcForeground, int pcBackground);

}  // namespace zorblin::platform
