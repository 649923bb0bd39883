/*
 * Gathers the warnings that the hub settings screen shows below its items. HubValueWarnings runs
 * three checks in a fixed order (AKA, outbound, binkd), each appending sentences to one list, so
 * the notices appear in that order. Values are read from the hub's INI section with their outer
 * blanks removed, and an empty value is never checked.
 */
#include "setup/hub_value_checks.h"

#include <algorithm>
#include <filesystem>

#include "common/config/binkd_outbound.h"
#include "common/config/hub_keys.h"
#include "common/config/hub_origin.h"
#include "common/config/ini_file.h"
#include "common/config/networks.h"
#include "common/fido/fido_address_text.h"
#include "common/text/text_helpers.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

std::string Value(const IniFile& ini, int hub, std::string_view key) {
  const auto entry = ini.Find(HubSection(hub), key);
  return entry ? std::string(WithoutOuterBlanks(entry->value)) : std::string();
}

// Whether a path is absolute follows std::filesystem's rules for the running platform.
bool IsRelative(const std::string& path) { return !std::filesystem::path(path).is_absolute(); }

void CheckAka(const HubOrigin& origin, const NetworkTable& networks, std::vector<std::string>& warnings) {
  // Only an AKA set in the INI is checked. An address chosen from the sysop's own or the tosser's
  // addresses is not checked, and neither is one whose network is unnamed or lists no zones.
  if (origin.source != OriginSource::HubAka) return;
  const Network* network = networks.Named(origin.network);
  if (network == nullptr || network->zones.empty()) return;
  const auto& zones = network->zones;
  // For example, an AKA in zone 1 for a network whose zones are {2} is warned about.
  if (std::find(zones.begin(), zones.end(), origin.address.zone) != zones.end()) return;
  warnings.push_back("Our AKA: " + FidoAddressText(origin.address) + " is not a " + origin.network + " address");
}

void CheckOutbound(const platform::FileSystem& files, const std::string& outbound, std::vector<std::string>& warnings) {
  if (outbound.empty()) return;
  // A relative outbound is only warned about; its existence is not tested.
  if (IsRelative(outbound)) {
    warnings.push_back("Outbound: a relative path depends on the folder the browser starts in");
  } else if (!files.IsDirectory(outbound)) {
    warnings.push_back("Outbound: " + outbound + " is not a directory");
  }
}

void CheckBinkd(const platform::FileSystem& files, const IniFile& ini, int hub, const FidoAddress& hubAddress,
                std::vector<std::string>& warnings) {
  const std::string binkd = Value(ini, hub, kHubBinkdKey);
  if (binkd.empty()) return;
  // A relative binkd path skips the existence test but still goes on to the outbound lookup below.
  if (IsRelative(binkd)) {
    warnings.push_back("binkd: a relative path depends on the folder the browser starts in");
  } else if (!files.Exists(binkd)) {
    warnings.push_back("binkd: " + binkd + " does not exist");
    // A missing file ends the check, since no outbound can be read from it.
    return;
  }
  // Only the binkd path is filled in, so the outbound for the hub's address is looked up from that
  // configuration alone.
  HubSending sending;
  sending.binkd = binkd;
  const ZoneOutbound found = HubZoneOutbound(files, sending, hubAddress);
  if (!found.problem.empty()) warnings.push_back("binkd: " + found.problem);
}

}  // namespace

std::vector<std::string> HubValueWarnings(const platform::FileSystem& files, const IniFile& ini, int hub,
                                          const FidoAddress& hubAddress, const HubOrigin& origin,
                                          const NetworkTable& networks) {
  std::vector<std::string> warnings;
  CheckAka(origin, networks, warnings);
  CheckOutbound(files, Value(ini, hub, kHubOutboundKey), warnings);
  CheckBinkd(files, ini, hub, hubAddress, warnings);
  return warnings;
}

}  // namespace zorblin
