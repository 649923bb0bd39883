#pragma once

#include <string>

#include "common/fido/fido_address.h"

namespace zorblin {

// The address as the INTL kludge line carries it: "zone:net/node", then
// ".point" only when the point is not 0.
std::string IntlAddressText(const FidoAddress& address);

}  // namespace zorblin

#include <optional>
#include <string_view>

namespace zorblin {

// "zone:net/node" with an optional ".point", each part a 16-bit number, as
// INTL, MSGID and REPLY kludges and the request journal write it; an
// "@domain" after it is ignored. None for anything else.
std::optional<FidoAddress> ParseIntlAddress(std::string_view text);

}  // namespace zorblin
