// What drifted between a hub, the sysop's tosser and the journal: %QUERY
// answers of each robot family the reader knows, brought up to date by the
// link and unlink outcomes read after them; the hub's last two %LIST
// answers; requests of various ages without an answer.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "areafix/areafix_line.h"
#include "areafix/hub_drift.h"
#include "areafix/hub_report.h"
#include "areafix/journal_records.h"
#include "areafix/reply_reader.h"
#include "areafix/request_journal.h"
#include "common/config/config_record.h"
#include "netmail/message_header.h"
#include "netmail/message_id.h"
#include "platform/doubles/test_machine.h"
#include "tests/areafix/robot_writers.h"
#include "tests/netmail/message_bytes.h"

namespace zorblin {
namespace {

namespace fs = std::filesystem;
using testing::HubDoes;

// The own node and the single hub used by every case here.
constexpr FidoAddress kOwn{1, 234, 56, 0};
constexpr FidoAddress kHub{1, 234, 5, 0};

using Writer = std::vector<testing::RobotMessage> (*)(const testing::Hub&, const testing::RobotRequest&);

// Pairs a robot family's name, used for tracing, with the writer that forms that robot's answers.
struct Family {
  const char* name;
  Writer write;
};

const std::vector<Family> kFamilies = {
    {"CrashMail", testing::CrashMailAnswers}, {"husky", testing::HuskyAnswers},
    {"SBBSecho", testing::SBBSechoAnswers},   {"FMail", testing::FMailAnswers},
    {"MBSE", testing::MBSEAnswers},
};

// Gives the given tags as the tosser's areas for kHub and an empty list for any other hub. Passing
// {} instead, as the blind check does, means no tosser configuration at all.
TosserLinksOf TosserWith(std::vector<std::string> tags) {
  return [tags](const FidoAddress& hub) -> std::optional<std::vector<std::string>> {
    if (hub == kHub) return tags;
    return std::vector<std::string>{};
  };
}

// A hub's robot answering requests into a *.MSG netmail directory.
class HubConversation {
 public:
  // One hub with five areas, of which A, B and E are linked. With maxLines 0, the husky writer
  // skips its splitting loop, so each answer stays one message.
  HubConversation() {
    fs::create_directory(pc.directory.Path() / "netmail");
    config.netmailDir = ".\\NETMAIL\\";
    config.ownAddress = kOwn;
    config.hubs[0] = {kHub, "AreaFix", "secret"};
    config.hubCount = 1;
    hub.areas = {{"ECHO_A", "Echo A", true},  {"ECHO_B", "Echo B", true},  {"ECHO_C", "Echo C", false},
                 {"ECHO_D", "Echo D", false}, {"ECHO_E", "Echo E", true}};
    hub.maxLines = 0;
  }

  // One request written on `day` of December and journalled, answered by
  // the family's robot and read on the same day.
  void Ask(const Family& family, std::uint32_t serial, int day, const std::vector<std::string>& slots,
           const std::vector<HubDoes>& does = {}) {
    const platform::DateTime written{2026, 12, day, 10, 0, 0};
    testing::RobotRequest request;
    for (const std::string& slot : slots) request.lines.push_back(AreaFixLine(slot));
    request.does = does;
    // The kludge line minus its "\x01MSGID: " prefix is the id robots may echo in a REPLY kludge.
    request.msgid = MsgidKludgeLine(kOwn, serial).substr(std::string_view("\x01MSGID: ").size());
    RequestJournal journal = RequestJournal::Load(pc.files, written);
    // next_ is shared with Store, so the journal's number and the .msg file names never repeat
    // within one conversation.
    ASSERT_TRUE(journal.Append(RequestJournal::RequestRecords(serial, written, kHub, kOwn, next_++, request.lines)));
    for (const testing::RobotMessage& answer : family.write(hub, request)) Store(answer);
    // The replies are read two hours after writing, on the same day. ReadReplies updates the
    // journal from the netmail directory and must report no problem.
    const ReplyReading reading = ReadReplies(pc.files, config, journal, {2026, 12, day, 12, 0, 0});
    ASSERT_EQ(reading.problem, "");
  }

  // The .MSG subject field is 72 bytes with its NUL, so a robot's longer subject is cut to 71
  // characters.
  void Store(const testing::RobotMessage& answer) {
    testing::MessageBytes message;
    message.Text(msg_header::kFrom, "Areafix").Text(msg_header::kTo, "Node Sysop");
    message.Text(msg_header::kSubject, answer.subject.substr(0, 71)).Text(msg_header::kDate, "13 Dec 26  10:59:30");
    message.Word(msg_header::kOrigNet, kHub.net).Word(msg_header::kOrigNode, kHub.node);
    message.Word(msg_header::kDestNet, kOwn.net).Word(msg_header::kDestNode, kOwn.node);
    message.Word(msg_header::kAttribute, msg_attribute::kPrivate | msg_attribute::kSent);
    for (const std::string& kludge : answer.kludges) message.Body("\x01" + kludge + "\r");
    for (const std::string& line : answer.lines) message.Body(line + "\r");
    pc.directory.Write("netmail/" + std::to_string(next_++) + ".msg", message.Bytes());
  }

  // Changing the hub model here changes what the robot reports in its next answer.
  void SetLinked(const std::string& tag, bool linked) {
    for (testing::HubArea& area : hub.areas) {
      if (area.tag == tag) area.linked = linked;
    }
  }

  platform::TestMachine pc;
  ConfigRecord config;
  testing::Hub hub;

 private:
  std::uint32_t next_ = 1;
};

struct DriftCase {
  const char* what;
  std::vector<std::string> tosser;  // the tosser's areas linked with the hub
  std::vector<std::string> atHubOnly;
  std::vector<std::string> inTosserOnly;
};

// The hub links A, B and E; later C is linked and E unlinked, and the hub
// starts offering NEW_ECHO.
const std::vector<DriftCase> kDriftCases = {
    {"the tosser agrees", {"ECHO_A", "ECHO_B", "ECHO_C"}, {}, {}},
    {"a link lost at the hub, an area removed by hand", {"ECHO_A", "ECHO_C", "ECHO_D"}, {"ECHO_B"}, {"ECHO_D"}},
    {"the tosser still carries the unlinked echo", {"ECHO_A", "ECHO_B", "ECHO_C", "ECHO_E"}, {}, {"ECHO_E"}},
    {"the tosser carries nothing with the hub", {}, {"ECHO_A", "ECHO_B", "ECHO_C"}, {}},
};

// For each family: on day 1 a %QUERY with %LIST (A, B, E linked); on day 2 C is linked and E
// unlinked; on day 3, with NEW_ECHO added, another %LIST. The journal is then judged on 4 Dec with
// a threshold of 7 days.
TEST(HubDrift, EachFamilysQueryAnswerWithLaterOutcomesAndTwoListsGivesWhatDrifted) {
  for (const Family& family : kFamilies) {
    SCOPED_TRACE(family.name);
    HubConversation hub;
    hub.Ask(family, 0x100, 1, {"%QUERY", "%LIST"});
    hub.SetLinked("ECHO_C", true);
    hub.SetLinked("ECHO_E", false);
    hub.Ask(family, 0x101, 2, {"ECHO_C", "-ECHO_E"}, {HubDoes::Link, HubDoes::Unlink});
    hub.hub.areas.push_back({"NEW_ECHO", "New echo", false});
    hub.Ask(family, 0x102, 3, {"%LIST"});

    const RequestJournal journal = RequestJournal::Load(hub.pc.files, {2026, 12, 4, 0, 0, 0});
    ASSERT_EQ(journal.LinkedAtHubs().size(), 1u);
    // The stored query answer still holds A, B and E. LinkedAtHub applies the later link and
    // unlink outcomes on top of it, giving A, B and C.
    EXPECT_EQ(journal.LinkedAtHubs()[0].echos.size(), 3u) << "the query's answer as read";
    EXPECT_EQ(LinkedAtHub(journal, kHub), (std::vector<std::string>{"ECHO_A", "ECHO_B", "ECHO_C"}))
        << "C linked and E unlinked after the query";
    for (const DriftCase& c : kDriftCases) {
      SCOPED_TRACE(c.what);
      const HubDrift drift = DriftOfHub(journal, kHub, TosserWith(c.tosser), {2026, 12, 4, 0, 0, 0}, 7);
      EXPECT_EQ(drift.atHubOnly, c.atHubOnly);
      EXPECT_EQ(drift.inTosserOnly, c.inTosserOnly);
      // NEW_ECHO appears in the day-3 list but not the day-1 list. It counts as offered since the
      // earlier list's date.
      ASSERT_EQ(drift.offered.size(), 1u);
      EXPECT_EQ(drift.offered[0].tag, "NEW_ECHO");
      EXPECT_EQ(JournalDate(drift.offeredSince), "2026-12-01") << "the earlier list's date";
      EXPECT_TRUE(drift.unanswered.empty());
      EXPECT_FALSE(drift.noQueryAnsweredSince);
    }
    // Without links in the tosser's configuration nothing is compared.
    const HubDrift blind = DriftOfHub(journal, kHub, {}, {2026, 12, 4, 0, 0, 0}, 7);
    EXPECT_TRUE(blind.atHubOnly.empty());
    EXPECT_TRUE(blind.inTosserOnly.empty());
  }
}

// Journal records of requests, answers and outcomes, as a journal file
// holds them.
class JournalOfAges {
 public:
  void Request(std::uint32_t serial, platform::DateTime written, const std::vector<std::string>& lines) {
    for (const JournalLine& line : RequestJournal::RequestRecords(serial, written, kHub, kOwn, serial, lines)) {
      journal.Apply(line);
    }
  }
  void Answer(std::uint32_t serial, platform::DateTime read, std::size_t n, RequestOutcome outcome) {
    // The answer is stored under message number serial+1000, and the outcome covers request line
    // n.
    journal.Apply(journal::Answer{serial, read, serial + 1000, "key" + std::to_string(serial)}.Line());
    journal.Apply(journal::Outcome{serial, n, outcome, {}}.Line());
  }
  void QueryAnswer(std::uint32_t serial, platform::DateTime read, const std::vector<std::string>& tags) {
    Answer(serial, read, 1, RequestOutcome::Answered);
    // The Linked record's count must match the LinkedArea records that follow it.
    journal.Apply(journal::Linked{serial, kHub, read, tags.size()}.Line());
    for (const std::string& tag : tags) journal.Apply(journal::LinkedArea{serial, kHub, tag}.Line());
  }
  RequestJournal journal;
};

const platform::DateTime kNow{2026, 12, 14, 12, 0, 0};

TEST(HubDrift, RequestsWithoutAnAnswerAreReportedOnceTheyWaitedTheDaysGiven) {
  JournalOfAges ages;
  ages.Request(0x6b1f4a8d, {2026, 12, 5, 9, 0, 0}, {"+ECHO_D"});   // 9 days
  ages.Request(0x6b200000, {2026, 12, 10, 9, 0, 0}, {"+ECHO_F"});  // 4 days
  ages.Request(0x6b100000, {2026, 12, 1, 9, 0, 0}, {"+ECHO_G", "+ECHO_H"});
  ages.Answer(0x6b100000, {2026, 12, 2, 9, 0, 0}, 1, RequestOutcome::Linked);
  ages.Request(0x6b300000, {2026, 12, 12, 9, 0, 0}, {"+ECHO_H"});  // asked again: 2 days
  ages.Request(0x6b000000, {2026, 12, 7, 12, 0, 0}, {"-ECHO_I", "%RESCAN ECHO_I"});  // 7 days to the second
  ages.Request(0x6a000000, {2026, 11, 20, 9, 0, 0}, {"%QUERY"});  // never answered

  struct Case {
    int days;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {7,
       {"1:234/5 no answer for 7 days: -ECHO_I (request 6b000000, 2026-12-07)",
        "1:234/5 no answer for 9 days: +ECHO_D (request 6b1f4a8d, 2026-12-05)",
        "1:234/5 no query answered since 2026-11-20"}},
      {9, {"1:234/5 no answer for 9 days: +ECHO_D (request 6b1f4a8d, 2026-12-05)",
           "1:234/5 no query answered since 2026-11-20"}},
      {10, {"1:234/5 no query answered since 2026-11-20"}},
      {30, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    EXPECT_EQ(DriftReportLines(DriftOfHub(ages.journal, kHub, {}, kNow, c.days)), c.lines);
  }
  // Requests to other hubs are never counted against this one.
  EXPECT_TRUE(DriftReportLines(DriftOfHub(ages.journal, {2, 5020, 100, 0}, {}, kNow, 1)).empty())
      << "another hub's requests are not its own";
}

// The first query is answered the day after it was written. A later query waiting 13 days (at
// least 7) reports the answer's date, 2026-11-21, not its own date. One waiting only 2 days is not
// reported.
TEST(HubDrift, AQueryCountsAsUnansweredOnlyAfterTheLatestAnswerToOne) {
  struct Case {
    const char* what;
    std::vector<platform::DateTime> queries;  // written, the first answered on its next day
    std::optional<std::string> since;
  };
  const std::vector<Case> cases = {
      {"answered, none since", {{2026, 11, 20, 9, 0, 0}}, std::nullopt},
      {"answered, a later one waits 13 days", {{2026, 11, 20, 9, 0, 0}, {2026, 12, 1, 9, 0, 0}}, "2026-11-21"},
      {"answered, a later one waits 2 days", {{2026, 11, 20, 9, 0, 0}, {2026, 12, 12, 9, 0, 0}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JournalOfAges ages;
    for (std::size_t i = 0; i < c.queries.size(); ++i) {
      ages.Request(static_cast<std::uint32_t>(0x100 + i), c.queries[i], {"%QUERY"});
    }
    platform::DateTime answered = c.queries[0];
    // Adding one to the day is enough here, since no case ends a month.
    ++answered.day;
    ages.QueryAnswer(0x100, answered, {"ECHO_A"});
    const HubDrift drift = DriftOfHub(ages.journal, kHub, {}, kNow, 7);
    EXPECT_EQ(drift.noQueryAnsweredSince ? std::optional(JournalDate(*drift.noQueryAnsweredSince)) : std::nullopt,
              c.since);
  }
}

TEST(HubDrift, TheReportNamesEachEchoOnALineOfItsOwnWithItsHub) {
  HubDrift drift;
  drift.hub = {2, 5020, 100, 0};
  drift.atHubOnly = {"ECHO_B"};
  drift.inTosserOnly = {"ECHO_C"};
  // A description is quoted after the tag, and an empty one is left out.
  drift.offered = {{"NEW_ECHO", "New echo's description"}, {"BARE", ""}};
  drift.offeredSince = {2026, 12, 1, 10, 0, 0};
  EXPECT_EQ(DriftReportLines(drift), (std::vector<std::string>{
                                         "2:5020/100 linked at the hub, not in the tosser: ECHO_B",
                                         "2:5020/100 in the tosser with this hub, not linked at the hub: ECHO_C",
                                         "2:5020/100 offered since 2026-12-01: NEW_ECHO \"New echo's description\"",
                                         "2:5020/100 offered since 2026-12-01: BARE",
                                     }));
  HubDrift agreeing;
  agreeing.hub = {2, 5020, 100, 0};
  // A drift with no entries agrees with the hub and gives no report lines at all.
  EXPECT_TRUE(agreeing.Agrees());
  EXPECT_TRUE(DriftReportLines(agreeing).empty()) << "nothing when all agrees";
}

}  // namespace
}  // namespace zorblin
