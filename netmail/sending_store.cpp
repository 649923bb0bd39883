/*
 * Chooses where a netmail is written: either the netmail base or an OutboundPacketStore in a hub's
 * zone outbound, according to the hub's sending keys read from the INI file. OpenHubSendingStore
 * reads those keys and passes them to OpenSendingStore, which hands the netmail way to
 * OpenNetmailSending. Failures come back as message lines in SendingStore.failure, with no store.
 * The last two functions build a packet store from a directory alone, so that work left by an
 * earlier run can be found or cleared.
 */
#include "netmail/sending_store.h"

#include <filesystem>

#include "common/config/binkd_outbound.h"
#include "common/config/config_record.h"
#include "common/config/ini_file.h"
#include "netmail/open_netmail_store.h"
#include "netmail/outbound_packet_store.h"

namespace zorblin {

SendingStore OpenNetmailSending(const platform::FileSystem& files, const ConfigRecord& config,
                                const NetmailPlace& netmail) {
  SendingStore opened;
  opened.store = OpenNetmailStore(files, config, netmail);
  return opened;
}

SendingStore OpenSendingStore(const platform::FileSystem& files, const ConfigRecord& config, const HubSending& sending,
                              const FidoAddress& hub, const NetmailPlace& netmail) {
  if (sending.way == SendWay::Netmail) return OpenNetmailSending(files, config, netmail);
  SendingStore opened;
  const ZoneOutbound outbound = HubZoneOutbound(files, sending, hub);
  // A zone outbound that cannot be found yields no store, only the reason, so the caller sends
  // nothing rather than falling back to the netmail base.
  if (!outbound.problem.empty()) {
    opened.failure = {"The request is sent by the outbound, but " + outbound.problem + "."};
    return opened;
  }
  opened.store =
      std::make_unique<OutboundPacketStore>(files, outbound.directory, sending.flavour, sending.packetPassword);
  opened.packet = true;
  return opened;
}

SendingStore OpenHubSendingStore(const platform::FileSystem& files, const ConfigRecord& config, int hub,
                                 const FidoAddress& address, const NetmailPlace& netmail) {
  const IniRead ini = ReadIni(files);
  std::vector<std::string> problems;
  const HubSending sending = ReadHubSending(ini.ini, hub, problems);
  // A bad key stops the opening before any store is chosen, and a closing line asks for the keys
  // to be corrected.
  if (!problems.empty()) {
    SendingStore none;
    none.failure = std::move(problems);
    none.failure.push_back("Nothing was sent; mend these lines and send again.");
    return none;
  }
  return OpenSendingStore(files, config, sending, address, netmail);
}

std::vector<std::unique_ptr<NetmailSender>> OpenOutboundStores(const platform::FileSystem& files,
                                                               const ConfigRecord& config) {
  std::vector<std::unique_ptr<NetmailSender>> stores;
  const IniRead ini = ReadIni(files);
  for (int hub = 1; hub <= config.UsedHubCount(); ++hub) {
    std::vector<std::string> problems;
    const HubSending sending = ReadHubSending(ini.ini, hub, problems);
    // Hubs with bad keys or with the netmail way are skipped; the hub number is 1-based, so hub
    // 1's address comes from hubs[0].
    if (sending.way != SendWay::Outbound || !problems.empty()) continue;
    SendingStore opened =
        OpenSendingStore(files, config, sending, config.hubs[static_cast<std::size_t>(hub - 1)].hubAddress);
    if (opened.store) stores.push_back(std::move(opened.store));
  }
  return stores;
}

std::unique_ptr<NetmailSender> SenderOfWork(const platform::FileSystem& files, const std::string& workName) {
  if (!IsPacketWorkName(workName)) return nullptr;
  // The flavour and password matter only to a Store; this one clears and finds.
  return std::make_unique<OutboundPacketStore>(files, std::filesystem::path(workName).parent_path().string(),
                                               PacketFlavour::Normal, std::string());
}

std::unique_ptr<NetmailSender> SenderOfQueued(const platform::FileSystem& files, const std::string& path) {
  // As in SenderOfWork, flavour and password stay at their defaults, and only the directory part
  // of the path is used.
  if (path.empty()) return nullptr;
  return std::make_unique<OutboundPacketStore>(files, std::filesystem::path(path).parent_path().string(),
                                               PacketFlavour::Normal, std::string());
}

}  // namespace zorblin
