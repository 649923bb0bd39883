#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/fido/fido_address.h"
#include "nodelist/nodelist_book.h"

namespace zorblin {

struct BrowserContext;

// What the nodelist of an address's network says of it, for the screens
// that show hubs and moderators. The list is read when a screen first asks,
// never at start; an address asked again costs nothing.
NodelistBook::Answer LookupNode(BrowserContext& context, const FidoAddress& address);

// Addresses the next reading keeps as well, so that a menu's hubs cost one
// pass over the list.
void WantNodes(BrowserContext& context, const std::vector<FidoAddress>& addresses);

// "Hub", "Down", "Hold", ... as a sentence or a menu writes it.
std::string StatusName(NodeStatus status);

// "Coast Hub, Nelson NZL (Hub)": system, location and status, blanks for
// underscores.
std::string NodeSummary(const FoundNode& found);

// The same person, whatever the letter case, blanks or underscores.
bool SameSysop(std::string_view name, std::string_view listed);

// Why a request to `hub` should be thought over: "2:5020/100 is Down in
// NODELIST.341." (or on Hold, or not in the list); empty where the list
// has it reachable or no list was found.
std::string SendWarning(const FidoAddress& hub, const NodelistBook::Answer& answer);

}  // namespace zorblin
