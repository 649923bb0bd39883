#pragma once

#include <optional>
#include <string_view>

#include "common/config/netmail_place.h"

namespace zorblin {

// The netmail area a tosser's configuration line declares, in a format the
// browser reads; none for any other line, or for a base it cannot read.
//   CrashMail:  NETMAIL "NAME" aka JAM|MSG path   (a JAM path without extension)
//   fidoconfig: NetmailArea NAME path [-b Jam|-b Msg] [options]   (Msg when not given)
std::optional<NetmailPlace> CrashmailNetmailArea(std::string_view line);
std::optional<NetmailPlace> FidoconfigNetmailArea(std::string_view line);

// A CrashMail NETMAIL line's place with the zone of its aka; none when the
// line is no such area or its aka is no address.
std::optional<ZoneNetmail> CrashmailNetmailZone(std::string_view line);

}  // namespace zorblin
