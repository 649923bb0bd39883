// RequestJournal::Load: reading the journal file, setting a damaged one
// aside, compacting one past its limit.
#include "areafix/request_journal.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "areafix/journal_compaction.h"
#include "areafix/journal_file.h"
#include "platform/exit/program_exit.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

// The journal is read whole; one far past the limit is not ours to read.
constexpr std::uint64_t kLargestReadable = 16 * kJournalLimitBytes;

}  // namespace

// Read failures never throw out of here: each one becomes a notice on the returned journal, and a
// journal whose file_ is cleared has no file of its own.
RequestJournal RequestJournal::Load(const platform::FileSystem& files, const platform::DateTime& now) {
  std::filesystem::path path;
  try {
    path = files.ToHost(kJournalFileName);
  } catch (const platform::DosError&) {
    // A name the file system cannot map gives a default journal, with no path and no notice.
    return RequestJournal();
  }
  RequestJournal journal(path);
  std::error_code missing;
  // An error while checking counts as absent, because exists() with an error_code returns false.
  // The journal still keeps the path.
  if (!std::filesystem::exists(path, missing)) return journal;

  std::string bytes;
  try {
    platform::File file = platform::File::Open(path, platform::File::Mode::Read, std::string(kJournalFileName));
    // At most one byte past kLargestReadable is read, so an oversized file shows up as
    // bytes.size() > kLargestReadable without being read whole. A file of 20 limits reads 16
    // limits plus one byte.
    const std::uint64_t size = std::min(file.Size(), kLargestReadable + 1);
    bytes.resize(static_cast<std::size_t>(size));
    // The buffer shrinks to what Read actually returned.
    bytes.resize(file.Read(bytes.data(), bytes.size()));
  } catch (const platform::DosError& error) {
    journal.notices_.push_back("The request journal " + std::string(kJournalFileName) + " cannot be read: " +
                               JournalErrorReason(error) + "; it is left as it is and not used.");
    // Clearing file_ unbinds the journal from the unreadable file, matching the notice that the
    // file is not used.
    journal.file_.clear();
    return journal;
  }

  std::vector<RawJournalLine> lines = SplitJournalLines(bytes);
  // This is set before the empty check below, so an empty file leaves it false.
  journal.endsInsideLine_ = !bytes.empty() && bytes.back() != '\n';
  std::string problem;
  // An existing empty file gives an empty journal bound to the path, with no notice.
  if (bytes.empty()) return journal;
  // The header is checked first, so a foreign file is named as foreign even when it is also huge
  // or binary.
  if (lines.empty() || !JournalHeadVersion(lines.front().text)) {
    problem = "is not a Zorblin request journal";
  } else if (bytes.size() > kLargestReadable) {
    problem = "is larger than a request journal can be";
  } else if (bytes.find('\0') != std::string::npos) {
    problem = "holds binary data";
  } else {
    for (std::size_t i = 1; i < lines.size() && problem.empty(); ++i) {
      if (lines[i].text.empty() || lines[i].text.starts_with('#')) continue;
      // A line followed by the cut comment is skipped: it is neither parsed nor applied.
      if (i + 1 < lines.size() && lines[i + 1].text == kJournalCutComment) continue;
      lines[i].parsed = ParseJournalLine(lines[i].text);
      if (!lines[i].parsed || !journal.Apply(*lines[i].parsed)) {
        problem = "is damaged at line " + std::to_string(i + 1);
      }
    }
  }
  if (!problem.empty()) {
    // A fresh journal drops whatever the partial Apply calls had already added to `journal`.
    RequestJournal fresh(path);
    const auto aside = SetJournalAside(path);
    fresh.notices_.push_back(
        "The request journal " + std::string(kJournalFileName) + " " + problem +
        (aside ? "; it was set aside as " + aside->filename().string() + " and a new one is started."
               : "; it could not be set aside and is not used."));
    // If the file could not be set aside, the new journal is kept off the damaged file.
    if (!aside) fresh.file_.clear();
    return fresh;
  }

  // Only files between kJournalLimitBytes and kLargestReadable reach here; larger ones were
  // rejected above.
  if (bytes.size() > kJournalLimitBytes) {
    const std::vector<std::string> kept = CompactedJournalLines(lines, journal, now);
    std::filesystem::path work;
    try {
      // The temporary file goes in the journal's own directory, so RenameReplacing moves it within
      // one directory.
      platform::File copy = platform::File::CreateUnique(path.parent_path(), "zrbjnl", ".tmp", 0644);
      work = copy.Path();
      std::string text;
      for (const std::string& line : kept) text += line + "\n";
      copy.Write(text);
      // The copy is synced and closed before the rename, so the name never points at an unsynced
      // copy.
      copy.Sync();
      copy.Close();
      platform::RenameReplacing(copy.Path(), path);
      // Read back what is now on the disk, so the journal and the file agree.
      RequestJournal compacted(path);
      for (std::size_t i = 1; i < kept.size(); ++i) {
        // kept[0] is the header. Lines that fail to parse are dropped, and Apply's result is
        // ignored.
        if (const auto record = ParseJournalLine(kept[i])) compacted.Apply(*record);
      }
      // Compaction may drop the record with the highest serial; this keeps the last serial from
      // going back.
      compacted.lastSerial_ = std::max(compacted.lastSerial_, journal.lastSerial_);
      return compacted;
    } catch (const platform::DosError& error) {
      // A half-written copy is no journal: only the old file counts.
      std::error_code ignored;
      // work is set only once the copy exists, so a failed CreateUnique removes nothing.
      if (!work.empty()) std::filesystem::remove(work, ignored);
      journal.notices_.push_back("The request journal " + std::string(kJournalFileName) +
                                 " is over its size and cannot be compacted: " + JournalErrorReason(error) + ".");
    }
  }
  // If compaction failed, the uncompacted journal is still returned, carrying its notice.
  return journal;
}

}  // namespace zorblin
