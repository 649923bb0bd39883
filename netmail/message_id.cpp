/*
 * Turns a local date and time into calendar seconds and builds MSGID serials from them.
 * NextMessageSerial takes the clock's seconds unless the remembered last serial is as large, and
 * then takes one more than it. SerialText and ParseSerial convert between a serial and eight hex
 * digits, and MsgidKludgeLine joins the address text and a serial into the kludge line.
 */
#include "netmail/message_id.h"

#include <cctype>

#include "netmail/intl_address.h"
#include "platform/clock/clock.h"

namespace zorblin {

namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(int year, int month, int day) {
  // Counts years from March, so February closes the year. Example for 1970-01-01: y=1969, era=4,
  // yearOfEra=369, dayOfYear=306, dayOfEra=135080, and 4*146097+135080-719468 gives 0.
  const int y = year - (month <= 2 ? 1 : 0);
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yearOfEra = y - era * 400;
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
}

}  // namespace

std::int64_t CalendarSeconds(const platform::DateTime& when) {
  return DaysFromCivil(when.year, when.month, when.day) * 86400 + when.hour * 3600 + when.minute * 60 + when.second;
}

std::uint32_t NextMessageSerial(const platform::DateTime& now, std::uint32_t lastSerial) {
  // Keeps only the low 32 bits of the seconds, so the serial fits eight hex digits.
  const auto fromClock = static_cast<std::uint32_t>(CalendarSeconds(now) & 0xFFFFFFFF);
  const std::uint32_t afterLast = lastSerial + 1;
  // A serial of 0 is never given: it reads as "none" to some tossers.
  const std::uint32_t serial = fromClock > lastSerial ? fromClock : afterLast;
  // When lastSerial is 0xFFFFFFFF, no clock reading is larger and afterLast wraps to 0, so the
  // serial becomes 1.
  return serial == 0 ? 1 : serial;
}

std::string SerialText(std::uint32_t serial) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(8, '0');
  // Fills from the last digit, four bits at a time; 0x1A gives "0000001a".
  for (int i = 7; i >= 0; --i) {
    text[static_cast<std::size_t>(i)] = kDigits[serial & 0xF];
    serial >>= 4;
  }
  return text;
}

std::optional<std::uint32_t> ParseSerial(std::string_view text) {
  if (text.size() != 8) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : text) {
    const int digit = std::isdigit(static_cast<unsigned char>(c))             ? c - '0'
                      : (c >= 'a' && c <= 'f')                                ? c - 'a' + 10
                      : (c >= 'A' && c <= 'F')                                ? c - 'A' + 10
                                                                              : -1;
    if (digit < 0) return std::nullopt;
    // Eight digits make exactly 32 bits, so the shifts never drop a digit.
    value = value << 4 | static_cast<std::uint32_t>(digit);
  }
  return value;
}

std::string MsgidKludgeLine(const FidoAddress& own, std::uint32_t serial) {
  return std::string(1, '\x01') + "MSGID: " + IntlAddressText(own) + " " + SerialText(serial);
}

}  // namespace zorblin
