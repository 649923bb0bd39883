#include "areafix/reply_reader.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <set>

#include "areafix/answer_body.h"
#include "areafix/answer_matching.h"
#include "areafix/area_list_answer.h"
#include "areafix/robot_answer.h"
#include "common/config/config_record.h"
#include "common/text/carried_text.h"
#include "common/text/text_helpers.h"
#include "netmail/message_id.h"
#include "netmail/open_netmail_store.h"

namespace zorblin {

namespace {

struct Candidate {
  AnswerMessage message;
  FidoAddress hub;
  std::optional<std::uint32_t> replySerial;
};

bool SameNetNode(const FidoAddress& a, const FidoAddress& b) { return a.net == b.net && a.node == b.node; }

// The subject and text of an answer in their carried form, read in the
// charset its CHRS kludge names, else in its network's (husky hubs of the
// Russian region send code page 866 without a kludge).
void ReadInItsCharset(NetmailMessage& message, platform::TextCharset networkCharset) {
  std::string whole = message.subject;
  for (const std::string& line : message.lines) whole += "\n" + line;
  const platform::TextDecoder decoder(CharsetOfText(message.charset, networkCharset, whole));
  message.subject = CarriedText(decoder, message.subject);
  for (std::string& line : message.lines) line = CarriedText(decoder, line);
}

}  // namespace

std::vector<JournalLine> AnswerRecords(const JournalRequest& request, const std::vector<AnswerMessage>& answers,
                                       const platform::DateTime& now) {
  std::vector<JournalLine> records;
  for (const AnswerMessage& answer : answers) {
    records.push_back(journal::Answer{request.serial, now, answer.number, answer.key}.Line());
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
      if (into.size() < kMostOffered && listedTags[kind].insert(UpperText(echo.tag)).second) into.push_back(echo);
    }
  };
  for (const std::vector<std::size_t>& group : GroupAnswerParts(answers)) {
    const RobotAnswer answer =
        MakeRobotAnswer(answers[group.front()].number, answers[group.front()].subject, JoinedParts(answers, group));
    if (answer.list != AreaListKind::NotAList) {
      addList(answer.list, ReadAreaList(answer.body, answer.subject));
      continue;
    }
    if (!refusal) refusal = answer.refusal;
    if (const AreaListKind carried = ClassifyAreaList({}, answer.carried); carried != AreaListKind::NotAList) {
      addList(carried, ReadAreaList(answer.carried));
    }
    if (!nothingDone) nothingDone = FindNothingDone(answer.report);
    statusLines.insert(statusLines.end(), answer.report.begin(), answer.report.end());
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
                         const platform::DateTime& now, const HubOrigins* origins, const NetmailPlace& place) {
  ReplyReading reading;
  const std::unique_ptr<NetmailStore> netmail = OpenNetmailStore(files, config, place);
  reading.problem = netmail->Unreadable();
  if (!reading.problem.empty() || journal.Requests().empty()) return reading;

  // Each place keeps its own mark, the directory as written.
  const StoreMark* mark = journal.MarkOf(netmail->Place());
  std::uint32_t lowest = std::numeric_limits<std::uint32_t>::max();
  for (const JournalRequest& request : journal.Requests()) lowest = std::min(lowest, request.message);
  const MessageListing listing = netmail->ListSince(mark, lowest);

  std::vector<Candidate> candidates;
  for (const ListedMessage& listed : listing.messages) {
    auto message = netmail->Read(listed);
    if (!message || message->local) continue;
    if (journal.HasAnswerKey(message->key)) continue;
    const HubRecord* hub = nullptr;
    platform::TextCharset hubCharset = platform::TextCharset::Auto;
    for (int i = 0; i < config.UsedHubCount(); ++i) {
      const FidoAddress& address = config.hubs[static_cast<std::size_t>(i)].hubAddress;
      // Each hub answers to the address it knows us by.
      const FidoAddress& own = origins ? (*origins)[static_cast<std::size_t>(i)].address : config.ownAddress;
      if (SameNetNode(message->orig, address) && message->orig.point == address.point &&
          (!message->zonesKnown || message->orig.zone == address.zone) && SameNetNode(message->dest, own) &&
          message->dest.point == own.point && (!message->zonesKnown || message->dest.zone == own.zone)) {
        hub = &config.hubs[static_cast<std::size_t>(i)];
        if (origins) hubCharset = (*origins)[static_cast<std::size_t>(i)].charset;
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
    ReadInItsCharset(*message, hubCharset);
    candidates.push_back({{message->number, std::move(message->key), std::move(message->subject),
                           std::move(message->lines)},
                          hub->hubAddress,
                          replySerial});
  }
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) { return a.message.number < b.message.number; });

  // Which request each answer belongs to: the one its REPLY kludge names;
  // without one, each hub's answers are matched to its requests by what
  // they say.
  std::map<std::uint32_t, std::vector<AnswerMessage>> byRequest;
  std::set<std::uint32_t> claimedByReply;
  std::vector<FidoAddress> hubs;
  for (const Candidate& candidate : candidates) {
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
    std::stable_sort(requests.begin(), requests.end(),
                     [](const JournalRequest* a, const JournalRequest* b) { return a->serial < b->serial; });
    std::vector<bool> claimed;
    for (const JournalRequest* request : requests) {
      claimed.push_back(request->answerParts > 0 || claimedByReply.contains(request->serial));
    }
    const std::vector<std::vector<std::size_t>> groups = GroupAnswerParts(messages);
    std::vector<RobotAnswer> answers;
    for (const std::vector<std::size_t>& group : groups) {
      const AnswerMessage& first = messages[group.front()];
      answers.push_back(MakeRobotAnswer(first.number, first.subject, JoinedParts(messages, group)));
    }
    const auto matched = MatchAnswers(requests, claimed, answers);
    for (std::size_t g = 0; g < groups.size(); ++g) {
      if (!matched[g]) continue;
      for (const std::size_t part : groups[g]) byRequest[requests[*matched[g]]->serial].push_back(messages[part]);
    }
  }
  for (auto& [serial, answers] : byRequest) {
    std::stable_sort(answers.begin(), answers.end(),
                     [](const AnswerMessage& a, const AnswerMessage& b) { return a.number < b.number; });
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
