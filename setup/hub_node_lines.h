#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/fido/fido_address.h"

namespace zorblin {

struct SetupContext;

// True when the network of `address` (FidoNet for an address not typed
// yet) has a nodelist where the sysop keeps it: the Address Entry window of
// a hub then keeps two rows for what it says.
bool HubNodelistFound(SetupContext& context, const FidoAddress& address);

// What the nodelist says of a hub's address, two lines at most `width`
// wide: its system, then its status and location ("Hub, Nelson NZL"); or
// that the list does not have it. None where no list is found or no
// address is typed yet. The list is read on the first ask, once per
// address.
std::vector<std::string> HubNodeLines(SetupContext& context, const FidoAddress& address, std::size_t width);

// For the Hub Information list: the status in seven columns and the
// system ("Hub    Coast Hub"), or "not listed"; empty where no list is
// found or no address is typed yet.
std::string HubNodeSummary(SetupContext& context, const FidoAddress& address);

}  // namespace zorblin
