#pragma once

#include <string>

#include "common/fido/fido_address.h"

namespace zorblin {

// The address as the INTL kludge line carries it: "zone:net/node", then
// ".point" only when the point is not 0. ParseFidoAddress reads it back.
std::string IntlAddressText(const FidoAddress& address);

}  // namespace zorblin
