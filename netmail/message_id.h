#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/fido/fido_address.h"

namespace zorblin {

namespace platform {
struct DateTime;
}

// The serial of a MSGID kludge: eight hex digits that one address never
// repeats. It is the clock's reading in seconds (calendar seconds from
// 1970, the local time taken as it stands), or one more than the last serial
// used when that is larger: two messages in one second, or a clock put back,
// still get new serials as long as the last one is remembered (the request
// journal keeps it).
std::uint32_t NextMessageSerial(const platform::DateTime& now, std::uint32_t lastSerial);

// The serial as eight lower-case hex digits.
std::string SerialText(std::uint32_t serial);
// Eight hex digits (either case) back into a serial; none for anything else.
std::optional<std::uint32_t> ParseSerial(std::string_view text);

// "\x01MSGID: zone:net/node[.point] serial": the point only when not 0.
std::string MsgidKludgeLine(const FidoAddress& own, std::uint32_t serial);

// Calendar seconds from 1970-01-01 of a date and time taken as they stand.
std::int64_t CalendarSeconds(const platform::DateTime& when);

}  // namespace zorblin
