#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/config/hub_sending.h"
#include "common/config/netmail_place.h"
#include "common/fido/fido_address.h"
#include "netmail/netmail_store.h"

namespace zorblin {

struct ConfigRecord;

namespace platform {
class FileSystem;
}

// The store a message to a hub is written to.
struct SendingStore {
  std::unique_ptr<NetmailStore> store;  // none when it cannot be found
  bool packet = false;                  // a packet in the mailer's outbound: no tosser is told
  // Why there is no store: the setting or path at fault and the reason.
  std::vector<std::string> failure;
};

// For send = netmail the netmail base where netmail lives (OpenNetmailStore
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
std::vector<std::unique_ptr<NetmailStore>> OpenOutboundStores(const platform::FileSystem& files,
                                                              const ConfigRecord& config);

}  // namespace zorblin
