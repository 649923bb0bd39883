#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "areafix/areafix_line.h"
#include "areafix/reply_reader.h"
#include "areafix/request_journal.h"
#include "common/config/config_record.h"
#include "netmail/message_header.h"
#include "netmail/message_id.h"
#include "platform/doubles/test_machine.h"
#include "tests/areafix/robot_writers.h"
#include "tests/netmail/message_bytes.h"

// Answers to two requests outstanding at one hub, written as five robot
// families write them (the writers beside this file), with and without a
// REPLY kludge: every line gets its outcome, the list its areas and nothing
// else.

namespace zorblin {
namespace {

namespace fs = std::filesystem;
using testing::HubDoes;

constexpr FidoAddress kOwn{1, 234, 56, 0};
constexpr FidoAddress kHub{1, 234, 5, 0};
const platform::DateTime kNow{2026, 12, 13, 11, 0, 0};

using Writer = std::vector<testing::RobotMessage> (*)(const testing::Hub&, const testing::RobotRequest&);

struct Family {
  const char* name;
  Writer write;
  bool writesReply;
  // What the robot's words for each thing the hub does read as.
  std::map<HubDoes, RequestOutcome> reads;
  // The longest tag and description its lists carry (0: no limit).
  std::size_t tagWidth = 0;
  std::size_t descriptionWidth = 0;
};

const std::map<HubDoes, RequestOutcome> kPlainReading = {
    {HubDoes::Link, RequestOutcome::Linked},
    {HubDoes::LinkReadOnly, RequestOutcome::Linked},
    {HubDoes::AlreadyLinked, RequestOutcome::AlreadyLinked},
    {HubDoes::Unknown, RequestOutcome::UnknownAtHub},
    {HubDoes::Refuse, RequestOutcome::Refused},
    {HubDoes::Forward, RequestOutcome::Forwarded},
    {HubDoes::Unlink, RequestOutcome::Unlinked},
    {HubDoes::NotLinked, RequestOutcome::NotLinked},
    {HubDoes::RefuseUnlink, RequestOutcome::Refused},
};

std::map<HubDoes, RequestOutcome> ReadingWith(std::map<HubDoes, RequestOutcome> changes) {
  std::map<HubDoes, RequestOutcome> reads = kPlainReading;
  for (const auto& [does, outcome] : changes) reads[does] = outcome;
  return reads;
}

const std::vector<Family> kFamilies = {
    // CrashMail says "Attached as read-only".
    {"CrashMail", testing::CrashMailAnswers, false, ReadingWith({{HubDoes::LinkReadOnly, RequestOutcome::LinkedReadOnly}}),
     70, 33},
    {"husky", testing::HuskyAnswers, true, kPlainReading},
    // SBBSecho adds an echo it forwards ("added"), passes over one it
    // refuses without a word and never refuses an unlink.
    {"SBBSecho", testing::SBBSechoAnswers, false,
     ReadingWith({{HubDoes::Forward, RequestOutcome::Linked},
                  {HubDoes::Refuse, RequestOutcome::Waiting},
                  {HubDoes::RefuseUnlink, RequestOutcome::Unlinked}})},
    {"FMail", testing::FMailAnswers, true, kPlainReading, 50, 50},
    {"MBSE", testing::MBSEAnswers, true, kPlainReading, 25, 45},
};

// The hub: areas in three groups, tags that read like the words around a
// list ("TOTAL", "NODE", "USE"), a mixed-case tag, one without a
// description, descriptions with inner blanks and quotes, and enough areas
// that lists and reports come in parts.
testing::Hub MakeHub() {
  testing::Hub hub;
  hub.groups = {"FIDONET International echos", "Local Linux echos", "Read-only news"};
  hub.areas = {
      {"FIDONEWS", "The FidoNet weekly", true, 0},
      {"FIDOTEST", "Tests of all  kinds", false, 0},
      {"LINUX", "Linux talk", true, 1},
      {"LINUX.DEBIAN", "Debian users", false, 1},
      {"Mixed_Case", "A hub's own spelling", false, 0},
      {"NEWS_RO", "Announcements", true, 2},
      {"TOTAL", "Totals and sums", false, 0},
      {"NODE", "Nodelist talk", false, 0},
      {"USE", "Use it or lose it", false, 0},
      {"NODESC", "", false, 0},
      {"QUOTED", "The \"best\" echo", false, 1},
      // Too long for the tag columns of CrashMail and FMail: on a line alone.
      {"A_VERY_LONG_ECHO_TAG_NAME_HERE", "Its tag is long", false, 0},
      // Too long for husky's line: carried over, right-aligned or not.
      {"LONGDESC", "A fairly long description that needs a second line to be shown whole", false, 1},
      {"LONGERDESC", "A description so long that even its second line runs past the last column of seventy-eight",
       false, 1},
  };
  for (int i = 1; i <= 24; ++i) {
    const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
    hub.areas.push_back({"ECHO_" + number, "Filler echo number " + number, i % 5 == 0, i % 2});
  }
  hub.maxLines = 12;
  return hub;
}

struct Line {
  std::string slot;  // as in the tagged list: "ECHO", "-ECHO", "%LIST"
  HubDoes does = HubDoes::Link;
};

class RobotFamiliesTest : public ::testing::Test {
 protected:
  RobotFamiliesTest() {
    fs::create_directory(pc.directory.Path() / "netmail");
    config.netmailDir = ".\\NETMAIL\\";
    config.ownAddress = kOwn;
    config.hubs[0] = {kHub, "AreaFix", "secret"};
    config.hubCount = 1;
  }

  // The request as the browser writes and journals it; the same request as
  // the robot gets it.
  testing::RobotRequest Request(RequestJournal& journal, std::uint32_t serial, std::uint32_t number,
                                const std::vector<Line>& lines, bool passwordRight) {
    testing::RobotRequest request;
    for (const Line& line : lines) {
      request.lines.push_back(AreaFixLine(line.slot));
      request.does.push_back(line.does);
    }
    EXPECT_TRUE(journal.Append(
        RequestJournal::RequestRecords(serial, {2026, 12, 13, 10, 59, 0}, kHub, kOwn, number, request.lines)));
    request.passwordRight = passwordRight;
    request.msgid = MsgidKludgeLine(kOwn, serial).substr(std::string_view("\x01MSGID: ").size());
    return request;
  }

  // Stores the robot's messages from `number` on; the next free number.
  std::uint32_t Store(std::uint32_t number, const std::vector<testing::RobotMessage>& messages) {
    for (const testing::RobotMessage& answer : messages) {
      testing::MessageBytes message;
      message.Text(msg_header::kFrom, "Areafix").Text(msg_header::kTo, "Node Sysop");
      message.Text(msg_header::kSubject, answer.subject.substr(0, 71)).Text(msg_header::kDate, "13 Dec 26  10:59:30");
      message.Word(msg_header::kOrigNet, kHub.net).Word(msg_header::kOrigNode, kHub.node);
      message.Word(msg_header::kDestNet, kOwn.net).Word(msg_header::kDestNode, kOwn.node);
      message.Word(msg_header::kAttribute, msg_attribute::kPrivate | msg_attribute::kSent);
      for (const std::string& kludge : answer.kludges) message.Body("\x01" + kludge + "\r");
      for (const std::string& line : answer.lines) message.Body(line + "\r");
      message.Body("\x01Via 1:234/5 @20261213.105930 tosser\r");
      pc.directory.Write("netmail/" + std::to_string(number++) + ".msg", message.Bytes());
    }
    return number;
  }

  platform::TestMachine pc;
  ConfigRecord config;
};

// Every line's outcome as the family's words read, the lists counted.
void ExpectOutcomes(const Family& family, const JournalRequest& request, const std::vector<Line>& lines,
                    bool passwordRight, const std::map<std::string, std::size_t>& listed) {
  ASSERT_EQ(request.lines.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const SentLine& line = request.lines[i];
    SCOPED_TRACE(line.text);
    if (!passwordRight) {
      EXPECT_EQ(OutcomeName(line.outcome), OutcomeName(RequestOutcome::PasswordRefused));
      EXPECT_EQ(line.words, "");
    } else if (line.text.starts_with('%')) {
      EXPECT_EQ(OutcomeName(line.outcome), OutcomeName(RequestOutcome::Answered));
      if (const auto count = listed.find(line.text); count != listed.end()) {
        EXPECT_EQ(line.words, std::to_string(count->second) + " areas listed");
      }
    } else {
      EXPECT_EQ(OutcomeName(line.outcome), OutcomeName(family.reads.at(lines[i].does))) << line.words;
    }
  }
}

std::vector<std::pair<std::string, std::string>> Sorted(std::vector<std::pair<std::string, std::string>> echos) {
  std::sort(echos.begin(), echos.end());
  return echos;
}

// The two requests of each case, and whether the hub took each password.
struct Case {
  const char* name;
  std::vector<Line> first;
  bool firstPassword = true;
  std::vector<Line> second;
  bool secondPassword = true;
};

const std::vector<Line> kNineLinks = {{"ECHO_01"}, {"ECHO_02"}, {"ECHO_03"}, {"ECHO_04"}, {"ECHO_06"},
                                      {"ECHO_07"}, {"ECHO_08"}, {"ECHO_09"}, {"ECHO_11"}};

const std::vector<Case> kCases = {
    {"every outcome, lists in parts",
     {{"FIDOTEST", HubDoes::Link},
      {"NOSUCH", HubDoes::Unknown},
      {"-LINUX", HubDoes::Unlink},
      {"-LINUX.DEBIAN", HubDoes::NotLinked},
      {"NEWS_RO", HubDoes::LinkReadOnly},
      {"%LIST"}},
     true,
     {{"FIDONEWS", HubDoes::AlreadyLinked},
      {"mixed_case", HubDoes::Refuse},
      {"UPLINK_ONLY", HubDoes::Forward},
      {"-ECHO_05", HubDoes::RefuseUnlink},
      {"%QUERY"},
      {"%HELP"}},
     true},
    {"the second request's password refused", kNineLinks, true, kNineLinks, false},
    {"the first request's password refused", kNineLinks, false, kNineLinks, true},
    {"one tag in both requests", {{"FIDOTEST", HubDoes::Link}}, true, {{"FIDOTEST", HubDoes::AlreadyLinked}}, true},
    {"a list alone, then a link", {{"%LIST"}}, true, {{"USE", HubDoes::Link}, {"NODE", HubDoes::Unknown}}, true},
};

TEST_F(RobotFamiliesTest, EachFamilysAnswersToTwoRequestsGiveEveryLineItsOutcomeAndOfferOnlyTheListedAreas) {
  const testing::Hub hubState = MakeHub();
  std::size_t linkedAreas = 0;
  for (const testing::HubArea& area : hubState.areas) linkedAreas += area.linked ? 1 : 0;

  for (const Family& family : kFamilies) {
    for (const bool reply : {false, true}) {
      if (reply && !family.writesReply) continue;
      for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(family.name) + (reply ? " with REPLY: " : " without REPLY: ") + c.name);
        fs::remove_all(pc.directory.Path() / "netmail");
        fs::create_directory(pc.directory.Path() / "netmail");
        fs::remove(pc.directory.Path() / std::string(kJournalFileName));
        testing::Hub hub = hubState;
        hub.reply = reply;

        RequestJournal journal = RequestJournal::Load(pc.files, kNow);
        const auto first = Request(journal, 0x100, 10, c.first, c.firstPassword);
        const auto second = Request(journal, 0x101, 11, c.second, c.secondPassword);
        const bool listAsked = std::any_of(c.first.begin(), c.first.end(), [](const Line& line) {
          return line.slot == "%LIST";
        });
        const std::vector<testing::RobotMessage> firstAnswers = family.write(hub, first);
        if (listAsked && c.first.size() > 1) {
          EXPECT_GT(firstAnswers.size(), 2u) << "a report and a list in parts";
        }
        std::uint32_t next = Store(12, firstAnswers);
        next = Store(next, family.write(hub, second));
        const ReplyReading reading = ReadReplies(pc.files, config, journal, kNow);
        EXPECT_EQ(reading.problem, "");
        EXPECT_EQ(reading.answersRead, static_cast<int>(next - 12)) << "every message read as an answer";

        const RequestJournal read = RequestJournal::Load(pc.files, kNow);
        const std::map<std::string, std::size_t> listed = {{"%LIST", hub.areas.size()}, {"%QUERY", linkedAreas}};
        ExpectOutcomes(family, *read.FindRequest(0x100), c.first, c.firstPassword, listed);
        ExpectOutcomes(family, *read.FindRequest(0x101), c.second, c.secondPassword, listed);

        // The hub's list holds its areas and nothing else, descriptions as
        // written (as far as the family's column holds them).
        if (listAsked && c.firstPassword) {
          ASSERT_EQ(read.Offers().size(), 1u);
          EXPECT_EQ(read.Offers()[0].serial, 0x100u);
          std::vector<std::pair<std::string, std::string>> offered, expected;
          for (const OfferedEcho& echo : read.Offers()[0].echos) offered.emplace_back(echo.tag, echo.description);
          const auto cut = [](std::string text, std::size_t width) {
            if (width != 0 && text.size() > width) text.resize(width);
            while (!text.empty() && text.back() == ' ') text.pop_back();
            return text;
          };
          for (const testing::HubArea& area : hub.areas) {
            expected.emplace_back(cut(area.tag, family.tagWidth), cut(area.description, family.descriptionWidth));
          }
          EXPECT_EQ(Sorted(offered), Sorted(expected));
        } else {
          EXPECT_TRUE(read.Offers().empty());
        }

        // Read once.
        RequestJournal again = RequestJournal::Load(pc.files, kNow);
        EXPECT_EQ(ReadReplies(pc.files, config, again, kNow).answersRead, 0);
      }
    }
  }
}

}  // namespace
}  // namespace zorblin
