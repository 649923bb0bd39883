#pragma once

#include <string>
#include <string_view>

#include "common/config/hub_sending.h"
#include "netmail/netmail_sender.h"

namespace zorblin {

namespace platform {
class FileSystem;
}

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
// and so on), or starts one. A sender only: nothing is read back from here,
// answers come through the tosser into the netmail base.
class OutboundPacketStore final : public NetmailSender {
 public:
  // `zoneOutbound` a host path; `password` the packet password.
  OutboundPacketStore(const platform::FileSystem& files, std::string zoneOutbound, PacketFlavour flavour,
                      std::string password, int busyWaitMs = kBusyNodeWaitMs);

  const std::string& Place() const override { return place_; }
  // Why no packet can be made there now ("the outbound /x does not
  // exist"); empty when one can.
  std::string Unreadable() const;
  // Under the node's busy flag, the packet is made whole in a work file
  // (mode 0640 less the umask), synced, and then takes the packet's name:
  // the existing packet with the message added at its end, or a new one.
  // The mailer sees the old packet or the new one, never a part. The
  // outcome's path is the packet's; it has no message number.
  StoreOutcome Store(const OutgoingNetmail& message, platform::Clock& clock, const StoreObserver& observer) override;
  // Work files no writer holds any more, and the busy flags (and their
  // temporaries) of runs of ours that were killed, in the outbound and its
  // point directories.
  std::vector<std::string> ClearLeftovers() const override;
  // "its unfinished file .zorblin-pkt.x.tmp was removed from the outbound."
  std::string LeftoverRemoved(const std::string& name) const override;
  // For a busy flag, that it was left and is gone, so the mailer calls the
  // node again.
  std::string LeftoverNotice(const std::string& name) const override;
  // The netmail packet ("NNNNnnnn.?ut") of this outbound that holds the
  // message: after a crash, where a packet named before the journal heard
  // of it lies.
  std::string FindQueued(std::string_view msgidLine) const override;
  // False once the mailer has sent the packet (and removed it), or another
  // packet stands in its place.
  bool StillQueued(const std::string& path, std::string_view msgidLine) const override;

 private:
  const platform::FileSystem& files_;
  std::string place_;
  PacketFlavour flavour_;
  std::string password_;
  int busyWaitMs_;
};

// Whether `workName` names a packet's work file (as a store's observer
// was told it): the sender that made it is the packet store of its
// directory (SenderOfWork).
bool IsPacketWorkName(std::string_view workName);

}  // namespace zorblin
