#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/fido/fido_address.h"
#include "netmail/netmail_reader.h"

namespace zorblin {

// The addresses a hub's message names, as hubs write them: with or without
// ".0" for a node, with or without "@domain". Two addresses are the same
// when their numbers are; the text they were written in does not matter.

// The sender's zone when the message names no zones in INTL: the zone of
// its MSGID when that names the sender's net, node and point, else the zone
// of its origin line when that does; none when neither says.
std::optional<std::uint16_t> SenderZoneWithoutIntl(const NetmailMessage& message);

// "address serial" of a MSGID or REPLY kludge: the address, none when it is
// missing or no address.
std::optional<FidoAddress> KludgeAddress(std::string_view value);

// The address in the last origin line of a text ("* Origin: ... (z:n/f.p)"),
// none without one.
std::optional<FidoAddress> OriginLineAddress(const NetmailMessage& message);

}  // namespace zorblin
