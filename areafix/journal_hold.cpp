#include "areafix/journal_hold.h"

#include <algorithm>

#include "areafix/journal_file.h"
#include "areafix/journal_records.h"
#include "areafix/request_journal.h"
#include "platform/exit/program_exit.h"

namespace zorblin {

JournalHold::JournalHold(RequestJournal& journal) : journal_(journal) {
  if (journal.file_.empty() || !journal.unwritable_.empty()) return;
  try {
    lock_.emplace(*journal.files_, journal.file_, journal.stepHook_);
    journal.CatchUp(*lock_);
    journal.Step(JournalStep::CaughtUp);
  } catch (const platform::DosError& error) {
    lock_.reset();
    journal.unwritable_ = JournalErrorReason(error);
  }
}

std::optional<JournalWriteFailure> JournalHold::Write(const std::vector<JournalLine>& records) {
  for (const JournalLine& record : records) journal_.Apply(record);
  if (records.empty()) return std::nullopt;
  if (!lock_) return JournalWriteFailure{journal_.unwritable_, true};
  std::string text;
  try {
    if (lock_->Size() == 0) {
      text = NewJournalHead();
    } else if (!lock_->EndsWithLineEnd()) {
      // The last line was cut short by a crash: it is ended and marked.
      text = "\n" + std::string(kJournalCutComment) + "\n";
    }
  } catch (const platform::DosError& error) {
    return JournalWriteFailure{JournalErrorReason(error), true};
  }
  text += FormatJournalLine(journal::Batch{records.size()}.Line()) + "\n";
  for (const JournalLine& record : records) text += FormatJournalLine(record) + "\n";
  const std::uint64_t end = End();
  if (auto failure = lock_->Append(text)) return failure;
  // Ours, and taken already: the next catching up starts after it. What
  // lay between the last whole line and the end was a cut line, ended now.
  journal_.readBytes_ = end + text.size();
  journal_.readLines_ += static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  return std::nullopt;
}

std::uint64_t JournalHold::End() const {
  if (!lock_) return 0;
  try {
    return lock_->Size();
  } catch (const platform::DosError&) {
    return 0;
  }
}

bool JournalHold::CutBack(std::uint64_t end) { return lock_ && lock_->CutBack(end); }

}  // namespace zorblin
