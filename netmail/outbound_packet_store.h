#pragma once

#include <string>
#include <string_view>

#include "common/config/hub_sending.h"
#include "netmail/netmail_store.h"

namespace zorblin {

// How long a node another program keeps busy is waited for: a mailer's
// session or a tosser's pack takes moments.
inline constexpr int kBusyNodeWaitMs = 5000;

// The work files a packet is made in, beside its final name; mailers look
// only at names of twelve characters, so they never take one.
inline constexpr std::string_view kPacketWorkPrefix = ".zorblin-pkt.";
inline constexpr std::string_view kPacketWorkSuffix = ".tmp";

// Netmail as type-2+ packets in a binkley-style outbound, which the mailer
// sends as they lie: one store per outbound directory of a zone. Storing a
// message adds it to the node's netmail packet of the flavour ("NNNNnnnn.cut"
// and so on), or starts one. Nothing is read back from here: answers come
// through the tosser into the netmail base.
class OutboundPacketStore final : public NetmailStore {
 public:
  // `zoneOutbound` a host path; `password` the packet password.
  OutboundPacketStore(std::string zoneOutbound, PacketFlavour flavour, std::string password,
                      int busyWaitMs = kBusyNodeWaitMs);

  const std::string& Place() const override { return place_; }
  std::string Unreadable() const override;
  // Always empty: the outbound holds only what is still to be sent.
  MessageListing ListSince(const StoreMark* mark, std::uint32_t lowest) const override;
  std::optional<NetmailMessage> Read(const ListedMessage& listed) const override;
  // Under the node's busy flag, the packet is made whole in a work file
  // (mode 0640 less the umask), synced, and then takes the packet's name:
  // the existing packet with the message added at its end, or a new one.
  // The mailer sees the old packet or the new one, never a part. The
  // outcome's path is the packet's; it has no message number.
  StoreOutcome Store(const OutgoingNetmail& message, platform::Clock& clock, const StoreObserver& observer) override;
  // Work files no writer holds any more, in the outbound and its point
  // directories.
  std::vector<std::string> ClearLeftovers() const override;

 private:
  std::string place_;
  PacketFlavour flavour_;
  std::string password_;
  int busyWaitMs_;
};

// Whether `workName` names a packet's work file (as a store's observer
// was told it), and the ones of that directory no writer holds any more,
// removed: what a crash left in the outbound, found from the journal.
bool IsPacketWorkName(std::string_view workName);
std::vector<std::string> ClearPacketLeftoversBeside(const std::string& workName);

// The netmail packet beside the work file `workName` that holds the
// message of `msgidLine`; empty when none does (or it is no packet's work
// file): after a crash, where a packet named before the journal heard of it
// lies.
std::string FindQueuedPacket(const std::string& workName, std::string_view msgidLine);

// Whether the packet at `path` still holds the message whose MSGID kludge
// is `msgidLine` ("\x01MSGID: 2:5020/999 6b1ec8e7"): false once the mailer
// has sent the packet (and removed it), or another packet stands in its
// place.
bool PacketStillHolds(const std::string& path, std::string_view msgidLine);

}  // namespace zorblin
