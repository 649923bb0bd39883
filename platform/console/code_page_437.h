#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorblin::platform {

// Code page 437 is the one character set of the programs: screen cells, files
// and typed text are its bytes. These functions are the only bridge to
// Unicode; the reverse direction is built from the same 256-entry table.

// The Unicode character that shows a code page 437 byte. Byte 0 maps to U+0000
// (shown as a blank).
char32_t Cp437ToUnicode(std::uint8_t byte);

// The code page 437 byte of a Unicode character, if the code page has it.
std::optional<std::uint8_t> UnicodeToCp437(char32_t character);

// Appends the UTF-8 form of a Unicode character.
void AppendUtf8(std::string& out, char32_t character);

// Unicode characters as UTF-8 text.
std::string Utf8Of(std::u32string_view characters);

// Code page 437 bytes as UTF-8 text.
std::string Cp437ToUtf8(std::string_view bytes);

}  // namespace zorblin::platform
