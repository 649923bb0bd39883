#include "netmail/dos_date_time.h"

#include <algorithm>
#include <array>

#include "platform/clock/clock.h"

namespace zorblin {

namespace {

std::string TwoDigits(unsigned value) {
  return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

}  // namespace

PackedDateTime PackDateTime(int year, int month, int day, int hour, int minute, int second) {
  const auto years = static_cast<unsigned>(std::clamp(year, 1980, 2107) - 1980);
  const unsigned date = years << 9 | (static_cast<unsigned>(month) & 0x0F) << 5 |
                        (static_cast<unsigned>(day) & 0x1F);
  const unsigned time = (static_cast<unsigned>(hour) & 0x1F) << 11 |
                        (static_cast<unsigned>(minute) & 0x3F) << 5 |
                        (static_cast<unsigned>(second) / 2 & 0x1F);
  return static_cast<PackedDateTime>(date << 16 | time);
}

PackedDateTime PackedNow(platform::Clock& clock) {
  const platform::DateTime now = clock.Now();
  return PackDateTime(now.year, now.month, now.day, now.hour, now.minute, now.second);
}

std::string DateText(PackedDateTime packed) {
  const unsigned date = packed >> 16;
  const unsigned year = 1980 + (date >> 9);
  return TwoDigits(date >> 5 & 0x0F) + "-" + TwoDigits(date & 0x1F) + "-" + TwoDigits(year % 100);
}

std::string TimeText(PackedDateTime packed) {
  const unsigned time = packed & 0xFFFF;
  return TwoDigits(time >> 11) + ":" + TwoDigits(time >> 5 & 0x3F) + ":" + TwoDigits((time & 0x1F) * 2);
}

std::string DateText(const platform::DateTime& reading) {
  const auto part = [](int value) { return TwoDigits(static_cast<unsigned>(value)); };
  return part(reading.month) + "-" + part(reading.day) + "-" + part(reading.year % 100);
}

std::string TimeText(const platform::DateTime& reading) {
  const auto part = [](int value) { return TwoDigits(static_cast<unsigned>(value)); };
  return part(reading.hour) + ":" + part(reading.minute) + ":" + part(reading.second);
}

std::string_view MonthName(int month) {
  static constexpr std::array<std::string_view, 12> kNames = {
      "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  if (month < 1 || month > 12) return "???";
  return kNames[static_cast<std::size_t>(month - 1)];
}

}  // namespace zorblin
