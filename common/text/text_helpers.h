#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/fido/fido_address.h"

namespace zorblin {

// Texts are byte strings in code page 437, at most 255 characters; every
// function returns a new text.

// "zone:net/node.point", the point always written (1:234/5.0).
std::string AddressText(const FidoAddress& address);

// The text from its first character that is not a space (tabs stay).
std::string TrimLeadingBlanks(std::string_view text);

// Decimal, with "-" when negative.
std::string IntToText(std::int32_t value);

// A decimal number ("+" or "-" allowed, leading spaces skipped) or "$" and
// hexadecimal digits; 0 for anything else, trailing spaces and overflow
// included.
std::int32_t TextToInt(std::string_view text);

// "a" to "z" become capitals; every other byte stays.
std::string UpperText(std::string_view text);

// The path with "\" appended unless it is empty or already ends in "\".
std::string AddBackslash(std::string_view path);

// The first n characters of the text, filled with `fill` to exactly n.
std::string PadText(std::string_view text, char fill, std::size_t length);

// True when `text` contains `part` (byte for byte).
inline bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// The first `length` characters (all of a shorter text).
inline std::string_view Cut(std::string_view text, std::size_t length) {
  return text.substr(0, length);
}

}  // namespace zorblin
