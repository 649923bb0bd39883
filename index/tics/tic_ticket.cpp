/*
 * Turns a ticket's text into a TicTicket. ReadTicTicket cuts the text at each CR or LF and hands
 * every line to ReadLine. ReadLine trims the line, looks up its first word in the keyword table
 * and passes the rest of the line to Take. Take keeps text values, appends the keywords that
 * repeat, and sends Size, Crc and Date to TakeNumber. An unknown keyword or a value that cannot be
 * read only raises unreadableLines.
 */
#include "index/tics/tic_ticket.h"

#include <limits>

#include "common/text/text_helpers.h"

namespace zorblin {

namespace {

// Where a keyword's value goes.
enum class Field {
  Area,
  AreaDescription,
  Origin,
  From,
  To,
  File,
  LongFile,
  Replaces,
  Description,
  LongDescription,
  Size,
  Crc,
  Date,
  Path,
  SeenBy,
  Password,
  Other
};

struct Keyword {
  std::string_view name;  // in upper case
  Field field;
};

// LFILE and FULLNAME both land in longFile, so the later line wins. CREATED, MAGIC, APP and DEST
// are known but only counted.
constexpr Keyword kKeywords[] = {
    {"AREA", Field::Area},
    {"AREADESC", Field::AreaDescription},
    {"ORIGIN", Field::Origin},
    {"FROM", Field::From},
    {"TO", Field::To},
    {"FILE", Field::File},
    {"LFILE", Field::LongFile},
    {"FULLNAME", Field::LongFile},
    {"REPLACES", Field::Replaces},
    {"DESC", Field::Description},
    {"LDESC", Field::LongDescription},
    {"SIZE", Field::Size},
    {"CRC", Field::Crc},
    {"DATE", Field::Date},
    {"PATH", Field::Path},
    {"SEENBY", Field::SeenBy},
    {"PW", Field::Password},
    {"CREATED", Field::Other},
    {"MAGIC", Field::Other},
    {"APP", Field::Other},
    {"DEST", Field::Other},
};

// Compares the upper-cased word with each table name in turn. A word not in the table gives none,
// and ReadLine counts that line as unreadable.
std::optional<Field> FieldOf(std::string_view word) {
  const std::string upper = UpperText(word);
  for (const Keyword& keyword : kKeywords) {
    if (keyword.name == upper) return keyword.field;
  }
  return std::nullopt;
}

// Reads plain digits, with no sign or blanks, and refuses any value above `largest`. The test runs
// before each step, so value*10+digit can never pass the bound: with largest 255, after 25 the
// digit 6 gives (255-6)/10 = 24, and 25 > 24 refuses 256.
std::optional<std::uint64_t> Decimal(std::string_view digits, std::uint64_t largest) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (value > (largest - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

// At most eight digits are taken, so the value fits 32 bits without an overflow test. Letters of
// either case count.
std::optional<std::uint32_t> Hexadecimal(std::string_view digits) {
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : digits) {
    const char upper = UpperCharacter(c);
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (upper >= 'A' && upper <= 'F') digit = upper - 'A' + 10;
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return value;
}

// The first word of a value ("Area FSX_INFO" and nothing after).
std::string FirstWord(std::string_view value) { return std::string(value.substr(0, value.find_first_of(" \t"))); }

// Numbers: false when the value cannot be read.
bool TakeNumber(TicTicket& ticket, Field field, std::string_view value) {
  // Anything after the first blank is ignored, so "Size 1234 bytes" still reads 1234.
  const std::string_view word = value.substr(0, value.find_first_of(" \t"));
  if (field == Field::Size) {
    ticket.size = Decimal(word, std::numeric_limits<std::uint64_t>::max());
    return ticket.size.has_value();
  }
  if (field == Field::Crc) {
    ticket.crc = Hexadecimal(word);
    return ticket.crc.has_value();
  }
  // Date is the case left. Its bound keeps the result within int64, so the cast cannot wrap. A
  // Date that fails to read leaves an earlier date in place, while a failed Size or Crc resets it
  // to none.
  const auto seconds = Decimal(word, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
  if (seconds) ticket.date = static_cast<std::int64_t>(*seconds);
  return seconds.has_value();
}

// One keyword's value into the ticket; false when it cannot be read.
bool Take(TicTicket& ticket, Field field, std::string_view value) {
  switch (field) {
    // Only the tag's first word is kept. An Area line with no value fails and is counted as
    // unreadable.
    case Field::Area: ticket.area = FirstWord(value); return !ticket.area.empty();
    case Field::AreaDescription: ticket.areaDescription = value; return true;
    case Field::Origin: ticket.origin = value; return true;
    case Field::From: ticket.from = value; return true;
    case Field::To: ticket.to = value; return true;
    case Field::File: ticket.file = value; return true;
    case Field::LongFile: ticket.longFile = value; return true;
    case Field::Replaces: ticket.replaces = value; return true;
    case Field::Description: ticket.descriptions.emplace_back(value); return true;
    case Field::LongDescription: ticket.longDescriptions.emplace_back(value); return true;
    case Field::Path: ticket.path.emplace_back(value); return true;
    case Field::SeenBy: ticket.seenBy.emplace_back(value); return true;
    case Field::Size:
    case Field::Crc:
    case Field::Date: return TakeNumber(ticket, field, value);
    case Field::Password:  // the sender's secret: read past, kept nowhere
    case Field::Other: ++ticket.otherLines; return true;
  }
  return false;
}

// A keyword with nothing after it gets an empty value: text fields accept it, while Area and the
// numbers reject it.
void ReadLine(TicTicket& ticket, std::string_view line) {
  line = WithoutOuter(line, " \t");
  if (line.empty()) return;
  const std::size_t blank = line.find_first_of(" \t");
  const std::optional<Field> field = FieldOf(line.substr(0, blank));
  const std::string_view value =
      blank == std::string_view::npos ? std::string_view() : WithoutLeading(line.substr(blank), " \t");
  if (!field || !Take(ticket, *field, value)) ++ticket.unreadableLines;
}

}  // namespace

// CR LF leaves an empty line between its two characters, which ReadLine skips, so all three line
// endings read alike. A last line without an ending is still read before the break.
TicTicket ReadTicTicket(std::string_view text) {
  TicTicket ticket;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    ReadLine(ticket, text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return ticket;
}

}  // namespace zorblin
