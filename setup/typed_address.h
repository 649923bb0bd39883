#pragma once

#include <optional>
#include <string_view>

#include "common/fido/fido_address.h"

namespace zorblin {

// A whole address typed into one of the number prompts of the address entry:
// "zone:net/node", optionally ".point" and a "@domain" (which is not kept),
// blanks around it allowed. Nothing for any other text, a number alone
// included, or for a part above 65535.
std::optional<FidoAddress> ParseTypedAddress(std::string_view text);

}  // namespace zorblin
