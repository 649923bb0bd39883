#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace zorblin {

// One line of the request journal: a record word, then fields `name=value`
// separated by one blank, then optionally `text=` and a free text that runs
// to the end of the line (blanks and "=" included):
//
//   sent id=6a1b2c3d n=2 text=%RESCAN ECHO_A
//
// Values hold no blanks. A field without "=" is kept with an empty value, so
// the lines of a newer journal read back as they were.
struct JournalLine {
  std::string word;
  std::vector<std::pair<std::string, std::string>> fields;
  std::optional<std::string> text;

  // The value of the first field of that name; empty when there is none.
  std::string_view Field(std::string_view name) const;
  bool Has(std::string_view name) const;
  JournalLine& Set(std::string name, std::string value);
  JournalLine& Text(std::string text);
};

// Splits a line (without its line end). None for an empty line or one whose
// record word is not a word of lower-case letters, digits and "-".
std::optional<JournalLine> ParseJournalLine(std::string_view line);
// The same into `parsed`, whose room is used again (a journal read line by
// line parses thousands of them); false, `parsed` then unspecified, for a
// line ParseJournalLine gives none for.
bool ParseJournalLineInto(std::string_view line, JournalLine& parsed);

// The line as written, without its line end. Bytes below 32 in values and in
// the text become blanks (a robot's words may hold any byte), blanks in a
// value become "_".
std::string FormatJournalLine(const JournalLine& line);

// A value that is a decimal number and nothing else; none otherwise.
template <typename Number>
std::optional<Number> ParseJournalNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace zorblin
