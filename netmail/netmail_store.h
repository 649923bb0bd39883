#pragma once

#include "netmail/netmail_reader.h"
#include "netmail/netmail_sender.h"

namespace zorblin {

// A netmail message base, read and sent to alike: the *.MSG directory
// (MsgDirectoryStore) and the JAM base (JamStore) are the two kinds, one of
// them opened by OpenNetmailStore. A new kind of base is a new class behind
// this one. Both interfaces name Place(); a base gives one for both.
class NetmailStore : public NetmailReader, public NetmailSender {
 public:
  const std::string& Place() const override = 0;
  // A sentence naming the base when other users can read the messages
  // written to it (they hold AreaFix passwords); empty when they cannot.
  virtual std::string OpenToOthers() const { return {}; }
};

}  // namespace zorblin
