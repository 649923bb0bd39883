#include "areafix/reply_reader.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>

#include "areafix/area_list_answer.h"
#include "areafix/robot_answer.h"
#include "common/config/config_record.h"
#include "common/text/text_helpers.h"
#include "netmail/message_id.h"
#include "netmail/open_netmail_store.h"

namespace zorblin {

namespace {

std::string CommandWord(std::string_view line) {
  std::string word = UpperText(line.substr(1, line.find(' ') == std::string_view::npos ? line.npos : line.find(' ') - 1));
  return word;
}

// How many of a request's lines a message speaks of: the request it most
// likely answers when no REPLY names one.
int MentionScore(const JournalRequest& request, const AnswerMessage& message) {
  int score = 0;
  const AreaListKind list = ClassifyAreaList(message.subject, message.lines);
  for (const SentLine& line : request.lines) {
    if (line.text.starts_with('%')) {
      const std::string command = CommandWord(line.text);
      if (list == AreaListKind::Available && (command == "LIST" || command == "AVAIL")) ++score;
      if (list == AreaListKind::Linked && (command == "QUERY" || command == "LINKED")) ++score;
      if (list == AreaListKind::Unlinked && command == "UNLINKED") ++score;
      continue;
    }
    if (list == AreaListKind::NotAList && ReadLineVerdict(line.text, message.lines)) ++score;
  }
  return score;
}

struct Candidate {
  AnswerMessage message;
  FidoAddress hub;
  std::optional<std::uint32_t> replySerial;
};

bool SameNetNode(const FidoAddress& a, const FidoAddress& b) { return a.net == b.net && a.node == b.node; }

}  // namespace

std::vector<JournalLine> AnswerRecords(const JournalRequest& request, const std::vector<AnswerMessage>& answers,
                                       const platform::DateTime& now) {
  std::vector<JournalLine> records;
  for (const AnswerMessage& answer : answers) {
    records.push_back(journal::Answer{request.serial, now, answer.number, answer.key}.Line());
  }

  // Status lines come from the messages that are no lists; lists are read
  // as lists, all parts of one subject together.
  std::vector<std::string> statusLines;
  std::optional<WholeRefusal> refusal;
  std::map<std::string, std::pair<AreaListKind, std::vector<std::string>>> lists;
  std::vector<std::string> listOrder;
  for (const AnswerMessage& answer : answers) {
    const std::string base = SubjectBase(answer.subject);
    auto found = lists.find(base);
    if (found == lists.end()) {
      const AreaListKind kind = ClassifyAreaList(answer.subject, answer.lines);
      if (kind == AreaListKind::NotAList) {
        // A list's descriptions may say anything; refusals stand in answers.
        if (!refusal) refusal = FindWholeRefusal(answer.subject, answer.lines);
        statusLines.insert(statusLines.end(), answer.lines.begin(), answer.lines.end());
        continue;
      }
      found = lists.emplace(base, std::make_pair(kind, std::vector<std::string>{})).first;
      listOrder.push_back(base);
    }
    found->second.second.insert(found->second.second.end(), answer.lines.begin(), answer.lines.end());
  }
  std::map<AreaListKind, std::vector<OfferedEcho>> listed;
  for (const std::string& base : listOrder) {
    auto& [kind, lines] = lists[base];
    auto echos = ReadAreaList(lines);
    auto& into = listed[kind];
    into.insert(into.end(), echos.begin(), echos.end());
  }

  for (std::size_t i = 0; i < request.lines.size(); ++i) {
    const SentLine& line = request.lines[i];
    std::optional<LineVerdict> verdict;
    if (refusal) {
      verdict = LineVerdict{refusal->outcome, refusal->words};
    } else if (line.text.starts_with('%')) {
      const std::string command = CommandWord(line.text);
      const AreaListKind wanted = (command == "LIST" || command == "AVAIL")      ? AreaListKind::Available
                                  : (command == "QUERY" || command == "LINKED") ? AreaListKind::Linked
                                  : command == "UNLINKED"                       ? AreaListKind::Unlinked
                                                                                : AreaListKind::NotAList;
      if (wanted != AreaListKind::NotAList && listed.contains(wanted)) {
        verdict = LineVerdict{RequestOutcome::Answered, std::to_string(listed[wanted].size()) + " areas listed"};
      } else if (auto said = ReadLineVerdict(line.text, statusLines)) {
        verdict = said;
      } else {
        verdict = LineVerdict{RequestOutcome::Answered, {}};
      }
    } else {
      verdict = ReadLineVerdict(line.text, statusLines);
    }
    if (!verdict || (verdict->outcome == line.outcome && verdict->words == line.words)) continue;
    records.push_back(journal::Outcome{request.serial, i + 1, verdict->outcome, verdict->words}.Line());
  }

  if (const auto offered = listed.find(AreaListKind::Available); offered != listed.end()) {
    records.push_back(journal::List{request.serial, request.hub, now, offered->second.size()}.Line());
    for (const OfferedEcho& echo : offered->second) {
      records.push_back(journal::Offered{request.serial, request.hub, echo.tag, echo.description}.Line());
    }
  }
  return records;
}

ReplyReading ReadReplies(const platform::FileSystem& files, const ConfigRecord& config, RequestJournal& journal,
                         const platform::DateTime& now, const HubOrigins* origins) {
  ReplyReading reading;
  const std::unique_ptr<NetmailStore> netmail = OpenNetmailStore(files, config);
  reading.problem = netmail->Unreadable();
  if (!reading.problem.empty() || journal.Requests().empty()) return reading;

  const StoreMark* mark = journal.Marks();
  if (mark && mark->place != netmail->Place()) mark = nullptr;
  std::uint32_t lowest = std::numeric_limits<std::uint32_t>::max();
  for (const JournalRequest& request : journal.Requests()) lowest = std::min(lowest, request.message);
  const MessageListing listing = netmail->ListSince(mark, lowest);

  std::vector<Candidate> candidates;
  for (const ListedMessage& listed : listing.messages) {
    auto message = netmail->Read(listed);
    if (!message || message->local) continue;
    if (journal.HasAnswerKey(message->key)) continue;
    const HubRecord* hub = nullptr;
    for (int i = 0; i < config.UsedHubCount(); ++i) {
      const FidoAddress& address = config.hubs[static_cast<std::size_t>(i)].hubAddress;
      // Each hub answers to the address it knows us by.
      const FidoAddress& own = origins ? (*origins)[static_cast<std::size_t>(i)].address : config.ownAddress;
      if (SameNetNode(message->orig, address) && message->orig.point == address.point &&
          (!message->zonesKnown || message->orig.zone == address.zone) && SameNetNode(message->dest, own) &&
          message->dest.point == own.point && (!message->zonesKnown || message->dest.zone == own.zone)) {
        hub = &config.hubs[static_cast<std::size_t>(i)];
        break;
      }
    }
    if (!hub) continue;
    std::optional<std::uint32_t> replySerial;
    if (!message->reply.empty()) {
      // "address serial": a REPLY to anything but one of our requests is no answer.
      const auto blank = message->reply.rfind(' ');
      const auto serial = ParseSerial(blank == std::string::npos ? "" : message->reply.substr(blank + 1));
      const JournalRequest* request = serial ? journal.FindRequest(*serial) : nullptr;
      if (!request || !(request->hub == hub->hubAddress)) continue;
      replySerial = *serial;
    } else if (!IsAreaFixSubject(message->subject)) {
      continue;
    }
    candidates.push_back({{message->number, std::move(message->key), std::move(message->subject),
                           std::move(message->lines)},
                          hub->hubAddress,
                          replySerial});
  }
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) { return a.message.number < b.message.number; });

  // Which request each answer belongs to.
  std::map<std::uint32_t, std::vector<AnswerMessage>> byRequest;
  std::map<std::uint32_t, bool> answeredInBatch;
  const Candidate* previous = nullptr;
  std::uint32_t previousSerial = 0;
  for (const Candidate& candidate : candidates) {
    std::optional<std::uint32_t> serial = candidate.replySerial;
    // A part numbered as such ("(part 2)", "(2)", "(continued)") goes with
    // the part before it; equal subjects alone may be answers to two requests.
    const std::string base = SubjectBase(candidate.message.subject);
    if (!serial && previous && previous->hub == candidate.hub && !previous->replySerial &&
        base != candidate.message.subject && SubjectBase(previous->message.subject) == base) {
      serial = previousSerial;
    }
    if (!serial) {
      const JournalRequest* best = nullptr;
      int bestScore = -1;
      for (const JournalRequest& request : journal.Requests()) {
        if (!(request.hub == candidate.hub) || request.message > candidate.message.number) continue;
        const int score = MentionScore(request, candidate.message);
        const bool unanswered = request.answerParts == 0 && !answeredInBatch[request.serial];
        const bool bestUnanswered = best && best->answerParts == 0 && !answeredInBatch[best->serial];
        // More lines spoken of wins; then a request not answered yet, the
        // oldest first; among answered ones the newest.
        if (!best || score > bestScore || (score == bestScore && unanswered && !bestUnanswered) ||
            (score == bestScore && !unanswered && !bestUnanswered)) {
          best = &request;
          bestScore = score;
        }
      }
      if (!best) continue;
      serial = best->serial;
    }
    answeredInBatch[*serial] = true;
    byRequest[*serial].push_back(candidate.message);
    previous = &candidate;
    previousSerial = *serial;
  }

  std::vector<JournalLine> records;
  for (const auto& [serial, answers] : byRequest) {
    const JournalRequest* request = journal.FindRequest(serial);
    if (!request) continue;
    auto added = AnswerRecords(*request, answers, now);
    records.insert(records.end(), added.begin(), added.end());
    reading.answersRead += static_cast<int>(answers.size());
  }
  if (!mark || listing.mark.highestNumber != mark->highestNumber ||
      listing.mark.newestModifiedNs != mark->newestModifiedNs) {
    records.push_back(journal::ReadMark{listing.mark}.Line());
  }
  journal.Append(records);
  return reading;
}

}  // namespace zorblin
