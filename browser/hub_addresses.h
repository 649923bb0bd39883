#pragma once

namespace zorblin {

struct BrowserContext;

// Chooses the address each hub knows us by (ZORBLIN.INI, the tosser's
// addresses, OwnAddress). At start its notices are shown like the area
// configuration's; read again after the setup program ran, silently.
void ReadHubAddresses(BrowserContext& context, bool atStart);

}  // namespace zorblin
