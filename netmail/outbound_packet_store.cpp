/*
 * Adds outgoing netmail to a node's packet in a binkley-style outbound so that the mailer never
 * sees a half-written file. Store takes the node's busy flag, reads and checks any packet already
 * there, and builds the whole new packet in memory. It then writes that packet to a locked work
 * file beside the target and renames it onto the packet's name. The WorkFile guard removes the
 * work file if anything fails before the rename. ClearLeftovers later removes work files that no
 * writer holds and busy flags from stopped runs, and FindQueued and StillQueued look for a
 * message's MSGID line in the packets.
 */
#include "netmail/outbound_packet_store.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "netmail/busy_flag.h"
#include "netmail/outbound_names.h"
#include "netmail/packet_bytes.h"
#include "platform/clock/clock.h"
#include "platform/exit/program_exit.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/files/temporary_files.h"

namespace zorblin {

namespace {

namespace fs = std::filesystem;

// Larger than any packet of netmail a tosser leaves for one node.
constexpr std::uint64_t kLargestPacketBytes = 64ULL * 1024 * 1024;

// The system's own error text is preferred; a DosError with no system code is reported by its DOS
// number.
std::string ReasonOf(const platform::DosError& error) {
  return error.SystemError() != 0 ? platform::SystemErrorText(error.SystemError())
                                  : "DOS error " + std::to_string(error.Number());
}

// The whole file is read into one string.
std::string ReadWhole(const fs::path& path) {
  platform::File file = platform::File::Open(path, platform::File::Mode::Read, path.string());
  // A file larger than kLargestPacketBytes is refused with a DOS access-denied error, so callers
  // handle it like any other unreadable file.
  if (file.Size() > kLargestPacketBytes) {
    throw platform::DosError(platform::kDosAccessDenied, "read", path.string());
  }
  std::string bytes(file.Size(), '\0');
  // The string keeps only as many bytes as Read returned, should fewer arrive than Size reported.
  bytes.resize(file.Read(bytes.data(), bytes.size()));
  return bytes;
}

// Net, node and point must match exactly; a header zone of 0 matches any zone.
bool SameNode(const FidoAddress& header, const FidoAddress& hub) {
  // Some writers leave the header's zone out.
  return header.net == hub.net && header.node == hub.node && header.point == hub.point &&
         (header.zone == 0 || header.zone == hub.zone);
}

// Why the packet already there cannot take one more message; empty when it
// can.
std::string UnfitPacket(std::string_view bytes, const FidoAddress& hub) {
  // There are no ends when the bytes number fewer than 60, which is the 58-byte header plus the
  // two-byte end.
  const auto ends = ReadPacketEnds(bytes);
  if (!ends) return "the packet already there is too short to be one; it is left as it is";
  if (!ends->terminated) return "the packet already there does not end as a packet ends; it is left as it is";
  // The packet is compared with the message's destination, so a file under this node's name that
  // is addressed elsewhere is never added to.
  if (!SameNode(ends->dest, hub)) return "the packet already there is addressed to another node; it is left as it is";
  return {};
}

// Owns a uniquely named work file in the packet's directory, made with the work prefix and suffix
// and registered with RemoveOnSignal; its destructor removes the file unless Named() was called.
class WorkFile {
 public:
  WorkFile(const platform::FileSystem& files, const fs::path& directory)
      : files_(files),
        file_(platform::File::CreateUnique(directory, kPacketWorkPrefix, kPacketWorkSuffix, 0640)),
        guard_(file_.Path()) {
    // Held until it has its name or is gone, so that no start of another
    // program takes it for a leftover.
    file_.Lock(platform::File::LockKind::Exclusive);
  }
  ~WorkFile() {
    // Only a work file that never took the packet's name is removed; Store calls Named() right
    // after a successful rename.
    if (!named_) files_.RemoveHost(file_.Path());
  }
  WorkFile(const WorkFile&) = delete;
  WorkFile& operator=(const WorkFile&) = delete;
  platform::File& File() { return file_; }
  void Named() { named_ = true; }

 private:
  const platform::FileSystem& files_;
  platform::File file_;
  platform::RemoveOnSignal guard_;
  bool named_ = false;
};

// The names with the work prefix and suffix are the only ones that ClearLeftovers may remove and
// that IsPacketWorkName accepts.
bool IsPacketWorkFile(const std::string& name) {
  return name.starts_with(kPacketWorkPrefix) && name.ends_with(kPacketWorkSuffix);
}

}  // namespace

OutboundPacketStore::OutboundPacketStore(const platform::FileSystem& files, std::string zoneOutbound,
                                         PacketFlavour flavour, std::string password, int busyWaitMs)
    : files_(files),
      place_(std::move(zoneOutbound)),
      flavour_(flavour),
      password_(std::move(password)),
      busyWaitMs_(busyWaitMs) {}

// Store checks this before anything else; Exists is tested first, so a missing outbound gets its
// own reason and not the not-a-directory one.
std::string OutboundPacketStore::Unreadable() const {
  if (!files_.Exists(place_)) return "the outbound " + place_ + " does not exist";
  if (!files_.IsDirectory(place_)) return "the outbound " + place_ + " is not a directory";
  return {};
}

StoreOutcome OutboundPacketStore::Store(const OutgoingNetmail& message, platform::Clock& clock,
                                        const StoreObserver& observer) {
  StoreOutcome outcome;
  // Net 1, node 100 with the Crash flavour gives <outbound>/00010064.cut; the extension comes from
  // the store's flavour and not from the message.
  const fs::path base = OutboundBase(place_, message.dest);
  const fs::path target = fs::path(base).concat("." + PacketExtension(flavour_));
  // Every failure gives the same three lines, naming the outbound, the packet path and the reason,
  // and leaves stored false.
  const auto fail = [&](const std::string& reason) {
    outcome.failure = {"Outbound:          " + place_, "Packet:            " + target.string(),
                       "Reason:            " + reason};
    return outcome;
  };
  if (const std::string unreadable = Unreadable(); !unreadable.empty()) return fail(unreadable);
  // Only a point needs its own NNNNnnnn.pnt directory; a node's packet lies in the outbound
  // itself.
  if (message.dest.point != 0 && !files_.IsDirectory(base.parent_path())) {
    if (const std::string reason = files_.MakeDirectory(base.parent_path()); !reason.empty())
      return fail("the point directory " + base.parent_path().string() + " cannot be made: " + reason);
  }

  std::string problem;
  // The flag is taken before the packet is read, and the optional lives until Store returns, so it
  // spans the read, the write and the rename; problem holds the reason when the flag cannot be
  // had.
  const std::optional<BusyFlag> busy = BusyFlag::Take(files_, base, clock, busyWaitMs_, problem);
  if (!busy) return fail(problem);

  try {
    std::string bytes;
    // An empty file is no packet to add to; it is replaced like one.
    const bool present = files_.Exists(target);
    // A present file of size 0, or one whose size cannot be read, gets a fresh header, yet it is
    // still replaced through RenameReplacing because present is true.
    if (present && files_.FileSize(target).value_or(0) > 0) {
      bytes = ReadWhole(target);
      if (const std::string unfit = UnfitPacket(bytes, message.dest); !unfit.empty()) return fail(unfit);
      // The two 0 bytes that ended the packet are dropped so the new message follows the last one;
      // UnfitPacket has already shown that they are there.
      bytes.resize(bytes.size() - kPacketEnd.size());
    } else {
      // A new packet's header carries the store's password and runs from the message's origin to
      // its destination.
      bytes = PacketHeaderBytes({message.orig, message.dest, clock.Now(), password_});
    }
    // The packed message is appended after any old ones, and the packet end is written once more
    // after it.
    bytes += PackedMessageBytes(message, clock.Now());
    bytes += kPacketEnd;

    // The work file lies in the same directory as the target, so the rename stays within one
    // directory.
    WorkFile work(files_, base.parent_path());
    const std::string workName = work.File().Path().string();
    if (observer) observer(StoreStep::WorkFileMade, workName);
    work.File().Write(bytes);
    // The bytes are synced before the rename, so the packet's name is never given to data not yet
    // on disk.
    work.File().Sync();
    if (observer) observer(StoreStep::Written, workName);
    // An existing packet is replaced whole; a new name must not exist yet, and if it does, another
    // writer went past the busy flag.
    if (present) {
      platform::RenameReplacing(work.File().Path(), target);
    } else if (!platform::RenameNoReplace(work.File().Path(), target)) {
      return fail("another program wrote the packet meanwhile, though the node's busy flag was held");
    }
    // Named() is set only after the rename succeeds, so a throw from Write, Sync or the rename
    // leaves the work file to the destructor.
    work.Named();
    if (observer) observer(StoreStep::Named, workName);
  } catch (const platform::DosError& failure) {
    // Any DosError on the way becomes a failure naming its file, and the reason comes from
    // ReasonOf.
    return fail(failure.FileName() + ": " + ReasonOf(failure));
  }
  outcome.stored = true;
  outcome.path = target.string();
  return outcome;
}

// The outbound is searched along with each *.pnt subdirectory, one level deep only.
std::vector<std::string> OutboundPacketStore::ClearLeftovers() const {
  std::vector<std::string> removed;
  std::vector<fs::path> directories{place_};
  for (const platform::DirectoryEntry& entry : files_.ListDirectory(place_)) {
    if (entry.path.extension() == ".pnt" && entry.directory) directories.push_back(entry.path);
  }
  for (const fs::path& directory : directories) {
    // Busy flags of stopped runs are cleared first, and their names are returned alongside the
    // removed work files.
    for (std::string& flag : ClearStoppedBusyFlags(files_, directory)) removed.push_back(std::move(flag));
    for (const platform::DirectoryEntry& entry : files_.ListDirectory(directory)) {
      const std::string name = entry.path.filename().string();
      if (!IsPacketWorkFile(name)) continue;
      try {
        platform::File file = platform::File::Open(entry.path, platform::File::Mode::Read);
        // A work file whose writer still holds its lock is skipped; IsAt makes sure the opened
        // file is still the one at that path before it is removed.
        if (!file.TryLock(platform::File::LockKind::Exclusive) || !file.IsAt(entry.path)) continue;
        if (files_.RemoveHost(entry.path)) removed.push_back(name);
      } catch (const platform::DosError&) {
        continue;  // gone meanwhile
      }
    }
  }
  return removed;
}

std::string OutboundPacketStore::LeftoverRemoved(const std::string& name) const {
  return "its unfinished file " + name + " was removed from the outbound.";
}

std::string OutboundPacketStore::LeftoverNotice(const std::string& name) const {
  // A name that is no busy flag gets the base sender's notice; a busy-flag name not ending in .bsy
  // is a temporary that a run was still making when it stopped.
  if (!IsBusyFlagName(name)) return NetmailSender::LeftoverNotice(name);
  if (!name.ends_with(".bsy")) {
    return "A busy flag Zorblin was making when it stopped, " + name + ", was removed from the outbound " + place_ +
           ".";
  }
  return "The busy flag " + name + " that a run of Zorblin held when it was stopped was removed from the outbound " +
         place_ + ": the mailer calls that node again.";
}

std::string OutboundPacketStore::FindQueued(std::string_view msgidLine) const {
  for (const platform::DirectoryEntry& entry : files_.ListDirectory(place_)) {
    const std::string name = entry.path.filename().string();
    // "NNNNnnnn.?ut", the names mailers send as netmail packets.
    const bool packet = name.size() == 12 && name[8] == '.' && (name.ends_with("ut") || name.ends_with("UT"));
    if (packet && StillQueued(entry.path.string(), msgidLine)) return entry.path.string();
  }
  return {};
}

bool OutboundPacketStore::StillQueued(const std::string& path, std::string_view msgidLine) const {
  try {
    // A read failure, as when the mailer has sent the packet and removed it, counts as no longer
    // queued.
    return ReadWhole(path).find(msgidLine) != std::string::npos;
  } catch (const platform::DosError&) {
    return false;
  }
}

// A relative name is never taken for a work file, whatever its file name.
bool IsPacketWorkName(std::string_view workName) {
  return fs::path(workName).is_absolute() && IsPacketWorkFile(fs::path(workName).filename().string());
}

}  // namespace zorblin
