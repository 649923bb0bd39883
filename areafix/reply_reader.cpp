#include "areafix/reply_reader.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "areafix/answer_addresses.h"
#include "areafix/answer_body.h"
#include "areafix/answer_matching.h"
#include "areafix/area_list_answer.h"
#include "areafix/robot_answer.h"
#include "areafix/robot_kind.h"
#include "common/config/config_record.h"
#include "common/config/hub_file_robot.h"
#include "common/config/ini_file.h"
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
  RobotKind robot = RobotKind::AreaFix;  // the robot it comes from
};

bool SameNetNode(const FidoAddress& a, const FidoAddress& b) { return a.net == b.net && a.node == b.node; }

// The subject and text of an answer in their carried form, read in the
// charset its CHRS kludge names, else in its network's (husky hubs of the
// Russian region send code page 866 without a kludge).
// Returns that charset.
platform::TextCharset ReadInItsCharset(NetmailMessage& message, platform::TextCharset networkCharset) {
  std::string whole = message.subject;
  for (const std::string& line : message.lines) whole += "\n" + line;
  const platform::TextDecoder decoder(CharsetOfText(message.charset, networkCharset, whole));
  message.subject = CarriedText(decoder, message.subject);
  for (std::string& line : message.lines) line = CarriedText(decoder, line);
  return decoder.Charset();
}

// What the parts of one request's answer say, read together: status lines
// from the answers that are no lists (up to a list one of them carries),
// lists as lists.
struct AnswerSaid {
  std::vector<std::string> statusLines;
  std::optional<WholeRefusal> refusal;
  std::optional<std::string> nothingDone;
  // The charset the answer was read in, that of its first part.
  std::optional<platform::TextCharset> charset;
  std::map<AreaListKind, std::vector<OfferedEcho>> listed;
  std::map<AreaListKind, std::set<std::string>> listedTags;

  // Each tag once, up to kMostOffered of a kind.
  void AddList(AreaListKind kind, const std::vector<OfferedEcho>& echos) {
    auto& into = listed[kind];
    for (const OfferedEcho& echo : echos) {
      if (into.size() < kMostOffered && listedTags[kind].insert(UpperText(echo.tag)).second) into.push_back(echo);
    }
  }
};

AnswerSaid ReadAnswerParts(const std::vector<AnswerMessage>& answers) {
  AnswerSaid said;
  if (!answers.empty()) said.charset = answers.front().charset;
  for (const std::vector<std::size_t>& group : GroupAnswerParts(answers)) {
    const RobotAnswer answer = MakeRobotAnswer(answers[group.front()].number, answers[group.front()].subject,
                                               JoinedParts(answers, group), answers[group.front()].charset);
    if (answer.list != AreaListKind::NotAList) {
      said.AddList(answer.list, ReadAreaList(answer.body, answer.subject));
      continue;
    }
    for (const InlineList& list : answer.inlineLists) said.AddList(list.kind, list.areas);
    if (!said.refusal) said.refusal = answer.refusal;
    if (const AreaListKind carried = ClassifyAreaList({}, answer.carried); carried != AreaListKind::NotAList) {
      said.AddList(carried, ReadAreaList(answer.carried));
    }
    if (!said.nothingDone) said.nothingDone = FindNothingDone(answer.report);
    said.statusLines.insert(said.statusLines.end(), answer.report.begin(), answer.report.end());
  }
  return said;
}

// What an answer says to one line sent; none when it says nothing of it.
std::optional<LineVerdict> VerdictOf(const SentLine& line, const AnswerSaid& said) {
  if (said.refusal) return LineVerdict{said.refusal->outcome, said.refusal->words};
  const std::string sent = SentLineAsAnswered(line.text, said.charset);
  if (line.text.starts_with('%')) {
    const AreaListKind wanted = ListAskedFor(line.text);
    if (const auto list = said.listed.find(wanted); wanted != AreaListKind::NotAList && list != said.listed.end()) {
      return LineVerdict{RequestOutcome::Answered, std::to_string(list->second.size()) + " areas listed"};
    }
    if (auto verdict = ReadLineVerdict(sent, said.statusLines)) return verdict;
    if (line.outcome == RequestOutcome::Waiting) return LineVerdict{RequestOutcome::Answered, {}};
    return std::nullopt;
  }
  auto verdict = ReadLineVerdict(sent, said.statusLines);
  // Lines the robot passed over when it says it did nothing.
  if (!verdict && said.nothingDone && line.outcome == RequestOutcome::Waiting) {
    verdict = LineVerdict{RequestOutcome::Unrecognised, *said.nothingDone};
  }
  return verdict;
}

// Step 1: what the store lists as new since the place's mark; without a
// mark, the messages numbered from the oldest request on.
MessageListing ListNewMessages(const NetmailStore& netmail, const RequestJournal& journal, const StoreMark* mark) {
  std::uint32_t lowest = std::numeric_limits<std::uint32_t>::max();
  for (const JournalRequest& request : journal.Requests()) lowest = std::min(lowest, request.message);
  return netmail.ListSince(mark, lowest);
}

// Step 2: the configured hub a message comes from, addressed to the address
// that hub knows us by; its number among the hubs, none when it is no hub's.
// Without INTL the sender's zone is taken from its MSGID or origin line
// when they name it; the zone we are addressed in is then not known.
std::optional<std::size_t> SendingHub(const NetmailMessage& message, const ConfigRecord& config,
                                      const HubOrigins* origins) {
  const std::optional<std::uint16_t> senderZone =
      message.zonesKnown ? std::optional<std::uint16_t>(message.orig.zone) : SenderZoneWithoutIntl(message);
  for (int i = 0; i < config.UsedHubCount(); ++i) {
    const auto n = static_cast<std::size_t>(i);
    const FidoAddress& address = config.hubs[n].hubAddress;
    // Each hub answers to the address it knows us by.
    const FidoAddress& own = origins ? (*origins)[n].address : config.ownAddress;
    if (SameNetNode(message.orig, address) && message.orig.point == address.point &&
        (!senderZone || *senderZone == address.zone) && SameNetNode(message.dest, own) &&
        message.dest.point == own.point && (!message.zonesKnown || message.dest.zone == own.zone)) {
      return n;
    }
  }
  return std::nullopt;
}

// Step 3: whether a hub's message answers one of our requests to it. The
// serial its REPLY kludge names ("address serial"), none without one; no
// answer at all when the REPLY names anything but one of our requests to
// that hub, or when without one its subject is no robot's (AreaFix's, or a
// file robot's, also told by its sender's name).
std::optional<std::optional<std::uint32_t>> AnswerReply(const NetmailMessage& message, const FidoAddress& hub,
                                                        const RequestJournal& journal,
                                                        const std::vector<std::string>& fileRobotNames) {
  if (message.reply.empty()) {
    if (!IsAreaFixSubject(message.subject) && !IsFileRobotAnswer(message.subject, message.from, fileRobotNames)) {
      return std::nullopt;
    }
    return std::optional<std::uint32_t>();
  }
  const auto blank = message.reply.rfind(' ');
  const auto serial = ParseSerial(blank == std::string::npos ? "" : message.reply.substr(blank + 1));
  const JournalRequest* request = serial ? journal.FindRequest(*serial) : nullptr;
  if (!request || !(request->hub == hub)) return std::nullopt;
  // The REPLY names the message it answers by its MSGID, our address and
  // the serial: a serial of ours under another address is another's.
  if (const auto address = KludgeAddress(message.reply); address && !(*address == request->from)) return std::nullopt;
  return serial;
}

// The robot an answer comes from: the robot of the request its REPLY names,
// else the one its sender's name and subject tell.
RobotKind AnswerRobot(const NetmailMessage& message, const std::optional<std::uint32_t>& reply,
                      const RequestJournal& journal, const std::vector<std::string>& fileRobotNames) {
  if (reply) {
    if (const JournalRequest* request = journal.FindRequest(*reply)) return request->robot;
  }
  return IsFileRobotAnswer(message.subject, message.from, fileRobotNames) ? RobotKind::FileFix : RobotKind::AreaFix;
}

// Steps 2 and 3 for one listed message: an answer not read before, from a
// hub, to one of our requests; read in its charset.
std::optional<Candidate> ReadCandidate(NetmailStore& netmail, const ListedMessage& listed, const ConfigRecord& config,
                                       const RequestJournal& journal, const HubOrigins* origins,
                                       const std::vector<std::string>& fileRobotNames) {
  auto message = netmail.Read(listed);
  if (!message || message->local || journal.HasAnswerKey(message->key)) return std::nullopt;
  const auto hub = SendingHub(*message, config, origins);
  if (!hub) return std::nullopt;
  const FidoAddress& hubAddress = config.hubs[*hub].hubAddress;
  const auto reply = AnswerReply(*message, hubAddress, journal, fileRobotNames);
  if (!reply) return std::nullopt;
  const platform::TextCharset charset =
      ReadInItsCharset(*message, origins ? (*origins)[*hub].charset : platform::TextCharset::Auto);
  const RobotKind robot = AnswerRobot(*message, *reply, journal, fileRobotNames);
  return Candidate{{message->number, std::move(message->key), std::move(message->subject), std::move(message->lines),
                    std::move(message->msgid), std::move(message->from), charset},
                   hubAddress,
                   *reply,
                   robot};
}

// A later part a robot gave neither a MSGID nor a REPLY of its own belongs
// to the request the part before it answers by REPLY (see
// GroupAnswerParts). `candidates` are in the order of their numbers.
void FollowRepliedParts(std::vector<Candidate>& candidates) {
  std::map<FidoAddress, const Candidate*, bool (*)(const FidoAddress&, const FidoAddress&)> lastOfHub(
      [](const FidoAddress& a, const FidoAddress& b) {
        return std::tie(a.zone, a.net, a.node, a.point) < std::tie(b.zone, b.net, b.node, b.point);
      });
  for (Candidate& candidate : candidates) {
    const auto last = lastOfHub.find(candidate.hub);
    if (!candidate.replySerial && candidate.message.msgid.empty() && last != lastOfHub.end() &&
        last->second->replySerial && !last->second->message.msgid.empty() &&
        UpperText(WithoutOuterWhiteSpace(last->second->message.subject)) ==
            UpperText(WithoutOuterWhiteSpace(candidate.message.subject))) {
      candidate.replySerial = last->second->replySerial;
      continue;  // the first part stays the one a next part follows
    }
    lastOfHub.insert_or_assign(candidate.hub, &candidate);
  }
}

// One robot's answers without a REPLY kludge (a hub's AreaFix, or its
// FileFix), matched to that robot's requests by what they say
// (MatchAnswers), added to `byRequest`.
void MatchHubAnswers(const FidoAddress& hub, RobotKind robot, const std::vector<Candidate>& candidates,
                     const RequestJournal& journal, const std::set<std::uint32_t>& claimedByReply,
                     std::map<std::uint32_t, std::vector<AnswerMessage>>& byRequest) {
  std::vector<AnswerMessage> messages;
  for (const Candidate& candidate : candidates) {
    if (!candidate.replySerial && candidate.hub == hub && candidate.robot == robot) {
      messages.push_back(candidate.message);
    }
  }
  std::vector<const JournalRequest*> requests;
  for (const JournalRequest& request : journal.Requests()) {
    if (request.hub == hub && request.robot == robot) requests.push_back(&request);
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
    answers.push_back(MakeRobotAnswer(first.number, first.subject, JoinedParts(messages, group), first.charset));
  }
  const auto matched = MatchAnswers(requests, claimed, answers);
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (!matched[g]) continue;
    for (const std::size_t part : groups[g]) byRequest[requests[*matched[g]]->serial].push_back(messages[part]);
  }
}

// Step 4: which request each answer belongs to: the one its REPLY kludge
// names; without one, each robot's answers are matched to its requests by
// what they say (a FileFix answer never goes to an AreaFix request, nor
// the reverse). Each request's answers in the order of their numbers.
std::map<std::uint32_t, std::vector<AnswerMessage>> MatchToRequests(const std::vector<Candidate>& candidates,
                                                                     const RequestJournal& journal) {
  std::map<std::uint32_t, std::vector<AnswerMessage>> byRequest;
  std::set<std::uint32_t> claimedByReply;
  std::vector<std::pair<FidoAddress, RobotKind>> robots;
  for (const Candidate& candidate : candidates) {
    const std::pair<FidoAddress, RobotKind> robot{candidate.hub, candidate.robot};
    if (candidate.replySerial) {
      byRequest[*candidate.replySerial].push_back(candidate.message);
      claimedByReply.insert(*candidate.replySerial);
    } else if (std::find(robots.begin(), robots.end(), robot) == robots.end()) {
      robots.push_back(robot);
    }
  }
  for (const auto& [hub, robot] : robots) {
    MatchHubAnswers(hub, robot, candidates, journal, claimedByReply, byRequest);
  }
  for (auto& [serial, answers] : byRequest) {
    std::stable_sort(answers.begin(), answers.end(),
                     [](const AnswerMessage& a, const AnswerMessage& b) { return a.number < b.number; });
  }
  return byRequest;
}

// Step 5: the answers' records and, when the listing moved, the place's new
// mark, appended as one batch; how many answer messages were taken.
int WriteAnswers(RequestJournal& journal, const std::map<std::uint32_t, std::vector<AnswerMessage>>& byRequest,
                 const StoreMark* mark, const StoreMark& listed, const platform::DateTime& now) {
  int answersRead = 0;
  std::vector<JournalLine> records;
  for (const auto& [serial, answers] : byRequest) {
    const JournalRequest* request = journal.FindRequest(serial);
    if (!request) continue;
    auto added = AnswerRecords(*request, answers, now);
    records.insert(records.end(), added.begin(), added.end());
    answersRead += static_cast<int>(answers.size());
  }
  if (!mark || listed.highestNumber != mark->highestNumber || listed.newestModifiedNs != mark->newestModifiedNs) {
    records.push_back(journal::ReadMark{listed}.Line());
  }
  journal.Append(records);
  return answersRead;
}

// The names the hubs' file robots go by (ZORBLIN.INI's "filefix"): an
// answer signed with one comes from a file robot, unless the hub's AreaFix
// goes by the same name.
std::vector<std::string> FileRobotNames(const platform::FileSystem& files, const ConfigRecord& config) {
  const IniRead ini = ReadIni(files);
  std::vector<std::string> names;
  for (int hub = 0; hub < config.UsedHubCount(); ++hub) {
    const HubRecord& record = config.hubs[static_cast<std::size_t>(hub)];
    const std::string name = ReadHubFileRobot(ini.ini, hub + 1, record).name;
    // One robot for both (AllFix at some hubs): its name tells nothing.
    if (UpperText(name) != UpperText(WithoutOuterBlanks(record.areaFixName))) names.push_back(name);
  }
  return names;
}

}  // namespace

std::vector<JournalLine> AnswerRecords(const JournalRequest& request, const std::vector<AnswerMessage>& answers,
                                       const platform::DateTime& now) {
  std::vector<JournalLine> records;
  for (const AnswerMessage& answer : answers) {
    records.push_back(journal::Answer{request.serial, now, answer.number, answer.key}.Line());
  }
  const AnswerSaid said = ReadAnswerParts(answers);
  for (std::size_t i = 0; i < request.lines.size(); ++i) {
    const SentLine& line = request.lines[i];
    const std::optional<LineVerdict> verdict = VerdictOf(line, said);
    if (!verdict || (verdict->outcome == line.outcome && verdict->words == line.words)) continue;
    records.push_back(journal::Outcome{request.serial, i + 1, verdict->outcome, verdict->words}.Line());
  }
  if (const auto offered = said.listed.find(AreaListKind::Available); offered != said.listed.end()) {
    records.push_back(journal::List{request.serial, request.hub, now, offered->second.size(), request.robot}.Line());
    for (const OfferedEcho& echo : offered->second) {
      records.push_back(journal::Offered{request.serial, request.hub, echo.tag, echo.description}.Line());
    }
  }
  if (const auto linked = said.listed.find(AreaListKind::Linked); linked != said.listed.end()) {
    records.push_back(journal::Linked{request.serial, request.hub, now, linked->second.size(), request.robot}.Line());
    for (const OfferedEcho& echo : linked->second) {
      records.push_back(journal::LinkedArea{request.serial, request.hub, echo.tag}.Line());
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
  const MessageListing listing = ListNewMessages(*netmail, journal, mark);
  const std::vector<std::string> fileRobotNames = FileRobotNames(files, config);
  std::vector<Candidate> candidates;
  for (const ListedMessage& listed : listing.messages) {
    if (auto candidate = ReadCandidate(*netmail, listed, config, journal, origins, fileRobotNames)) {
      candidates.push_back(std::move(*candidate));
    }
  }
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) { return a.message.number < b.message.number; });
  FollowRepliedParts(candidates);
  reading.answersRead = WriteAnswers(journal, MatchToRequests(candidates, journal), mark, listing.mark, now);
  return reading;
}

}  // namespace zorblin
