#pragma once

#include <string>
#include <vector>

#include "common/config/netmail_place.h"
#include "common/fido/fido_address.h"
#include "index/areas/area_configuration.h"

namespace zorblin {

class IniFile;
struct ConfigRecord;

// CrashMail 1.7 (its last release: no version that exports better exists)
// fails to read some messages of a JAM netmail base it did not write
// itself ("Failed to read message #8 in JAM messagebase"): a request put
// there is never exported and waits for ever. Whether requests written to
// `place` are left to CrashMail to export from a JAM base: the tosser's
// configuration is CrashMail's and the netmail place is a JAM base.
bool CrashmailExportsFromJam(const AreaConfiguration& areas, const NetmailPlace& place);

// Under the hub's settings in zrbsetup: why netmail cannot work there, and
// what to choose instead.
std::string CrashmailJamSettingNotice();

// For each hub of `config` sent to by netmail ("[hub N]" of `ini`), when
// CrashmailExportsFromJam: a sentence naming it and offering send =
// outbound. None otherwise.
std::vector<std::string> CrashmailJamHubNotices(const AreaConfiguration& areas, const NetmailPlace& place,
                                                const ConfigRecord& config, const IniFile& ini);

}  // namespace zorblin
