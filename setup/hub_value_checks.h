#pragma once

#include <string>
#include <vector>

namespace zorblin {

class IniFile;
class NetworkTable;
struct FidoAddress;
struct HubOrigin;

namespace platform {
class FileSystem;
}

// What zrbsetup can tell at once of a hub's settings that will not work as
// set, one sentence each, led by the field's label: an AKA outside the hub's
// network; an outbound directory or a binkd configuration that is relative
// (it then depends on the folder the browser starts in) or is not there; a
// binkd configuration that gives no outbound for the hub. These are said, not
// refused: the sysop may be about to make the folder, and the value is saved
// as typed.
std::vector<std::string> HubValueWarnings(const platform::FileSystem& files, const IniFile& ini, int hub,
                                          const FidoAddress& hubAddress, const HubOrigin& origin,
                                          const NetworkTable& networks);

}  // namespace zorblin
