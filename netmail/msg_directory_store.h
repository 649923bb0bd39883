#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "netmail/netmail_store.h"

namespace zorblin {

namespace platform {
class FileSystem;
}

// The largest part of a message file that is read.
inline constexpr std::size_t kLargestReadMessageBytes = 1024 * 1024;

// Netmail as one FTS-0001 *.MSG file per message in a directory (a DOS
// path, taken in capitals with a closing backslash). Messages are written
// through the stored message base (StoredMessageBase) and read through
// DecodeStoredMessage; a listing costs one directory listing, and only the
// files it names are opened.
class MsgDirectoryStore final : public NetmailStore {
 public:
  // `directory` as the sysop wrote it (NetmailDir).
  MsgDirectoryStore(const platform::FileSystem& files, std::string_view directory);

  const std::string& Place() const override { return place_; }
  std::string Unreadable() const override;
  // A file is new when it is numbered above the mark's highest number or
  // changed after its newest change (a tosser may reuse the number of a
  // message it killed); any letter case of the name counts.
  MessageListing ListSince(const StoreMark* mark, std::uint32_t lowest) const override;
  // The key hashes the names, subject, date and text, not the number or
  // the times read: the same answer read again is known by it.
  std::optional<NetmailMessage> Read(const ListedMessage& listed) const override;
  // The message gets the next free number (see StoredMessageBase). The
  // address kludges come first: TOPT, FMPT, INTL as the points and zones
  // ask. A message that cannot be stored leaves no work file behind; the
  // failure names the directory and the system's reason.
  StoreOutcome Store(const OutgoingNetmail& message, platform::Clock& clock,
                     const StoreObserver& observer) override;
  // The work files ("zr??????.tmp") no writer holds any more.
  std::vector<std::string> ClearLeftovers() const override;
  std::string LeftoverRemoved(const std::string& name) const override;

 private:
  const platform::FileSystem& files_;
  std::string written_;  // as the sysop wrote it
  std::string place_;
};

}  // namespace zorblin
