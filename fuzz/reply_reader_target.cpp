// The request journal and a hub's answer through the reply reader. The input
// is the journal's text, a line "=== MSG ===", then the bytes of 3.msg in
// the netmail directory.

#include <string>

#include "areafix/request_reading.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"

namespace zorblin::fuzz {

namespace {
constexpr std::string_view kName = "reply_reader";
constexpr std::string_view kSeparator = "\n=== MSG ===\n";
const platform::DateTime kNow{2026, 12, 13, 11, 0, 0};
}  // namespace

void FuzzReplyReader(std::span<const std::uint8_t> input) {
  FuzzRun run;
  const std::string_view text = AsText(input);
  const std::size_t split = text.find(kSeparator);
  const std::string_view journalText = text.substr(0, split);
  const std::string_view message =
      split == std::string_view::npos ? std::string_view{} : text.substr(split + kSeparator.size());
  run.machine.directory.Write("netmail/2.msg", "");
  run.machine.directory.Write(std::string(kJournalFileName), journalText);
  if (!message.empty()) run.machine.directory.Write("netmail/3.msg", message);
  ConfigRecord& config = run.session.config;
  config.netmailDir = ".\\NETMAIL\\";
  config.ownAddress = {1, 234, 56, 0};
  config.hubs[0] = {{1, 234, 5, 0}, "AreaFix", "pw"};
  config.hubCount = 1;

  RequestJournal journal;
  const ReplyReading reading = ReadRequests(journal, run.machine.files, config, kNow);
  // Answers never move the serial: it is the one the journal was read with.
  const std::uint32_t lastSerial = journal.LastSerial();
  Require(reading.problem.empty(), kName, "the netmail directory is readable");
  Require(reading.answersRead <= 1, kName, "one message is at most one answer");
  for (const JournalRequest& request : journal.Requests()) {
    for (const SentLine& line : request.lines) {
      Require(line.outcome != RequestOutcome::PasswordRefused || line.words.empty(), kName,
              "a refused password keeps no robot words");
    }
  }
  Require(journal.TakeSerial(kNow) > lastSerial || lastSerial == 0xFFFFFFFF, kName, "serials only go up");

  // What this version wrote reads back without a complaint, and the answer
  // is not read twice.
  RequestJournal again;
  Require(ReadRequests(again, run.machine.files, config, kNow).answersRead == 0, kName, "an answer is read once");
  Require(again.TakeNotices().empty(), kName, "the journal as written reads back whole");
}

}  // namespace zorblin::fuzz
