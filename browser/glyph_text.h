#pragma once

#include <string_view>

namespace zorblin {

namespace platform {
class TextConsole;
}

// Writes text read from a file at the cursor like ordinary console output
// (wrapping at the window's edge, scrolling at its bottom), but every byte
// is a glyph: a damaged record's CR, LF, BS or BEL shows as its code page
// 437 picture instead of moving the cursor or ringing the bell.
void WriteGlyphs(platform::TextConsole& console, std::string_view text);

// Text in its carried form (carried_text.h) written the same way: code page
// 437 bytes as WriteGlyphs writes them, UTF-8 a character a cell.
void WriteCarriedText(platform::TextConsole& console, std::string_view text);

// The same at a window position, cut at the window's edge (WriteAt).
void WriteCarriedTextAt(platform::TextConsole& console, int x, int y, std::string_view text);

}  // namespace zorblin
