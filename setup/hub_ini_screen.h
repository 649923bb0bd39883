#pragma once

namespace zorblin {

struct SetupContext;

// "Network & Sending" of a configured hub (1-5): what ZORBLIN.INI says of it
// under "[hub N]". The address the hub knows us by is shown as it is
// chosen (set here, OwnAddress, the tosser's AKA, or none of the hub's
// network known, with the notice the AreaFix flow gives); how the request is
// sent (netmail or a packet in the outbound, the outbound or binkd's
// configuration, the packet password masked, the flavour). Each value is
// typed, checked and kept in the context's INI, saved with ZORBLIN.CFG.
void HubIniScreen(SetupContext& context, int hubNumber);

}  // namespace zorblin
