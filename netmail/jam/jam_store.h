#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "netmail/jam/jam_files.h"
#include "netmail/jam/jam_writer.h"
#include "netmail/netmail_store.h"

namespace zorblin {

namespace platform {
class FileSystem;
}

// Netmail in a JAM message base, named by the common name of its files
// without extension ("/var/spool/ftn/netmail"; a DOS path goes through the
// drive mapping).
//
// Listing: a mark is the highest message number and the base header's
// modification counter. When both are unchanged a listing costs the base
// header and the index's size; else the index records past the mark's
// number are read. Numbers are never taken back in JAM, so a changed
// message under an old number (a tosser marking one sent) is not listed;
// a base whose highest number fell (packed, made anew) is listed again
// from `lowest`.
//
// Storing: the message is appended under the base's lock (jam::AppendMessage).
// The store's steps for the journal: WorkFileMade once the base is locked,
// Written once the header is on the disk and not yet in the index (no
// reader or tosser sees it), Named once the index and the base header name
// it. The "work file" is the header's place, "netmail.jhr@1224": a stop
// between Written and Named leaves that header unlisted at the end of the
// .jhr, and ClearLeftovers cuts it and gives that name back, so the journal
// takes the request as never sent; a stop after Named leaves a whole
// message, found again by its MSGID.
class JamStore final : public NetmailStore {
 public:
  // `base` as the configuration wrote it.
  JamStore(const platform::FileSystem& files, std::string_view base);

  const std::string& Place() const override { return place_; }
  std::string Unreadable() const override;
  MessageListing ListSince(const StoreMark* mark, std::uint32_t lowest) const override;
  // Deleted messages and headers or texts that are not whole give none.
  std::optional<NetmailMessage> Read(const ListedMessage& listed) const override;
  StoreOutcome Store(const OutgoingNetmail& message, platform::Clock& clock, const StoreObserver& observer) override;
  std::vector<std::string> ClearLeftovers() const override;
  std::string LeftoverRemoved(const std::string& name) const override;
  // "The JAM base /x can be read by other users ... (chmod o-rw ...)".
  std::string OpenToOthers() const override;
  // A header of this base noted as "netmail.jhr@1224" that no index record
  // names: marked deleted and its subject (the AreaFix password) blanked.
  bool ClearHalfKept(const std::string& workName) const override;

  // Told each step of the writer, for tests that stop it between them.
  void SetWriteHook(std::function<void(jam::WriteStep)> hook) { writeHook_ = std::move(hook); }
  // The base's files on this system; none for an unmapped drive.
  const std::optional<jam::BasePaths>& Paths() const { return paths_; }

 private:
  jam::BaseReader* Reader() const;
  std::string HostText() const;

  const platform::FileSystem& files_;
  std::string place_;
  std::optional<jam::BasePaths> paths_;
  std::function<void(jam::WriteStep)> writeHook_;
  // Kept open between reads of one listing; closed before every write, since
  // closing a descriptor of the .jhr would let the writer's lock go.
  mutable std::unique_ptr<jam::BaseReader> reader_;
};

// "message 17 of JAM base /var/spool/ftn/netmail"
std::string JamMessageName(std::uint32_t number, const std::string& base);

}  // namespace zorblin
