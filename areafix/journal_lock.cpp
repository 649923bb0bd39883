/*
 * Opens the journal file under an advisory whole-file lock. The lock is shared for
 * ReadJournalSnapshot's one read and exclusive for as long as a JournalLock lives. Both go through
 * OpenLocked. JournalLock passes its steps to the hook in order: Opened, LockBusy when it had to
 * wait, Locked, Written and Synced for each append, then Unlocked. Append notes the size before
 * writing, so a failed write or sync can be cut back to it.
 */
#include "areafix/journal_lock.h"

#include "areafix/journal_file.h"
#include "platform/exit/program_exit.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

const std::string kDisplayName = "ZORBLIN.JNL";

// Opens the file and takes its lock; the file now under `path` once it is
// locked, whatever was there when it was opened.
platform::File OpenLocked(const platform::FileSystem& files, const std::filesystem::path& path,
                          platform::File::Mode mode, platform::File::LockKind kind,
                          const std::function<void(JournalStep)>& step) {
  // A lock on an old handle, once the name holds a new file, would lock a file no other program
  // opens any more, so each round opens whatever the name holds now.
  for (;;) {
    platform::File file = files.OpenHost(path, mode, kDisplayName);
    step(JournalStep::Opened);
    // Trying first means LockBusy is reported only when another program holds the lock, before
    // this one blocks on it.
    if (!file.TryLock(kind)) {
      step(JournalStep::LockBusy);
      file.Lock(kind);
    }
    // A compaction that held the lock has put a new file under the name.
    if (file.IsAt(path)) return file;
  }
}

}  // namespace

std::optional<JournalSnapshot> ReadJournalSnapshot(const platform::FileSystem& files,
                                                   const std::filesystem::path& path) {
  if (!files.Exists(path)) return std::nullopt;
  platform::File file =
      OpenLocked(files, path, platform::File::Mode::Read, platform::File::LockKind::Shared, [](JournalStep) {});
  JournalSnapshot snapshot;
  snapshot.identity = file.Identity();
  snapshot.bytes.resize(static_cast<std::size_t>(file.Size()));
  // The string is shrunk to what ReadAt returned: for a size of 100 and a read of 90 bytes, the
  // snapshot holds 90.
  snapshot.bytes.resize(file.ReadAt(0, snapshot.bytes.data(), snapshot.bytes.size()));
  return snapshot;
}

JournalLock::JournalLock(const platform::FileSystem& files, const std::filesystem::path& path,
                         const JournalStepHook& hook)
    : hook_(hook) {
  file_ = OpenLocked(files, path, platform::File::Mode::Append, platform::File::LockKind::Exclusive,
                     [this](JournalStep step) { Step(step); });
  Step(JournalStep::Locked);
}

JournalLock::~JournalLock() {
  // Unlocked is reported only after the lock is released, so a test stopped there finds it free.
  file_.Unlock();
  Step(JournalStep::Unlocked);
}

void JournalLock::Step(JournalStep step) const {
  if (hook_) hook_(step);
}

bool JournalLock::EndsWithLineEnd() {
  const std::uint64_t size = file_.Size();
  // An empty file keeps the preset '\n' and counts as ending with one; for size 5, the byte at
  // offset 4 is read.
  char last = '\n';
  if (size > 0) file_.ReadAt(size - 1, &last, 1);
  return last == '\n';
}

std::string JournalLock::ReadFrom(std::uint64_t offset) {
  const std::uint64_t size = file_.Size();
  std::string bytes;
  // An offset at or past the end gives an empty string and keeps size - offset from wrapping below
  // zero.
  if (size <= offset) return bytes;
  bytes.resize(static_cast<std::size_t>(size - offset));
  bytes.resize(file_.ReadAt(offset, bytes.data(), bytes.size()));
  return bytes;
}

std::optional<JournalWriteFailure> JournalLock::Append(std::string_view bytes) {
  std::uint64_t before = 0;
  try {
    before = file_.Size();
    file_.Write(bytes);
    Step(JournalStep::Written);
    file_.Sync();
    Step(JournalStep::Synced);
    return std::nullopt;
  } catch (const platform::DosError& error) {
    return JournalWriteFailure{JournalErrorReason(error), CutBack(before)};
  }
}

bool JournalLock::CutBack(std::uint64_t size) {
  try {
    // Nothing to cut counts as success without a truncate or sync; any DosError from the size,
    // truncate or sync gives false.
    if (file_.Size() > size) {
      file_.Truncate(size);
      file_.Sync();
    }
    return true;
  } catch (const platform::DosError&) {
    return false;
  }
}

}  // namespace zorblin
