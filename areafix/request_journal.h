#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "areafix/journal_line.h"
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

class RequestJournal {
 public:
  // An empty journal kept in `file` (a host path).
  explicit RequestJournal(std::filesystem::path file = {});

  // Reads ZORBLIN.JNL from the current directory. Never fails: a journal
  // that is not one, or is damaged, is renamed out of the way (a notice says
  // so once) and a new one begins; a last line without its line end (the
  // system stopped while it was written) is ignored. A journal past the
  // limit is compacted first.
  static RequestJournal Load(const platform::FileSystem& files, const platform::DateTime& now);

  const std::vector<JournalRequest>& Requests() const { return requests_; }
  // The latest list of each hub.
  const std::vector<HubOffer>& Offers() const { return offers_; }
  // How far the reply reader has read the netmail: its last listing's mark.
  const StoreMark* Marks() const { return marks_ ? &*marks_ : nullptr; }
  std::uint32_t LastSerial() const { return lastSerial_; }
  bool HasAnswerKey(std::string_view key) const { return answerKeys_.contains(std::string(key)); }
  const JournalRequest* FindRequest(std::uint32_t serial) const;
  // "What did the hub say to this tag?" Tags compare in any letter case,
  // trailing blanks ignored.
  std::optional<TagRequestStatus> StatusOf(std::string_view tag) const;

  // What the sysop should be told once: a journal set aside, one that could
  // not be written. Cleared by taking them.
  std::vector<std::string> TakeNotices();
  // Notices of an earlier reading of the journal, still to be shown; one
  // already waiting is not added twice.
  void KeepNotices(const std::vector<std::string>& notices);

  // The serial for the next MSGID; remembered at once, so a second message in
  // the same second gets the next number.
  std::uint32_t TakeSerial(const platform::DateTime& now);
  // Remembers a serial used elsewhere in this run (never goes back).
  void KeepSerial(std::uint32_t serial) { lastSerial_ = std::max(lastSerial_, serial); }

  // Appends records (one write, then synced) and takes them into account.
  // False when the file could not be written: a notice says why, and the
  // records still count for this run.
  bool Append(const std::vector<JournalLine>& records);

  // The records of a request written: the request, then each line sent.
  static std::vector<JournalLine> RequestRecords(std::uint32_t serial, const platform::DateTime& written,
                                                 const FidoAddress& hub, const FidoAddress& from,
                                                 std::uint32_t message, const std::vector<std::string>& lines);
  static JournalLine NetmailRecord(std::uint32_t serial, const platform::DateTime& written, const FidoAddress& to,
                                   std::uint32_t message);

  const std::filesystem::path& File() const { return file_; }

  // Takes one record into account; false when it is a record this version
  // knows whose required fields are missing or unreadable.
  bool Apply(const JournalLine& line);

 private:
  // What each kind of record adds to the journal.
  void Take(const NewerRecord& /*record*/) {}
  void Take(const journal::Request& record);
  void Take(const journal::Sent& record);
  void Take(const journal::Outcome& record);
  void Take(const journal::Answer& record);
  void Take(const journal::Netmail& record);
  void Take(const journal::Serial& record);
  void Take(const journal::List& record);
  void Take(const journal::Offered& record);
  void Take(const journal::ReadMark& record);
  JournalRequest* RequestOf(std::uint32_t serial);

  std::filesystem::path file_;
  std::vector<JournalRequest> requests_;
  std::map<std::uint32_t, std::size_t> requestBySerial_;
  std::map<std::string, std::pair<std::size_t, std::size_t>> tagStatus_;
  std::vector<HubOffer> offers_;
  std::optional<StoreMark> marks_;
  std::set<std::string> answerKeys_;
  std::uint32_t lastSerial_ = 0;
  std::vector<std::string> notices_;
  bool endsInsideLine_ = false;
};

// The tag of a request line: "+TAG" and "-TAG" give TAG (trailing blanks
// removed); robot commands give none.
std::optional<std::string> RequestLineTag(std::string_view line);

}  // namespace zorblin
