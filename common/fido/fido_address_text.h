#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/fido/fido_address.h"

namespace zorblin {

// "zone:net/node" with an optional ".point", each part a 16-bit number, and
// nothing else around it; an "@domain" after it is not kept. None for any
// other text, a number alone included.
std::optional<FidoAddress> ParseFidoAddress(std::string_view text);

// "zone:net/node", with ".point" only where there is a point: the form a
// sysop types and reads.
std::string FidoAddressText(const FidoAddress& address);

}  // namespace zorblin
