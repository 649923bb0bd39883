#pragma once

#include <cstdint>
#include <optional>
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

// Whether `c` is one of `characters`, a set of a handful: looked through in
// place, it costs less than a search call for every character of a list.
constexpr bool IsOneOf(char c, std::string_view characters) {
  for (const char each : characters) {
    if (each == c) return true;
  }
  return false;
}

// The text without the characters of `characters` at its start, at its end,
// or at either end (" \t\r": blanks, tabs and the carriage return of a line
// read whole).
constexpr std::string_view WithoutLeading(std::string_view text, std::string_view characters) {
  while (!text.empty() && IsOneOf(text.front(), characters)) text.remove_prefix(1);
  return text;
}
constexpr std::string_view WithoutTrailing(std::string_view text, std::string_view characters) {
  while (!text.empty() && IsOneOf(text.back(), characters)) text.remove_suffix(1);
  return text;
}
constexpr std::string_view WithoutOuter(std::string_view text, std::string_view characters) {
  return WithoutTrailing(WithoutLeading(text, characters), characters);
}

// The text from its first character that is neither a space nor a tab.
constexpr std::string_view WithoutLeadingWhiteSpace(std::string_view text) { return WithoutLeading(text, " \t"); }

// The words of a text that blanks and tabs separate ("vi  -c" gives "vi" and
// "-c"); none for a text of blanks.
std::vector<std::string> SplitAtBlanks(std::string_view text);

// Decimal, with "-" when negative.
std::string IntToText(std::int32_t value);

// The last two decimal digits of a number from 0 on, the first of them a 0
// below ten: 7 gives "07", 2026 gives "26" (dates and times).
std::string TwoDigits(int value);

// A field of one to five decimal digits that fits 16 bits (a net, node or
// point number, a message's zone); nothing for anything else.
std::optional<std::uint16_t> DecimalWord(std::string_view digits);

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

// A path in at most `width` characters: as it is when it fits, else its end
// behind "..." (the end names the place; the cut shows that there is more).
std::string FitPath(std::string_view path, std::size_t width);

// The text in lines of at most `width` characters, broken between words:
// at the last blank that lets a line fit, the blank itself dropped. A word
// longer than a line is broken where the line ends.
std::vector<std::string> WrapAtBlanks(std::string_view text, std::size_t width);

// True when `text` contains `part` (byte for byte).
inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The first `length` characters (all of a shorter text).
inline std::string_view Cut(std::string_view text, std::size_t length) { return text.substr(0, length); }

}  // namespace zorblin
