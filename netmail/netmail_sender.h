#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/fido/fido_address.h"

namespace zorblin {

namespace platform {
class Clock;
}

// A message of the sysop's for a store to keep: private, killed once sent,
// local, and crash when asked; one to be kept where it lies is marked sent
// instead of killed once sent, so that no tosser handles it again.
struct OutgoingNetmail {
  std::string from;
  FidoAddress orig;
  std::string to;
  FidoAddress dest;
  std::string subject;
  bool crash = false;
  // The text: kludge lines ("\x01MSGID: ...") first, then the body. A store
  // adds what its format needs to carry the addresses.
  std::vector<std::string> lines;
  bool keep = false;  // sent, not killed: a report the sysop reads where it lies
};

struct StoreOutcome {
  bool opened = true;  // false: the store could not be opened at all
  bool stored = false;
  std::uint32_t number = 0;
  std::string path;  // where the message lies on this system
  // How notices name it ("14.msg", "message 17 of JAM base /var/spool/ftn/netmail")
  // and how a closing line ends after its count of lines (" in
  // /home/fido/netmail/14.msg", ", message 17 of JAM base ...").
  std::string storedAs;
  std::string closing;
  // Why an opened store kept nothing, one line each: where the store is, as
  // written and on this system, and the system's reason.
  std::vector<std::string> failure;
};

// The steps of keeping a message, for whoever must act between them: the
// request journal notes a request once its message is whole and before it
// has its name, so that a crash in between is found at the next start.
enum class StoreStep : std::uint8_t {
  WorkFileMade,  // an empty work file, readable by its owner alone
  Written,       // the message whole on the disk, not yet under its name
  Named,         // under its name, for mailers to take
};
// Told each step, with the name of the message's work file.
using StoreObserver = std::function<void(StoreStep step, const std::string& workName)>;

// What sends: keeps a message of the sysop's where a mailer or a tosser
// takes it, and finds or clears what a send stopped by a crash left behind.
// A netmail base is one (NetmailStore); a packet in the mailer's outbound
// (OutboundPacketStore) is one that reads nothing back. Which one a message
// goes to is chosen in sending_store.h alone.
class NetmailSender {
 public:
  NetmailSender() = default;
  NetmailSender(const NetmailSender&) = delete;
  NetmailSender& operator=(const NetmailSender&) = delete;
  virtual ~NetmailSender() = default;

  // Where the sender keeps messages, as the configuration names it.
  virtual const std::string& Place() const = 0;
  // Keeps one message, stamped with the clock's time; `observer` (may be
  // empty) is told each step.
  virtual StoreOutcome Store(const OutgoingNetmail& message, platform::Clock& clock,
                             const StoreObserver& observer) = 0;
  // Removes what a Store stopped halfway by a crash left behind (a work
  // file may hold a password) and nobody is writing any more; the work
  // file names removed.
  virtual std::vector<std::string> ClearLeftovers() const = 0;
  // The end of the sentence telling the sysop that one of them was removed
  // ("its unfinished file ZR1A2B3C.TMP was removed from the netmail
  // directory.").
  virtual std::string LeftoverRemoved(const std::string& name) const {
    return "its unfinished file " + name + " was removed.";
  }
  // The whole sentence of it; a sender that also clears what is no
  // netmail (a busy flag) words those itself.
  virtual std::string LeftoverNotice(const std::string& name) const {
    return "A netmail that Zorblin was writing when it stopped was never sent: " + LeftoverRemoved(name);
  }
  // The work `workName` a sending noted, when it was left halfway and
  // ClearLeftovers could not find it (others have written behind it since):
  // made harmless, and true. A sender whose work ClearLeftovers always finds
  // says false.
  virtual bool ClearHalfKept(const std::string& /*workName*/) const { return false; }
  // Where the message whose MSGID kludge line is `msgidLine` ("\x01MSGID:
  // 2:5020/999 6b1ec8e7") still waits in this sender's place for a mailer to
  // take it, after a crash kept its name from the journal; empty when it
  // waits nowhere. A netmail base says empty: its messages are found again
  // by reading them.
  virtual std::string FindQueued(std::string_view /*msgidLine*/) const { return {}; }
  // Whether `path` (as a Store or FindQueued named it) still holds the
  // message of `msgidLine`: queued until the mailer takes it. A netmail base
  // names no such path and says false.
  virtual bool StillQueued(const std::string& /*path*/, std::string_view /*msgidLine*/) const { return false; }
};

}  // namespace zorblin
