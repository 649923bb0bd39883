/*
 * Reads AreaFix answers that hubs left in the *.MSG netmail directory and turns them into journal
 * records. ReadReplies scans the messages that are newer than the journal's read marks and keeps
 * those addressed to this system from a configured hub. It assigns each one to a request by the
 * serial in its REPLY kludge, or else through MatchAnswers over that hub's requests. AnswerRecords
 * then reads each request's answers into answer, outcome, list and offered records. ReadReplies
 * appends these together with new read marks in a single Append.
 */
#include "netmail/reply_reader.h"

#include <algorithm>
#include <map>
#include <set>

#include "common/config/config_record.h"
#include "common/text/text_helpers.h"
#include "netmail/answer_body.h"
#include "netmail/answer_matching.h"
#include "netmail/area_list_answer.h"
#include "netmail/intl_address.h"
#include "netmail/message_header.h"
#include "netmail/message_id.h"
#include "netmail/message_numbers.h"
#include "netmail/robot_answer.h"
#include "netmail/stored_message_reader.h"
#include "platform/exit/program_exit.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

// FNV-1a over the names, subject, date and text: the same answer read again
// (its number reused, its file touched) is known by it.
std::string AnswerKey(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  const auto mix = [&](std::string_view part) {
    for (const char c : part) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 0x100000001b3ULL;
    }
  };
  // The header bytes from kTimesRead up to kSize are left out, so a change confined to them keeps
  // the same key.
  mix(bytes.substr(0, msg_header::kTimesRead));
  mix(bytes.substr(msg_header::kSize));
  // The 64-bit hash is written as two SerialText pieces, the high half first.
  return SerialText(static_cast<std::uint32_t>(hash >> 32)) + SerialText(static_cast<std::uint32_t>(hash));
}

// One accepted answer message, with the hub it came from and, when its REPLY kludge named one of
// our requests, that request's serial.
struct Candidate {
  AnswerMessage message;
  FidoAddress hub;
  std::optional<std::uint32_t> replySerial;
};

// Zone and point are left to the callers, which compare them only where the message supplies them.
bool SameNetNode(const FidoAddress& a, const FidoAddress& b) { return a.net == b.net && a.node == b.node; }

}  // namespace

// Gives one answer record per message, so it is not read again, and an outcome record for each
// request line whose verdict changed. When an Available list came back, it adds a list record
// followed by one offered record per echo.
std::vector<JournalLine> AnswerRecords(const JournalRequest& request, const std::vector<AnswerMessage>& answers,
                                       const platform::DateTime& now) {
  std::vector<JournalLine> records;
  const std::string id = SerialText(request.serial);
  for (const AnswerMessage& answer : answers) {
    JournalLine record;
    record.word = "answer";
    record.Set("id", id).Set("date", JournalDate(now)).Set("time", JournalTime(now));
    record.Set("msg", std::to_string(answer.number)).Set("key", answer.key);
    records.push_back(record);
  }

  // An answer's parts are read together: status lines from the answers
  // that are no lists (up to a list one of them carries), lists as lists.
  std::vector<std::string> statusLines;
  std::optional<WholeRefusal> refusal;
  std::optional<std::string> nothingDone;
  std::map<AreaListKind, std::vector<OfferedEcho>> listed;
  std::map<AreaListKind, std::set<std::string>> listedTags;
  const auto addList = [&](AreaListKind kind, const std::vector<OfferedEcho>& echos) {
    auto& into = listed[kind];
    for (const OfferedEcho& echo : echos) {
      // Each kind keeps at most kMostOffered echos, and a tag already listed, compared
      // upper-cased, is skipped.
      if (into.size() < kMostOffered && listedTags[kind].insert(UpperText(echo.tag)).second) into.push_back(echo);
    }
  };
  // The parts of a split answer are joined in group order and read as one body.
  for (const std::vector<std::size_t>& group : GroupAnswerParts(answers)) {
    std::vector<std::string> joined;
    for (const std::size_t part : group) joined.insert(joined.end(), answers[part].lines.begin(), answers[part].lines.end());
    const std::string& subject = answers[group.front()].subject;
    const std::vector<std::string> body = AnswerBody(joined);
    const AreaListKind kind = ClassifyAreaList(subject, body);
    if (kind != AreaListKind::NotAList) {
      addList(kind, ReadAreaList(body, subject));
      continue;
    }
    // A list's descriptions may say anything; refusals stand in answers.
    if (!refusal) refusal = FindWholeRefusal(subject, body);
    auto reportEnd = body.end();
    // An answer carrying a list after its report is split there: the list is read by its own kind,
    // and only the lines before it count as report.
    if (const auto head = ListHeadAt(body)) {
      reportEnd = body.begin() + static_cast<std::ptrdiff_t>(*head);
      const std::vector<std::string> list(reportEnd, body.end());
      if (const AreaListKind carried = ClassifyAreaList({}, list); carried != AreaListKind::NotAList) {
        addList(carried, ReadAreaList(list));
      }
    }
    const std::vector<std::string> report = ReportLines(std::vector<std::string>(body.begin(), reportEnd));
    // Likewise, only the first nothing-done sentence is kept.
    if (!nothingDone) nothingDone = FindNothingDone(report);
    statusLines.insert(statusLines.end(), report.begin(), report.end());
  }

  for (std::size_t i = 0; i < request.lines.size(); ++i) {
    const SentLine& line = request.lines[i];
    std::optional<LineVerdict> verdict;
    if (refusal) {
      verdict = LineVerdict{refusal->outcome, refusal->words};
    } else if (line.text.starts_with('%')) {
      const AreaListKind wanted = ListAskedFor(line.text);
      if (wanted != AreaListKind::NotAList && listed.contains(wanted)) {
        verdict = LineVerdict{RequestOutcome::Answered, std::to_string(listed[wanted].size()) + " areas listed"};
      } else if (auto said = ReadLineVerdict(line.text, statusLines)) {
        verdict = said;
      } else if (line.outcome == RequestOutcome::Waiting) {
        verdict = LineVerdict{RequestOutcome::Answered, {}};
      }
    } else {
      verdict = ReadLineVerdict(line.text, statusLines);
      // Lines the robot passed over when it says it did nothing.
      if (!verdict && nothingDone && line.outcome == RequestOutcome::Waiting) {
        verdict = LineVerdict{RequestOutcome::Unrecognised, *nothingDone};
      }
    }
    // Nothing is recorded when no verdict was reached or when it repeats the outcome and words
    // already journalled.
    if (!verdict || (verdict->outcome == line.outcome && verdict->words == line.words)) continue;
    JournalLine record;
    record.word = "outcome";
    // Request lines are numbered from 1 in the record.
    record.Set("id", id).Set("n", std::to_string(i + 1)).Set("is", std::string(OutcomeWord(verdict->outcome)));
    if (!verdict->words.empty()) record.Text(verdict->words);
    records.push_back(record);
  }

  // Only an Available list is journalled as offered echos; the other kinds serve only to settle %
  // lines.
  if (const auto offered = listed.find(AreaListKind::Available); offered != listed.end()) {
    const std::string hub = IntlAddressText(request.hub);
    JournalLine list;
    list.word = "list";
    list.Set("id", id).Set("hub", hub).Set("date", JournalDate(now)).Set("time", JournalTime(now));
    list.Set("count", std::to_string(offered->second.size()));
    records.push_back(list);
    for (const OfferedEcho& echo : offered->second) {
      JournalLine record;
      record.word = "offered";
      record.Set("id", id).Set("hub", hub).Set("tag", echo.tag);
      if (!echo.description.empty()) record.Text(echo.description);
      records.push_back(record);
    }
  }
  return records;
}

ReplyReading ReadReplies(const platform::FileSystem& files, const ConfigRecord& config, RequestJournal& journal,
                         const platform::DateTime& now) {
  ReplyReading reading;
  // The directory is upper-cased and given a trailing backslash, so marks kept for it match
  // however it was typed.
  const std::string directory = AddBackslash(UpperText(config.netmailDir));
  std::filesystem::path host;
  try {
    // A DOS path on an unmapped drive throws here.
    host = files.ToHost(directory);
  } catch (const platform::DosError&) {
    reading.problem = "the netmail directory " + directory + " is on a drive that is not mapped";
    return reading;
  }
  std::error_code error;
  if (!std::filesystem::is_directory(host, error)) {
    reading.problem = "the netmail directory " + directory + " cannot be read";
    return reading;
  }
  // With no requests there is nothing to match, and no read marks are written.
  if (journal.Requests().empty()) return reading;

  const ReadMarks* marks = journal.Marks();
  // Marks kept for another directory are ignored, and the scan falls back to the request floor.
  if (marks && marks->directory != directory) marks = nullptr;
  // floor ends at the lowest message number that any request was sent as; starting one above the
  // largest number makes any request lower it.
  std::uint32_t floor = kLargestMessageNumber + 1;
  for (const JournalRequest& request : journal.Requests()) floor = std::min(floor, request.message);

  // highest and newest grow over every numbered file, new or not, and become the next read marks.
  std::uint32_t highest = marks ? marks->highestNumber : 0;
  std::int64_t newest = marks ? marks->newestModifiedNs : 0;
  const FidoAddress& own = config.ownAddress;
  std::vector<Candidate> candidates;
  for (const platform::FoundFile& found : files.FindFiles(directory + "*.MSG")) {
    const auto number = MessageFileNumber(found.name);
    if (!number) continue;
    highest = std::max<std::uint32_t>(highest, *number);
    newest = std::max(newest, found.modifiedNs);
    // With marks, a message is new when its number is above the highest seen or its file was
    // modified after the newest time seen, which also catches a reused number.
    const bool isNew = marks ? (*number > marks->highestNumber || found.modifiedNs > marks->newestModifiedNs)
                             : *number >= floor;
    if (!isNew) continue;
    // A file that cannot be read, or that is larger than kLargestAnswerBytes, is skipped.
    const auto bytes = ReadMessageBytes(found.path, kLargestAnswerBytes);
    if (!bytes) continue;
    const auto header = DecodeMessageHeader(*bytes);
    // Local messages are skipped, and only those whose header net and node are ours go on.
    if (!header || (header->attribute & msg_attribute::kLocal) != 0 || !SameNetNode(header->dest, own)) continue;
    const auto message = DecodeStoredMessage(*bytes);
    // The point must match; the zone is compared only when an INTL kludge gives one.
    if (message->dest.point != own.point || (message->hasIntl && message->dest.zone != own.zone)) continue;
    const std::string key = AnswerKey(*bytes);
    // An answer already journalled under its key is skipped, even when its number or modification
    // time changed.
    if (journal.HasAnswerKey(key)) continue;
    const HubRecord* hub = nullptr;
    // The first configured hub whose net, node and point match the origin is taken; the zone
    // counts only with INTL.
    for (int i = 0; i < config.UsedHubCount(); ++i) {
      const FidoAddress& address = config.hubs[static_cast<std::size_t>(i)].hubAddress;
      if (SameNetNode(message->orig, address) && message->orig.point == address.point &&
          (!message->hasIntl || message->orig.zone == address.zone)) {
        hub = &config.hubs[static_cast<std::size_t>(i)];
        break;
      }
    }
    if (!hub) continue;
    Candidate candidate{{*number, key, message->subject, message->lines}, hub->hubAddress, std::nullopt};
    if (!message->reply.empty()) {
      // "address serial": a REPLY to anything but one of our requests is no answer.
      const auto blank = message->reply.rfind(' ');
      const auto serial = ParseSerial(blank == std::string::npos ? "" : message->reply.substr(blank + 1));
      const JournalRequest* request = serial ? journal.FindRequest(*serial) : nullptr;
      // A REPLY naming an unknown serial, or a request sent to another hub, drops the message.
      if (!request || !(request->hub == hub->hubAddress)) continue;
      candidate.replySerial = *serial;
    } else if (!IsAreaFixSubject(message->subject)) {
      continue;
    }
    candidates.push_back(std::move(candidate));
  }
  // Candidates are sorted by message number before grouping and matching.
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) { return a.message.number < b.message.number; });

  // Which request each answer belongs to: the one its REPLY kludge names;
  // without one, each hub's answers are matched to its requests by what
  // they say.
  std::map<std::uint32_t, std::vector<AnswerMessage>> byRequest;
  std::set<std::uint32_t> claimedByReply;
  std::vector<FidoAddress> hubs;
  for (const Candidate& candidate : candidates) {
    // An answer carrying REPLY goes straight to its request, and that request is then passed as
    // claimed when the other answers are matched.
    if (candidate.replySerial) {
      byRequest[*candidate.replySerial].push_back(candidate.message);
      claimedByReply.insert(*candidate.replySerial);
    } else if (std::find(hubs.begin(), hubs.end(), candidate.hub) == hubs.end()) {
      hubs.push_back(candidate.hub);
    }
  }
  for (const FidoAddress& hub : hubs) {
    std::vector<AnswerMessage> messages;
    for (const Candidate& candidate : candidates) {
      if (!candidate.replySerial && candidate.hub == hub) messages.push_back(candidate.message);
    }
    std::vector<const JournalRequest*> requests;
    for (const JournalRequest& request : journal.Requests()) {
      if (request.hub == hub) requests.push_back(&request);
    }
    // Each hub's requests are taken in serial order.
    std::stable_sort(requests.begin(), requests.end(),
                     [](const JournalRequest* a, const JournalRequest* b) { return a->serial < b->serial; });
    std::vector<bool> claimed;
    for (const JournalRequest* request : requests) {
      // A request counts as claimed when it already has answer parts or a REPLY answer claimed it
      // in this run.
      claimed.push_back(request->answerParts > 0 || claimedByReply.contains(request->serial));
    }
    const std::vector<std::vector<std::size_t>> groups = GroupAnswerParts(messages);
    std::vector<RobotAnswer> answers;
    for (const std::vector<std::size_t>& group : groups) {
      std::vector<std::string> joined;
      for (const std::size_t part : group) {
        joined.insert(joined.end(), messages[part].lines.begin(), messages[part].lines.end());
      }
      answers.push_back(MakeRobotAnswer(messages[group.front()].number, messages[group.front()].subject, joined));
    }
    // matched holds, for each group, an index into requests or nothing; an unmatched group gets no
    // records.
    const auto matched = MatchAnswers(requests, claimed, answers);
    for (std::size_t g = 0; g < groups.size(); ++g) {
      if (!matched[g]) continue;
      for (const std::size_t part : groups[g]) byRequest[requests[*matched[g]]->serial].push_back(messages[part]);
    }
  }
  // Each request's answers are put back in number order, because REPLY answers and matched ones
  // were added in separate passes.
  for (auto& [serial, answers] : byRequest) {
    std::stable_sort(answers.begin(), answers.end(),
                     [](const AnswerMessage& a, const AnswerMessage& b) { return a.number < b.number; });
  }

  std::vector<JournalLine> records;
  for (const auto& [serial, answers] : byRequest) {
    const JournalRequest* request = journal.FindRequest(serial);
    // A serial that is not in the journal yields no records.
    if (!request) continue;
    auto added = AnswerRecords(*request, answers, now);
    records.insert(records.end(), added.begin(), added.end());
    reading.answersRead += static_cast<int>(answers.size());
  }
  // A read record is written only when no marks applied or they changed: marks at 41 and a new
  // 42.MSG give upto=42.
  if (!marks || highest != marks->highestNumber || newest != marks->newestModifiedNs) {
    JournalLine read;
    read.word = "read";
    read.Set("upto", std::to_string(highest)).Set("mtime", std::to_string(newest)).Text(directory);
    records.push_back(read);
  }
  // All records go into the journal in one Append, after every answer has been matched.
  journal.Append(records);
  return reading;
}

}  // namespace zorblin
