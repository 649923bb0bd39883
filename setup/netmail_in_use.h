#pragma once

#include <string>

#include "common/config/netmail_place.h"

namespace zorblin {

struct SetupContext;
struct ConfigRecord;
struct AreaConfiguration;

// The tosser's area configuration, read once in a run when first asked for.
const AreaConfiguration& TosserConfiguration(SetupContext& context);

// Where the browser will really put requests sent by netmail, chosen as it
// chooses: "[netmail]" of ZORBLIN.INI as edited, else the netmail area the
// tosser declares, else NetmailDir of ZORBLIN.CFG as *.MSG.
NetmailPlace NetmailPlaceInUse(SetupContext& context);

// "JAM base /var/spool/fido/netmail" or "*.MSG in C:\NETMAIL\".
std::string NetmailPlaceText(const NetmailPlace& place, const ConfigRecord& config);

}  // namespace zorblin
