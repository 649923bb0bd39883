#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/fido/fido_address.h"

namespace zorblin {

// Texts are byte strings in code page 437, at most 255 characters. The
// functions that give a std::string_view give a part of the text they are
// given; the others return a new text.

// "zone:net/node.point", the point always written (1:234/5.0).
std::string AddressText(const FidoAddress& address);

// The text from its first character that is not a space (tabs stay).
constexpr std::string_view WithoutLeadingBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}
std::string TrimLeadingBlanks(std::string_view text);

// The text up to its last character that is not a space (tabs stay).
constexpr std::string_view WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The text without the spaces at either end.
constexpr std::string_view WithoutOuterBlanks(std::string_view text) {
  return WithoutTrailingBlanks(WithoutLeadingBlanks(text));
}

// The text up to its last character that is neither a space nor a tab (what
// tossers' configurations and robots' lists pad with).
constexpr std::string_view WithoutTrailingWhiteSpace(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The text without spaces and tabs at either end (a robot's answer lines).
constexpr std::string_view WithoutOuterWhiteSpace(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return WithoutTrailingWhiteSpace(text);
}

// Decimal, with "-" when negative.
std::string IntToText(std::int32_t value);

// A decimal number ("+" or "-" allowed, leading spaces skipped) or "$" and
// hexadecimal digits; 0 for anything else, trailing spaces and overflow
// included.
std::int32_t TextToInt(std::string_view text);

// "a" to "z" become capitals; every other byte stays.
constexpr char UpperCharacter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
std::string UpperText(std::string_view text);

// The path with "\" appended unless it is empty or already ends in "\".
std::string AddBackslash(std::string_view path);

// The first n characters of the text, filled with `fill` to exactly n.
std::string PadText(std::string_view text, char fill, std::size_t length);

// The text in lines of at most `width` characters, broken between words:
// at the last blank that lets a line fit, the blank itself dropped. A word
// longer than a line is broken where the line ends.
std::vector<std::string> WrapAtBlanks(std::string_view text, std::size_t width);

// True when `text` contains `part` (byte for byte).
inline bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// The first `length` characters (all of a shorter text).
inline std::string_view Cut(std::string_view text, std::size_t length) {
  return text.substr(0, length);
}

}  // namespace zorblin
