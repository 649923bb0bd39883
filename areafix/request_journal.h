#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "areafix/journal_file.h"
#include "areafix/journal_line.h"
#include "areafix/journal_lock.h"
#include "areafix/journal_records.h"
#include "areafix/request_outcome.h"
#include "common/fido/fido_address.h"
#include "netmail/netmail_store.h"
#include "platform/clock/clock.h"

namespace zorblin {

namespace platform {
class FileSystem;
}

// The request journal, beside ZORBLIN.CFG: a text file that remembers every
// AreaFix request the browser wrote and what the hub answered to each line.
// It is only ever appended to (each batch of records in one write, then
// synced); when it grows past kJournalLimitBytes a compacted copy is written
// to a new file that then takes its name in one step. The format is in the
// manual page (FILES) and in README.md; its records are in
// journal_records.h, its lines in journal_line.h.
inline constexpr std::string_view kJournalFileName = "ZORBLIN.JNL";
inline constexpr std::uint64_t kJournalLimitBytes = 256 * 1024;
// Requests older than this are dropped when the journal is compacted.
inline constexpr int kJournalKeepDays = 180;

struct SentLine {
  std::string text;  // as sent: "+TAG", "-TAG", "%COMMAND ..."
  RequestOutcome outcome = RequestOutcome::Waiting;
  std::string words;  // the robot's own line, where one is kept
};

struct JournalRequest {
  std::uint32_t serial = 0;  // of its MSGID
  platform::DateTime written;
  FidoAddress hub;
  FidoAddress from;
  std::uint32_t message = 0;  // the number of its *.MSG file
  std::vector<SentLine> lines;
  int answerParts = 0;  // answer messages read for it
  std::optional<platform::DateTime> answered;  // when the last of them was read
  std::string packet;  // the packet in the mailer's outbound it went in, if it went so
  RobotKind robot = RobotKind::AreaFix;  // the robot it went to
};

struct OfferedEcho {
  std::string tag;
  std::string description;
};

// The areas a hub listed in its latest answer to %LIST or %AVAIL.
struct HubOffer {
  FidoAddress hub;
  std::uint32_t serial = 0;  // the request it answered
  platform::DateTime date;
  std::vector<OfferedEcho> echos;
};

// The latest request line that named a tag with "+" or "-".
struct TagRequestStatus {
  const JournalRequest* request = nullptr;
  const SentLine* line = nullptr;
};

// A request or netmail whose records were written while its message still
// lay in its work file: it waits for a Stored or Unsent record, which the
// sending writes itself or the next start after a crash (MendSendings).
struct PendingSending {
  std::uint32_t serial = 0;
  platform::DateTime written;
  std::string work;                       // the work file, as the store named it
  std::optional<JournalRequest> request;  // none for a netmail to a moderator
  FidoAddress to;                         // the hub, or the moderator
};

class JournalHold;

// Its members are defined in request_journal.cpp (what each record adds and
// what is asked of the journal), and in request_journal_io.cpp those that
// read and write its file (Load, Reload, Append and the reading behind them).
class RequestJournal {
 public:
  // An empty journal with no file: what is taken into it counts for this
  // run only.
  RequestJournal() = default;

  // Reads ZORBLIN.JNL from the current directory, under the journal's lock,
  // so that no batch another program is writing is seen half. Never fails:
  // a line that cannot be read is skipped (the sysop is told once how many),
  // a batch cut short counts not at all, and only a file that is not a
  // journal is renamed out of the way (a notice says so once) for a new one
  // to begin. A journal past the limit is compacted first. Its file is
  // reached through `files` from then on, which must outlive the journal.
  static RequestJournal Load(const platform::FileSystem& files, const platform::DateTime& now);
  // Reads ZORBLIN.JNL anew in place, as Load does, keeping what this run
  // learnt: the notices still to be shown (after the new ones; one already
  // waiting is not added twice), its last serial (never goes back) and its
  // step hook.
  void Reload(const platform::FileSystem& files, const platform::DateTime& now);

  const std::vector<JournalRequest>& Requests() const { return requests_; }
  // The latest list of each hub.
  const std::vector<HubOffer>& Offers() const { return offers_; }
  // The list before the latest of each hub that has sent two.
  const std::vector<HubOffer>& EarlierOffers() const { return earlierOffers_; }
  // The latest answer to %QUERY of each hub: the areas linked to us there
  // (descriptions empty).
  const std::vector<HubOffer>& LinkedAtHubs() const { return linkedAtHubs_; }
  // The same of the hubs' FileFix robots: the file echos each hub's latest
  // answer to %LIST or %AVAIL offers, and those its latest answer to %QUERY
  // says are linked to us.
  const std::vector<HubOffer>& FileOffers() const { return fileOffers_; }
  const std::vector<HubOffer>& FileLinkedAtHubs() const { return fileLinkedAtHubs_; }
  // How far the reply reader has read each place netmail lives: the mark of
  // its last listing there, one per place.
  const std::vector<StoreMark>& Marks() const { return marks_; }
  // The mark of `place` (any letter case names the same); none when it was
  // never read.
  const StoreMark* MarkOf(std::string_view place) const;
  std::uint32_t LastSerial() const { return lastSerial_; }
  bool HasAnswerKey(std::string_view key) const { return answerKeys_.contains(std::string(key)); }
  const JournalRequest* FindRequest(std::uint32_t serial) const;
  // "What did the hub say to this tag?" Tags compare in any letter case,
  // trailing blanks ignored.
  std::optional<TagRequestStatus> StatusOf(std::string_view tag) const;
  // The same among the requests to hubs whose zone `hubZone` accepts: what
  // the hubs of one network said. Only requests to `robot` count: a file
  // echo and an echo of the same tag are two areas.
  std::optional<TagRequestStatus> StatusOf(std::string_view tag, const std::function<bool(std::uint16_t)>& hubZone,
                                           RobotKind robot = RobotKind::AreaFix) const;
  // Sendings whose message has no word yet on whether it got its name.
  const std::map<std::uint32_t, PendingSending>& Pending() const { return pending_; }

  // What the sysop should be told once: a journal set aside, lines skipped,
  // a request not remembered. Cleared by taking them.
  std::vector<std::string> TakeNotices();
  // Notices of an earlier reading of the journal, still to be shown; one
  // already waiting is not added twice.
  void KeepNotices(const std::vector<std::string>& notices);
  void AddNotice(std::string notice) { notices_.push_back(std::move(notice)); }

  // The serial for the next MSGID: above every serial the journal has seen,
  // the clock's reading when that is larger. Taken while a JournalHold is
  // held, no other program can take it too.
  std::uint32_t TakeSerial(const platform::DateTime& now);
  // Remembers a serial used elsewhere in this run (never goes back).
  void KeepSerial(std::uint32_t serial) { lastSerial_ = std::max(lastSerial_, serial); }

  // Appends records as one batch under the journal's lock (one write, then
  // synced) and takes them into account. False when the file could not be
  // written: nothing of the batch stays there, a notice says why, and the
  // records still count for this run.
  bool Append(const std::vector<JournalLine>& records);

  // The records of a request written: the request, then each line sent.
  // `work` names its work file when they are written ahead of its name.
  static std::vector<JournalLine> RequestRecords(std::uint32_t serial, const platform::DateTime& written,
                                                 const FidoAddress& hub, const FidoAddress& from, std::uint32_t message,
                                                 const std::vector<std::string>& lines, const std::string& work = {},
                                                 RobotKind robot = RobotKind::AreaFix);
  static JournalLine NetmailRecord(std::uint32_t serial, const platform::DateTime& written, const FidoAddress& to,
                                   std::uint32_t message, const std::string& work = {});

  const std::filesystem::path& File() const { return file_; }
  // Why the journal cannot be written this run; empty while it can be.
  const std::string& Unwritable() const { return unwritable_; }

  // Takes one record into account; false when it is a record this version
  // knows whose required fields are missing or unreadable.
  bool Apply(const JournalLine& line);

  // A test's way to stop between the steps of writing the journal; kept
  // when the journal is read anew (Reload).
  void SetStepHook(JournalStepHook hook) { stepHook_ = std::move(hook); }
  const JournalStepHook& StepHook() const { return stepHook_; }
  void Step(JournalStep step) const {
    if (stepHook_) stepHook_(step);
  }

 private:
  friend class JournalHold;

  // A journal kept in `file` (a host path), reached through `files`.
  RequestJournal(const platform::FileSystem& files, std::filesystem::path file)
      : files_(&files), file_(std::move(file)) {}
  // Load's ways out: a file that is no journal set aside and a new one
  // begun; a journal past its limit compacted under its lock and read back
  // (DosError when it cannot be).
  static RequestJournal SetAside(const platform::FileSystem& files, const std::filesystem::path& path);
  static RequestJournal Compacted(const platform::FileSystem& files, const std::filesystem::path& path,
                                  const platform::DateTime& now);
  // Becomes `fresh`, a new reading of the file, keeping what this run
  // learnt (see Reload).
  void ReplaceKeepingRun(RequestJournal fresh);

  // Takes the text of the journal from where the last reading ended (a line
  // start) on: comments, cut lines and batches cut short are passed by,
  // an unreadable line is counted. `kept` receives the lines, each with its
  // record where one was taken.
  void TakeText(std::string_view bytes, std::vector<RawJournalLine>* kept);
  // Takes line `number`, its record put in `kept` when there is one.
  void TakeLine(std::string_view text, std::size_t number, RawJournalLine* kept);
  // Brings the journal up to the file under `lock`: what was appended since
  // the last reading, or all of it when the file was replaced.
  void CatchUp(JournalLock& lock);
  // The notice of unreadable lines not told yet, and when `note`, the
  // record that says they were told.
  void TellUnreadableLines(bool note);

  // What each kind of record adds to the journal.
  void Take(const NewerRecord& /*record*/) {}
  void Take(const journal::Request& record);
  void Take(const journal::Sent& record);
  void Take(const journal::Outcome& record);
  void Take(const journal::Answer& record);
  void Take(const journal::Netmail& record);
  void Take(const journal::Serial& record);
  void Take(const journal::List& record);
  void Take(journal::Offered&& record);
  void Take(const journal::ReadMark& record);
  void Take(const journal::Batch& /*record*/) {}
  void Take(const journal::Stored& record);
  void Take(const journal::Unsent& record);
  void Take(const journal::Skipped& record);
  void Take(const journal::Linked& record);
  void Take(const journal::LinkedArea& record);
  JournalRequest* RequestOf(std::uint32_t serial);
  void AddRequest(JournalRequest request);

  const platform::FileSystem* files_ = nullptr;  // set whenever file_ is
  std::filesystem::path file_;
  std::vector<JournalRequest> requests_;
  std::map<std::uint32_t, std::size_t> requestBySerial_;
  // The latest line naming a tag, kept for each zone of the hubs it went
  // to; `order` tells which of them came last. File echos are kept under
  // their own keys (TagKey).
  struct ZoneTagStatus {
    std::uint16_t zone = 0;
    std::size_t request = 0;
    std::size_t line = 0;
    std::uint64_t order = 0;
  };
  void NoteTagStatus(const std::string& tag, std::uint16_t zone, std::size_t request, std::size_t line);
  std::map<std::string, std::vector<ZoneTagStatus>> tagStatus_;
  std::uint64_t tagStatusOrder_ = 0;
  std::map<std::uint32_t, PendingSending> pending_;
  std::vector<HubOffer> offers_;
  std::vector<HubOffer> earlierOffers_;
  std::vector<HubOffer> linkedAtHubs_;
  std::vector<HubOffer> fileOffers_;
  std::vector<HubOffer> fileLinkedAtHubs_;
  std::vector<StoreMark> marks_;
  std::set<std::string> answerKeys_;
  std::uint32_t lastSerial_ = 0;
  std::vector<std::string> notices_;
  std::string unwritable_;
  JournalStepHook stepHook_;
  // How far the file has been read: its identity, the bytes and lines
  // taken (up to the end of the last whole line).
  std::optional<platform::FileIdentity> identity_;
  std::uint64_t readBytes_ = 0;
  std::size_t readLines_ = 0;
  // Numbers of the unreadable lines met, and up to which line the sysop
  // was told of them.
  std::vector<std::size_t> unreadableLines_;
  std::size_t toldUpTo_ = 0;
  // The line being taken, its room used again from line to line.
  JournalLine parsing_;
};

// The tag of a request line: "+TAG" and "-TAG" give TAG (trailing blanks
// removed); robot commands give none.
std::optional<std::string> RequestLineTag(std::string_view line);

}  // namespace zorblin
