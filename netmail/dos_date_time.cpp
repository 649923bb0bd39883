/*
 * Packs a calendar reading into the 32-bit DOS form and prints packed or unpacked readings as
 * "MM-DD-YY" and "HH:MM:SS"; PackedNow feeds the clock's reading through PackDateTime, and the
 * packed printers take the fields back out with the same shifts and masks.
 */
#include "netmail/dos_date_time.h"

#include <algorithm>
#include <array>

#include "platform/clock/clock.h"
#include "common/text/text_helpers.h"

namespace zorblin {

namespace {

}  // namespace

PackedDateTime PackDateTime(int year, int month, int day, int hour, int minute, int second) {
  // The seven-bit year field holds 0 to 127, so 1970 becomes 0 and 2200 becomes 127 instead of
  // spilling into the month bits.
  const auto years = static_cast<unsigned>(std::clamp(year, 1980, 2107) - 1980);
  const unsigned date = years << 9 | (static_cast<unsigned>(month) & 0x0F) << 5 |
                        (static_cast<unsigned>(day) & 0x1F);
  // Seconds are halved: 13:45:31 packs as 13 << 11 | 45 << 5 | 15 = 28079, and TimeText gives it
  // back as 13:45:30.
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
  // Only the last two digits of the year are printed, so 2000 and 2100 both show as "00".
  const unsigned year = 1980 + (date >> 9);
  return TwoDigits(static_cast<int>(date >> 5 & 0x0F)) + "-" + TwoDigits(static_cast<int>(date & 0x1F)) + "-" +
         TwoDigits(static_cast<int>(year % 100));
}

std::string TimeText(PackedDateTime packed) {
  const unsigned time = packed & 0xFFFF;
  return TwoDigits(static_cast<int>(time >> 11)) + ":" + TwoDigits(static_cast<int>(time >> 5 & 0x3F)) + ":" +
         TwoDigits(static_cast<int>((time & 0x1F) * 2));
}

std::string DateText(const platform::DateTime& reading) {
  return TwoDigits(reading.month) + "-" + TwoDigits(reading.day) + "-" + TwoDigits(reading.year % 100);
}

std::string TimeText(const platform::DateTime& reading) {
  return TwoDigits(reading.hour) + ":" + TwoDigits(reading.minute) + ":" + TwoDigits(reading.second);
}

std::string_view MonthName(int month) {
  static constexpr std::array<std::string_view, 12> kNames = {
      "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  if (month < 1 || month > 12) return "???";
  return kNames[static_cast<std::size_t>(month - 1)];
}

}  // namespace zorblin
