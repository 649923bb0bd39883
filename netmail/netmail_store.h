#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/fido/fido_address.h"

namespace zorblin {

namespace platform {
class Clock;
}

// How far a listing of a store reached: the store it was taken of (its
// place, as the configuration names it), the highest message number and
// the newest change seen then. Whoever reads the store keeps it until the
// next listing.
struct StoreMark {
  std::string place;
  std::uint32_t highestNumber = 0;
  std::int64_t newestModifiedNs = 0;
};

// A message a listing found; `handle` is the store's own way back to it,
// for Read alone.
struct ListedMessage {
  std::uint32_t number = 0;
  std::string handle;
};

struct MessageListing {
  std::vector<ListedMessage> messages;  // in the order the store lists them
  StoreMark mark;                       // covers every message there now
};

// A netmail message as a store gives it back. The zones of the addresses
// are known only when the message names them (zonesKnown); else they are 0.
struct NetmailMessage {
  std::uint32_t number = 0;
  std::string key;  // the same message read again, under any number, gives the same key
  std::string from;
  std::string to;
  std::string subject;
  bool local = false;  // written on this system, not received
  FidoAddress orig;
  FidoAddress dest;
  bool zonesKnown = false;
  std::string msgid;  // the values of the MSGID and REPLY kludges, as written
  std::string reply;
  // The value of the CHRS kludge (or of CHARSET, its older name) as written
  // ("CP866 2"); empty without one.
  std::string charset;
  // The text's lines without kludge lines and SEEN-BY lines.
  std::vector<std::string> lines;
};

// A message of the sysop's for a store to keep: private, killed once sent,
// local, and crash when asked.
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

// A netmail message base as everything above netmail/ sees it: list what
// came after a mark, read one message, store one. The *.MSG directory is
// one such store; a new kind of base is a new class behind this one.
class NetmailStore {
 public:
  NetmailStore() = default;
  NetmailStore(const NetmailStore&) = delete;
  NetmailStore& operator=(const NetmailStore&) = delete;
  virtual ~NetmailStore() = default;

  // Where the store is, as the configuration names it; marks carry it.
  virtual const std::string& Place() const = 0;
  // Why the store cannot be read now, as a sentence's end ("the netmail
  // directory C:\MAIL\ cannot be read"); empty when it can.
  virtual std::string Unreadable() const = 0;
  // The messages added or changed since `mark`, which must be one of this
  // store's; without a mark, every message numbered `lowest` or above.
  virtual MessageListing ListSince(const StoreMark* mark, std::uint32_t lowest) const = 0;
  // One listed message; none when it is gone or holds no whole header.
  virtual std::optional<NetmailMessage> Read(const ListedMessage& listed) const = 0;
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
  // The work `workName` a sending noted, when it was left halfway and
  // ClearLeftovers could not find it (others have written behind it since):
  // made harmless, and true. A store whose work ClearLeftovers always finds
  // says false.
  virtual bool ClearHalfKept(const std::string& /*workName*/) const { return false; }
};

}  // namespace zorblin
