/*
 * Tells when CrashMail would be left to export requests from a JAM netmail base, and words the
 * notices for it: one sentence for the settings screen and one for each hub sent to by netmail.
 */
#include "index/areas/crashmail_jam_export.h"

#include "common/config/config_record.h"
#include "common/config/hub_sending.h"
#include "common/config/ini_file.h"

namespace zorblin {

bool CrashmailExportsFromJam(const AreaConfiguration& areas, const NetmailPlace& place) {
  // Used() comes first, so a file that could not be used never counts as CrashMail's.
  return areas.Used() && areas.format == AreaFormat::Crashmail && place.format == NetmailFormat::Jam;
}

std::string CrashmailJamSettingNotice() {
  return "CrashMail 1.7 cannot export all of a JAM netmail base: requests may wait for ever. Send by outbound.";
}

std::vector<std::string> CrashmailJamHubNotices(const AreaConfiguration& areas, const NetmailPlace& place,
                                                const ConfigRecord& config, const IniFile& ini) {
  std::vector<std::string> notices;
  if (!CrashmailExportsFromJam(areas, place)) return notices;
  // Hubs are numbered from 1, as in the "[hub N]" sections; config.hubs is indexed from 0, hence
  // hub - 1 below.
  for (int hub = 1; hub <= config.UsedHubCount(); ++hub) {
    std::vector<std::string> ignored;  // said where the sending is read
    // A hub sent to any other way needs no notice.
    if (ReadHubSending(ini, hub, ignored).way != SendWay::Netmail) continue;
    const FidoAddress& a = config.hubs[static_cast<std::size_t>(hub - 1)].hubAddress;
    // Written as zone:net/node, with ".point" only when it is not zero: 2:5020/100.0 prints as
    // 2:5020/100.
    std::string address = std::to_string(a.zone) + ":" + std::to_string(a.net) + "/" + std::to_string(a.node);
    if (a.point != 0) address += "." + std::to_string(a.point);
    notices.push_back("Hub " + std::to_string(hub) + " (" + address + ") is sent to by netmail into the JAM base " +
                      place.path +
                      ", and CrashMail 1.7 cannot export every message of a JAM base: its requests may wait for "
                      "ever. Set send = outbound for it in " +
                      std::string(kIniFileName) + " (zrbsetup: Hub Information, Network & Sending).");
  }
  return notices;
}

}  // namespace zorblin
