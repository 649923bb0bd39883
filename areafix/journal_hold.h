#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "areafix/journal_line.h"
#include "areafix/journal_lock.h"

namespace zorblin {

class RequestJournal;

// The journal held for writes no other program may come between (a serial
// taken and the records that use it; a batch written ahead of a message's
// name and the word that it got one): taking it locks the file and reads
// what other programs appended since; letting it go unlocks. One program
// holds at most one at a time.
class JournalHold {
 public:
  // When the journal has no file this run, or it cannot be opened, nothing
  // is held: writes then count for this run only, and the journal's
  // Unwritable says why.
  explicit JournalHold(RequestJournal& journal);
  JournalHold(const JournalHold&) = delete;
  JournalHold& operator=(const JournalHold&) = delete;

  bool Held() const { return lock_.has_value(); }
  // Takes `records` into account and appends them as one batch ("batch
  // n=K" and the K records, in one write, then synced). None when they are
  // on the disk; else why not, the file cut back to where it ended.
  std::optional<JournalWriteFailure> Write(const std::vector<JournalLine>& records);
  // Where the file ends now.
  std::uint64_t End() const;
  // Drops what was written after `end` (a batch whose message was never
  // stored); false when the system refused.
  bool CutBack(std::uint64_t end);

 private:
  RequestJournal& journal_;
  std::optional<JournalLock> lock_;
};

}  // namespace zorblin
