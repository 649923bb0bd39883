#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file.h"

namespace zorblin {

namespace platform {
class FileSystem;
}

// The steps of a write to the journal and of a netmail sent with it, for a
// test that stops a program between them (to let another one in, or to
// kill it there).
enum class JournalStep : std::uint8_t {
  Opened,          // the file is open, not yet locked
  LockBusy,        // another program holds the lock: waiting for it
  Locked,
  CaughtUp,        // what other programs appended since is read
  SerialChosen,    // a MSGID serial is taken
  Written,         // a batch is written...
  Synced,          // ...and on the disk
  Unlocked,
  MessageStarted,  // the netmail's work file is made
  MessageWritten,  // the netmail is whole on the disk, not yet under its name
  MessageNamed,    // the netmail is under its name, for mailers to take
};
using JournalStepHook = std::function<void(JournalStep)>;

// What a failed append left: the system's reason, and whether the file is
// as it was before (the part written cut off again).
struct JournalWriteFailure {
  std::string reason;
  bool cutBack = false;
};

// The journal file as read under a shared lock: no writer was half way
// through a batch.
struct JournalSnapshot {
  std::string bytes;
  platform::FileIdentity identity;
};

// Reads the whole journal at `path` (a host path); none when there is no
// file. Raises DosError when it cannot be read.
std::optional<JournalSnapshot> ReadJournalSnapshot(const platform::FileSystem& files,
                                                   const std::filesystem::path& path);

// The journal file open for appending under its lock (an advisory lock of
// the whole file): while one is held, no other program that asks for it
// writes the file, compacts it or reads it. The system lets go of the lock
// when the program ends, however it ends.
class JournalLock {
 public:
  // Opens the file (making it when missing) and waits for its lock; a file
  // put in its place meanwhile (by a compaction) is opened anew. Raises
  // DosError when it cannot be opened.
  JournalLock(const platform::FileSystem& files, const std::filesystem::path& path, const JournalStepHook& hook);
  ~JournalLock();
  JournalLock(const JournalLock&) = delete;
  JournalLock& operator=(const JournalLock&) = delete;

  platform::FileIdentity Identity() const { return file_.Identity(); }
  std::uint64_t Size() const { return file_.Size(); }
  // Whether the file is empty or ends with a line end.
  bool EndsWithLineEnd();
  // The bytes from `offset` to the end.
  std::string ReadFrom(std::uint64_t offset);
  // Appends `bytes` in one write and puts them on the disk. On failure the
  // file is cut back to where it ended, so nothing of them stays.
  std::optional<JournalWriteFailure> Append(std::string_view bytes);
  // Cuts the file back to `size` and puts that on the disk; false when the
  // system refused.
  bool CutBack(std::uint64_t size);

 private:
  void Step(JournalStep step) const;

  platform::File file_;
  JournalStepHook hook_;
};

}  // namespace zorblin
