#pragma once

#include <cstdint>

namespace zorblin::platform {

// One character cell of the PC text screen: a code page 437 byte and a colour
// byte (foreground + 16 * background, + 128 for blink). Text of a list in
// another charset brings characters code page 437 lacks (Cyrillic, most of
// Latin-1): such a cell holds the character as well, and its glyph is the
// '?' a code page 437 screen shows for it. The program's own glyphs, and all
// code page 437 text, keep `character` 0.
struct Cell {
  std::uint8_t glyph = ' ';
  std::uint8_t attr = 0x07;
  char32_t character = 0;

  friend bool operator==(const Cell&, const Cell&) = default;
};

// Screen coordinates count from 1, as the PC console does.
struct Rect {
  int left = 1;
  int top = 1;
  int right = 80;
  int bottom = 25;

  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

enum class CursorShape : std::uint8_t { Hidden, Thin, Underline, Large };

// The hardware cursor as the PC knew it: a shape made of scan lines.
struct CursorStyle {
  CursorShape shape = CursorShape::Underline;
  std::uint8_t firstScanLine = 6;
  std::uint8_t lastScanLine = 7;

  friend bool operator==(const CursorStyle&, const CursorStyle&) = default;
};

}  // namespace zorblin::platform
