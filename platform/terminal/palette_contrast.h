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

}  // namespace zorblin::platform
