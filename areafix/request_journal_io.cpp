// The members of RequestJournal that read and write its file: Load and
// Reload, the reading of the journal's text (lines passed by or counted
// unreadable, batches taken whole or not at all, a file that is no journal
// set aside, one past its limit compacted), catching up with what other
// programs appended, and Append.
#include <algorithm>
#include <filesystem>
#include <utility>

#include "areafix/journal_compaction.h"
#include "areafix/journal_file.h"
#include "areafix/journal_hold.h"
#include "areafix/journal_lock.h"
#include "areafix/request_journal.h"
#include "platform/exit/program_exit.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

const std::string kName(kJournalFileName);

// Whether the first line of `bytes` is a journal's head line.
bool StartsAsJournal(std::string_view bytes) {
  const std::size_t end = bytes.find('\n');
  if (end == std::string_view::npos) return false;
  std::string_view head = bytes.substr(0, end);
  if (head.ends_with('\r')) head.remove_suffix(1);
  return JournalHeadVersion(head).has_value();
}

// Renames a file that is no journal out of the way, holding its lock so that
// no other program is writing it, and only while it still is no journal
// (another program may have set it aside and begun a new one meanwhile).
std::optional<std::filesystem::path> SetAsideWhileForeign(const platform::FileSystem& files,
                                                          const std::filesystem::path& path) {
  try {
    JournalLock lock(files, path, {});
    if (StartsAsJournal(lock.ReadFrom(0))) return std::nullopt;
    return SetJournalAside(files, path);
  } catch (const platform::DosError&) {
    return std::nullopt;
  }
}

// Writes `text` to a new file beside `path` and gives it the journal's name
// in one step; the identity of the new file. A half-written copy is no
// journal: it is removed, and only the old file counts.
platform::FileIdentity ReplaceJournalFile(const platform::FileSystem& files, const std::filesystem::path& path,
                                          const std::string& text) {
  std::filesystem::path work;
  try {
    platform::File copy = files.CreateUniqueIn(path.parent_path(), "zrbjnl", ".tmp", 0644);
    work = copy.Path();
    copy.Write(text);
    copy.Sync();
    const platform::FileIdentity identity = copy.Identity();
    copy.Close();
    files.RenameReplacing(work, path);
    return identity;
  } catch (const platform::DosError&) {
    if (!work.empty()) files.RemoveHost(work);
    throw;
  }
}

}  // namespace

void RequestJournal::TakeText(std::string_view bytes, std::vector<RawJournalLine>* kept) {
  const std::vector<std::string_view> lines = SplitJournalLines(bytes);
  // Where the lines go in `kept`, each with its record once it is taken.
  const std::size_t keptFrom = kept ? kept->size() : 0;
  if (kept) {
    kept->reserve(keptFrom + lines.size());
    for (const std::string_view line : lines) kept->push_back({std::string(line), std::nullopt});
  }
  const auto take = [&](std::size_t i) {
    TakeLine(lines[i], readLines_ + i + 1, kept ? &(*kept)[keptFrom + i] : nullptr);
  };
  // The lines of the batch being read and how many it has yet to come.
  std::vector<std::size_t> batch;
  std::size_t due = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t number = readLines_ + i + 1;
    const std::string_view text = lines[i];
    if (number == 1 || text.empty() || text.starts_with('#')) continue;  // the head line, comments
    if (i + 1 < lines.size() && lines[i + 1] == kJournalCutComment) continue;
    if (text.starts_with(journal::Batch::kWord)) {
      if (const auto parsed = ParseJournalLine(text); parsed && parsed->word == journal::Batch::kWord) {
        // A batch still open here was cut short: none of it counts.
        batch.clear();
        const auto opened = journal::Batch::From(*parsed);
        due = opened ? opened->count : 0;
        if (!opened) unreadableLines_.push_back(number);
        continue;
      }
    }
    if (due == 0) {
      take(i);
      continue;
    }
    batch.push_back(i);
    if (--due > 0) continue;
    for (const std::size_t line : batch) take(line);
    batch.clear();
  }
  const std::size_t lastLineEnd = bytes.rfind('\n');
  readBytes_ += lastLineEnd == std::string_view::npos ? 0 : lastLineEnd + 1;
  readLines_ += lines.size();
}

void RequestJournal::TakeLine(std::string_view text, std::size_t number, RawJournalLine* kept) {
  if (text.find('\0') != std::string_view::npos || !ParseJournalLineInto(text, parsing_) || !Apply(parsing_)) {
    unreadableLines_.push_back(number);
    return;
  }
  if (kept) kept->parsed = parsing_;
}

void RequestJournal::CatchUp(JournalLock& lock) {
  const platform::FileIdentity identity = lock.Identity();
  const std::uint64_t size = lock.Size();
  if (identity_ && *identity_ == identity && size >= readBytes_) {
    if (size > readBytes_) TakeText(lock.ReadFrom(readBytes_), nullptr);
    return;
  }
  // Another file under the name (a compaction's, or one begun since): read
  // it whole. What this run learnt of serials and has to tell stays.
  RequestJournal fresh(*files_, file_);
  fresh.identity_ = identity;
  const std::string bytes = lock.ReadFrom(0);
  if (StartsAsJournal(bytes)) fresh.TakeText(bytes, nullptr);
  ReplaceKeepingRun(std::move(fresh));
}

void RequestJournal::TellUnreadableLines(bool note) {
  const auto told = std::ranges::upper_bound(unreadableLines_, toldUpTo_);
  const auto count = static_cast<std::size_t>(unreadableLines_.end() - told);
  if (count == 0) return;
  const std::size_t first = *told;
  notices_.push_back("The request journal " + kName + " has " +
                     (count == 1 ? "an unreadable line (line " + std::to_string(first) + "): it is"
                                 : std::to_string(count) + " unreadable lines (the first is line " +
                                       std::to_string(first) + "): they are") +
                     " passed by, and the rest of the journal is in use.");
  if (!note) return;
  // Not noted (the journal cannot be written): then told again next time.
  JournalHold hold(*this);
  hold.Write({journal::Skipped{count, unreadableLines_.back()}.Line()});
}

RequestJournal RequestJournal::Load(const platform::FileSystem& files, const platform::DateTime& now) {
  std::filesystem::path path;
  try {
    path = files.ToHost(kJournalFileName);
  } catch (const platform::DosError&) {
    return RequestJournal();
  }
  RequestJournal journal(files, path);
  std::optional<JournalSnapshot> snapshot;
  try {
    snapshot = ReadJournalSnapshot(files, path);
  } catch (const platform::DosError& error) {
    journal.unwritable_ = JournalErrorReason(error);
    journal.notices_.push_back("The request journal " + kName + " cannot be read (" + journal.unwritable_ +
                               "): it is left as it is and not used.");
    journal.file_.clear();
    return journal;
  }
  if (!snapshot || snapshot->bytes.empty()) return journal;
  if (!StartsAsJournal(snapshot->bytes)) return SetAside(files, path);
  journal.identity_ = snapshot->identity;
  journal.TakeText(snapshot->bytes, nullptr);
  if (snapshot->bytes.size() > kJournalLimitBytes) {
    try {
      return Compacted(files, path, now);
    } catch (const platform::DosError& error) {
      journal.notices_.push_back("The request journal " + kName + " is over its size and cannot be compacted (" +
                                 JournalErrorReason(error) + ").");
    }
  }
  journal.TellUnreadableLines(true);
  return journal;
}

void RequestJournal::Reload(const platform::FileSystem& files, const platform::DateTime& now) {
  ReplaceKeepingRun(Load(files, now));
}

void RequestJournal::ReplaceKeepingRun(RequestJournal fresh) {
  const std::vector<std::string> waiting = TakeNotices();
  const std::uint32_t lastSerial = lastSerial_;
  JournalStepHook hook = std::move(stepHook_);
  *this = std::move(fresh);
  KeepNotices(waiting);
  KeepSerial(lastSerial);
  stepHook_ = std::move(hook);
}

RequestJournal RequestJournal::SetAside(const platform::FileSystem& files, const std::filesystem::path& path) {
  RequestJournal fresh(files, path);
  const auto aside = SetAsideWhileForeign(files, path);
  fresh.notices_.push_back("The request journal " + kName + " is not a Zorblin request journal" +
                           (aside ? "; it was set aside as " + aside->filename().string() + " and a new one is started."
                                  : "; it could not be set aside and is not used."));
  if (!aside) {
    fresh.unwritable_ = "it is not a Zorblin request journal";
    fresh.file_.clear();
  }
  return fresh;
}

RequestJournal RequestJournal::Compacted(const platform::FileSystem& files, const std::filesystem::path& path,
                                         const platform::DateTime& now) {
  // Compacted under the lock, from the file as it is then.
  JournalLock lock(files, path, {});
  RequestJournal current(files, path);
  std::vector<RawJournalLine> lines;
  const std::string bytes = lock.ReadFrom(0);
  if (StartsAsJournal(bytes)) current.TakeText(bytes, &lines);
  std::string text;
  for (const std::string& line : CompactedJournalLines(lines, current, now)) text += line + "\n";
  RequestJournal compacted(files, path);
  compacted.identity_ = ReplaceJournalFile(files, path, text);
  // Read back what is now on the disk, so the journal and the file agree.
  compacted.TakeText(text, nullptr);
  compacted.lastSerial_ = std::max(compacted.lastSerial_, current.lastSerial_);
  // The compaction left the unreadable lines out: said, and gone.
  compacted.unreadableLines_ = std::move(current.unreadableLines_);
  compacted.toldUpTo_ = current.toldUpTo_;
  compacted.TellUnreadableLines(false);
  compacted.unreadableLines_.clear();
  return compacted;
}

// The journal's own appends go through a hold of their own.
bool RequestJournal::Append(const std::vector<JournalLine>& records) {
  if (records.empty()) return true;
  const bool saidBefore = !unwritable_.empty();
  JournalHold hold(*this);
  const auto failure = hold.Write(records);
  if (!failure) return true;
  if (!saidBefore) {
    notices_.push_back("The request journal " + kName + " cannot be written (" + failure->reason +
                       "): what was read from the netmail now is not remembered" +
                       (failure->cutBack ? ", and nothing of it was kept there."
                                         : "; what was written of it is no record and is passed by."));
  }
  // Said once; the rest of the run goes on without the file.
  unwritable_ = failure->reason;
  return false;
}

}  // namespace zorblin
