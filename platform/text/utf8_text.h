#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zorblin::platform {

// The character that stands where UTF-8 text is broken.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The character of UTF-8 `text` at `position`, which moves past it. A byte
// that does not begin a well-formed sequence (a stray continuation, a cut or
// overlong sequence, a surrogate, past U+10FFFF) is one replacement
// character, so every byte is passed over exactly once.
char32_t NextUtf8Character(std::string_view text, std::size_t& position);

// Whether `text` is well-formed UTF-8 holding at least one character beyond
// ASCII: what tells a UTF-8 list from an ASCII or single-byte one.
bool IsUtf8BeyondAscii(std::string_view text);

// The UTF-8 text with its characters counted (a column a character).
std::size_t Utf8Length(std::string_view text);

// The first `count` characters of UTF-8 text, never cutting one in half.
std::string_view Utf8Prefix(std::string_view text, std::size_t count);

// Whether a character takes exactly one column of a terminal: not a
// control, a combining mark, an invisible format character, nor one of the
// wide characters of East Asian scripts. Only these go into a screen cell.
bool TakesOneColumn(char32_t character);

}  // namespace zorblin::platform
