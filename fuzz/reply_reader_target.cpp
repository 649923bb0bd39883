// The request journal and a hub's answers through the reply reader. The
// input is the journal's text, then for each message a line "=== MSG ==="
// and its bytes: 3.msg, 4.msg, ... in the netmail directory (at most
// kMostMessages). A journal of two requests and a robot's parts, lists and
// reports in a row is how answers are matched and read in the browser.

#include <map>
#include <string>

#include "areafix/answer_text.h"
#include "areafix/area_list_answer.h"
#include "areafix/journal_line.h"
#include "areafix/request_reading.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "netmail/message_id.h"

namespace zorblin::fuzz {

namespace {
constexpr std::string_view kName = "reply_reader";
constexpr std::string_view kSeparator = "\n=== MSG ===\n";
constexpr int kMostMessages = 12;
const platform::DateTime kNow{2026, 12, 13, 11, 0, 0};

// Tag characters only, a letter or digit among them, not begun as a
// request line, a ruler or a dot leader is.
bool WellFormedTag(std::string_view tag) {
  for (const char c : tag) {
    if (!IsAnswerTagChar(c)) return false;
  }
  return IsTagLike(tag);
}

// The records this reading appended: every list holds as many areas as it
// says, every offered echo is a tag, and a list command's answer counts the
// areas its list holds.
void CheckAppended(std::string_view appended, const RequestJournal& journal) {
  std::map<std::string, std::size_t> said, offered;
  std::map<std::string, std::string> listedWords;  // id -> "N areas listed" of its list command
  std::size_t start = 0;
  while (start < appended.size()) {
    std::size_t end = appended.find('\n', start);
    if (end == std::string_view::npos) end = appended.size();
    const auto record = ParseJournalLine(appended.substr(start, end - start));
    start = end + 1;
    if (!record) continue;
    const std::string id(record->Field("id"));
    if (record->word == "list") said[id] = std::stoul(std::string(record->Field("count")));
    if (record->word == "offered") {
      ++offered[id];
      Require(WellFormedTag(record->Field("tag")), kName, "an offered echo is a tag");
    }
    if (record->word == "outcome" && record->Field("is") == "answered" && record->text &&
        record->text->ends_with(" areas listed")) {
      const auto serial = ParseSerial(id);
      const JournalRequest* request = serial ? journal.FindRequest(*serial) : nullptr;
      const std::size_t n = std::stoul(std::string(record->Field("n")));
      if (request && n >= 1 && n <= request->lines.size() &&
          ListAskedFor(request->lines[n - 1].text) == AreaListKind::Available) {
        listedWords[id] = *record->text;
      }
    }
  }
  for (const auto& [id, count] : said) {
    Require(offered[id] == count, kName, "a list holds as many areas as it says");
    if (const auto words = listedWords.find(id); words != listedWords.end()) {
      Require(words->second == std::to_string(count) + " areas listed", kName,
              "the count said is the number of areas listed");
    }
  }
}

}  // namespace

void FuzzReplyReader(std::span<const std::uint8_t> input) {
  FuzzRun run;
  const std::string_view text = AsText(input);
  std::size_t split = text.find(kSeparator);
  const std::string_view journalText = text.substr(0, split);
  run.machine.directory.Write("netmail/2.msg", "");
  run.machine.directory.Write(std::string(kJournalFileName), journalText);
  int messages = 0;
  while (split != std::string_view::npos && messages < kMostMessages) {
    const std::size_t from = split + kSeparator.size();
    split = text.find(kSeparator, from);
    const std::string_view message = text.substr(from, split == std::string_view::npos ? split : split - from);
    if (!message.empty()) run.machine.directory.Write("netmail/" + std::to_string(3 + messages) + ".msg", message);
    ++messages;
  }
  ConfigRecord& config = run.session.config;
  config.netmailDir = ".\\NETMAIL\\";
  config.ownAddress = {1, 234, 56, 0};
  config.hubs[0] = {{1, 234, 5, 0}, "AreaFix", "pw"};
  config.hubCount = 1;

  // A journal to be set aside or compacted is so before the answers are
  // read; what the reading adds comes after `before`.
  RequestJournal::Load(run.machine.files, kNow);
  const std::size_t before = run.machine.directory.Read(std::string(kJournalFileName)).size();
  RequestJournal journal;
  const ReplyReading reading = ReadRequests(journal, run.machine.files, config, kNow);
  // Answers never move the serial: it is the one the journal was read with.
  const std::uint32_t lastSerial = journal.LastSerial();
  Require(reading.problem.empty(), kName, "the netmail directory is readable");
  Require(reading.answersRead <= messages, kName, "one message is at most one answer");
  for (const JournalRequest& request : journal.Requests()) {
    for (const SentLine& line : request.lines) {
      Require(line.outcome != RequestOutcome::PasswordRefused || line.words.empty(), kName,
              "a refused password keeps no robot words");
    }
  }
  const std::string written = run.machine.directory.Read(std::string(kJournalFileName));
  if (written.size() > before) CheckAppended(std::string_view(written).substr(before), journal);
  Require(journal.TakeSerial(kNow) > lastSerial || lastSerial == 0xFFFFFFFF, kName, "serials only go up");

  // What this version wrote reads back without a complaint, and the answers
  // are not read twice.
  RequestJournal again;
  Require(ReadRequests(again, run.machine.files, config, kNow).answersRead == 0, kName, "an answer is read once");
  Require(again.TakeNotices().empty(), kName, "the journal as written reads back whole");
}

}  // namespace zorblin::fuzz
