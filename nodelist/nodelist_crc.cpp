/*
 * Feeds bytes to the CRC-16 routine and reads a list's first line. The CRC comes from the digits
 * after the line's last colon. The date comes from the text after " for ", and DateKey turns it
 * into a sortable number. Any part that cannot be read leaves its field empty or zero.
 */
#include "nodelist/nodelist_crc.h"

#include "common/text/text_helpers.h"
#include "nodelist/crc16_spans.h"

namespace zorblin {

namespace {

constexpr std::string_view kMonths[] = {"january", "february", "march",     "april",   "may",      "june",
                                        "july",    "august",   "september", "october", "november", "december"};

// The English month name in any letter case gives 1 to 12; anything else gives 0.
int MonthNumber(std::string_view word) {
  std::string lower(word);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (int i = 0; i < 12; ++i) {
    if (kMonths[i] == lower) return i + 1;
  }
  return 0;
}

// Digits at the start of `text`, taken off it; -1 when there are none.
int TakeNumber(std::string_view& text) {
  int value = 0;
  std::size_t used = 0;
  // At most six digits are taken, so value stays below 1,000,000 and cannot overflow. A seventh
  // digit stays in text, which ParseNodelistHeader then rejects.
  while (used < text.size() && used < 6 && text[used] >= '0' && text[used] <= '9') {
    value = value * 10 + (text[used] - '0');
    ++used;
  }
  text.remove_prefix(used);
  return used == 0 ? -1 : value;
}

// "Friday, July 3, 1987": year, month and day as one number.
int DateKey(std::string_view date) {
  // The weekday before the first comma is skipped when there is one. Example: for "Friday, July 3,
  // 1987" the rest is "July 3, 1987", giving month 7, day 3, year 1987 and key 19870703.
  const std::size_t comma = date.find(',');
  std::string_view rest = WithoutLeadingBlanks(comma == std::string_view::npos ? date : date.substr(comma + 1));
  const std::size_t blank = rest.find(' ');
  if (blank == std::string_view::npos) return 0;
  const int month = MonthNumber(rest.substr(0, blank));
  rest = WithoutLeadingBlanks(rest.substr(blank));
  const int day = TakeNumber(rest);
  if (rest.starts_with(',')) rest.remove_prefix(1);
  rest = WithoutLeadingBlanks(rest);
  const int year = TakeNumber(rest);
  // Any missing or out-of-range part gives 0, which callers read as no date. The year range keeps
  // the key within int.
  if (month == 0 || day < 1 || day > 31 || year < 1980 || year > 9999) return 0;
  return year * 10000 + month * 100 + day;
}

}  // namespace

void NodelistCrc::Add(std::string_view bytes) {
  // value_ carries on from earlier pieces, so the result is the same however the bytes are split.
  value_ = Crc16Span(value_, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

NodelistHeader ParseNodelistHeader(std::string_view line) {
  NodelistHeader header;
  // The last colon is used, so colons earlier in the text do not count. Example: "15943" gives
  // 15943, while "1A", "123456" or "70000" leave crc empty.
  const std::size_t colon = line.rfind(':');
  if (colon != std::string_view::npos) {
    std::string_view digits = WithoutOuterWhiteSpace(line.substr(colon + 1));
    const std::string_view all = digits;
    const int value = TakeNumber(digits);
    if (value >= 0 && value <= 0xFFFF && digits.empty() && all.size() <= 5) {
      header.crc = static_cast<std::uint16_t>(value);
    }
  }
  const std::size_t forWord = line.find(" for ");
  if (forWord != std::string_view::npos) {
    // Skips the five characters of " for "; the date ends at " --" when there is one.
    std::string_view date = line.substr(forWord + 5);
    const std::size_t dashes = date.find(" --");
    if (dashes != std::string_view::npos) date = date.substr(0, dashes);
    header.date = std::string(WithoutOuterWhiteSpace(date));
    header.dateKey = DateKey(header.date);
  }
  return header;
}

}  // namespace zorblin
