#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/config/hub_sending.h"
#include "common/config/netmail_place.h"
#include "common/fido/fido_address.h"
#include "netmail/netmail_sender.h"

namespace zorblin {

struct ConfigRecord;

namespace platform {
class FileSystem;
}

// Where a message goes, and where a sending of an earlier run went: the one
// place that chooses a sender. A message to a hub goes to the netmail base
// or to a packet in the mailer's outbound (the hub's `send` key); every
// other netmail goes to the netmail base of its place.

// The sender a message is written to.
struct SendingStore {
  std::unique_ptr<NetmailSender> store;  // none when it cannot be found
  bool packet = false;                   // a packet in the mailer's outbound: no tosser is told
  // Why there is no sender: the setting or path at fault and the reason.
  std::vector<std::string> failure;
};

// The netmail base of `netmail` (OpenNetmailStore): where a netmail that is
// no request goes, and a request to a hub with send = netmail.
SendingStore OpenNetmailSending(const platform::FileSystem& files, const ConfigRecord& config,
                                const NetmailPlace& netmail = {});

// For send = netmail the netmail base where netmail lives (OpenNetmailSending
// with `netmail`); for send = outbound the packet store of the hub's zone
// outbound, named by outbound = DIR or found in binkd's configuration.
SendingStore OpenSendingStore(const platform::FileSystem& files, const ConfigRecord& config, const HubSending& sending,
                              const FidoAddress& hub, const NetmailPlace& netmail = {});

// The same for hub `hub` (1 and up) of the configuration, with its sending
// keys read from ZORBLIN.INI; bad keys are a failure, so that a request
// meant for the outbound never goes elsewhere unseen.
SendingStore OpenHubSendingStore(const platform::FileSystem& files, const ConfigRecord& config, int hub,
                                 const FidoAddress& address, const NetmailPlace& netmail = {});

// The packet stores of every hub of the configuration sent to by the
// outbound whose outbound is found: where a start looks for what a crash
// left while a packet was made.
std::vector<std::unique_ptr<NetmailSender>> OpenOutboundStores(const platform::FileSystem& files,
                                                               const ConfigRecord& config);

// The sender that made the work file `workName` (as the journal noted it),
// when that work lies apart from every netmail base: the packet store of
// the outbound directory it lies in. None for a netmail base's work, which
// the base's own ClearLeftovers finds.
std::unique_ptr<NetmailSender> SenderOfWork(const platform::FileSystem& files, const std::string& workName);

// The sender that left `path` (as a Stored record names it) for a mailer to
// take: the packet store of its directory; none for an empty path.
std::unique_ptr<NetmailSender> SenderOfQueued(const platform::FileSystem& files, const std::string& path);

}  // namespace zorblin
