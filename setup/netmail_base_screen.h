#pragma once

namespace zorblin {

struct SetupContext;

// "Netmail Base": the "[netmail]" section of ZORBLIN.INI, the format of the
// netmail area (msg or jam) and its path. Unset, the programs take the
// netmail area the tosser declares, else the netmail directory as *.MSG.
void NetmailBaseScreen(SetupContext& context);

}  // namespace zorblin
