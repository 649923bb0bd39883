#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zorblin {

namespace platform {
class Clock;
struct DateTime;
}  // namespace platform

// A packed DOS date-time: the date word ((year - 1980) * 512 + month * 32 +
// day) in the high half, the time word (hours * 2048 + minutes * 32 +
// seconds / 2) in the low half. Stored little-endian it gives the time word
// first, as the stored-message stamps want it.
using PackedDateTime = std::uint32_t;

// Packs a date and time; each part is cut to its bit field, years outside
// 1980-2107 to the nearest one DOS can hold.
PackedDateTime PackDateTime(int year, int month, int day, int hour, int minute, int second);

// The clock's reading, packed (seconds halved).
PackedDateTime PackedNow(platform::Clock& clock);

// "MM-DD-YY", two digits each.
std::string DateText(PackedDateTime packed);

// "HH:MM:SS", two digits each; seconds are even (the packed form keeps
// seconds / 2).
std::string TimeText(PackedDateTime packed);

// The same texts from a clock reading, with the clock's own second.
std::string DateText(const platform::DateTime& reading);
std::string TimeText(const platform::DateTime& reading);

// "Jan" to "Dec" for 1 to 12, "???" for any other number.
std::string_view MonthName(int month);

}  // namespace zorblin
