#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/fido/fido_address.h"

namespace zorblin {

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

// What reads the answers in a netmail message base: list what came after a
// mark, read one message. A base is read through this alone (ReadReplies,
// MendSendings); NetmailStore (netmail_store.h) is a base that also sends.
class NetmailReader {
 public:
  NetmailReader() = default;
  NetmailReader(const NetmailReader&) = delete;
  NetmailReader& operator=(const NetmailReader&) = delete;
  virtual ~NetmailReader() = default;

  // Where the base is, as the configuration names it; marks carry it.
  virtual const std::string& Place() const = 0;
  // Why the base cannot be read now, as a sentence's end ("the netmail
  // directory C:\MAIL\ cannot be read"); empty when it can.
  virtual std::string Unreadable() const = 0;
  // The messages added or changed since `mark`, which must be one of this
  // base's; without a mark, every message numbered `lowest` or above.
  virtual MessageListing ListSince(const StoreMark* mark, std::uint32_t lowest) const = 0;
  // One listed message; none when it is gone or holds no whole header.
  virtual std::optional<NetmailMessage> Read(const ListedMessage& listed) const = 0;
};

}  // namespace zorblin
