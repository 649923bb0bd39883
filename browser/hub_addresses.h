#pragma once

#include <string>
#include <vector>

#include "common/config/netmail_place.h"
#include "common/fido/fido_address.h"

namespace zorblin {

struct BrowserContext;

// Chooses the address each hub knows us by (ZORBLIN.INI, the tosser's
// addresses, OwnAddress). At start its notices are shown like the area
// configuration's; read again after the setup program ran, silently.
void ReadHubAddresses(BrowserContext& context, bool atStart);
// The same in two steps, for a start that reads more before it tells: the
// addresses taken into the context, and the notices to tell (none unless
// `atStart`); then those told.
std::vector<std::string> TakeHubAddresses(BrowserContext& context, bool atStart);
void TellHubNotices(BrowserContext& context, std::vector<std::string> notices);

// The address a netmail to `to` (an echo's moderator) goes out from: our
// address in the network of its zone, as a hub of that network would have
// it (a hub's "aka" first, then OwnAddress or the tosser's addresses);
// OwnAddress where no network claims the zone or none is known there.
FidoAddress NetmailOrigin(const BrowserContext& context, const FidoAddress& to);

// Where a netmail to `to` is written: the netmail place of its zone's
// network (the general one where that network has none of its own).
const NetmailPlace& NetmailPlaceOf(const BrowserContext& context, const FidoAddress& to);

}  // namespace zorblin
