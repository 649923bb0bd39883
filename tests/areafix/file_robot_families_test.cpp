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

// A FileFix request and an AreaFix request outstanding at one hub; the
// file robot answers as four families write (the writers beside this
// file), with and without a REPLY kludge. Every line of the FileFix
// request gets its outcome, its lists become the hub's offered file echos
// (exactly the areas listed), and the AreaFix request is left alone.

namespace zorblin {
namespace {

namespace fs = std::filesystem;
using testing::HubDoes;

constexpr FidoAddress kOwn{1, 234, 56, 0};
constexpr FidoAddress kHub{1, 234, 5, 0};
const platform::DateTime kNow{2026, 12, 13, 11, 0, 0};
constexpr std::uint32_t kAreaFixSerial = 0x100;
constexpr std::uint32_t kFileFixSerial = 0x101;

using Writer = std::vector<testing::RobotMessage> (*)(const testing::Hub&, const testing::RobotRequest&);

struct FileFamily {
  const char* name;
  Writer write;
  const char* from;  // the name the robot signs with
  bool writesReply;
  // How the robot's words for what the hub does read; a thing the robot
  // cannot say (TickFix refuses nothing) is left out of its cases.
  std::map<HubDoes, RequestOutcome> reads;
  std::size_t tagWidth = 0;  // its lists' columns (0: no limit)
  std::size_t descriptionWidth = 0;
};

const std::vector<FileFamily> kFamilies = {
    {"htick",
     testing::HtickAnswers,
     "FileFix",
     true,
     {{HubDoes::Link, RequestOutcome::Linked},
      {HubDoes::AlreadyLinked, RequestOutcome::AlreadyLinked},
      {HubDoes::Unknown, RequestOutcome::UnknownAtHub},
      {HubDoes::Refuse, RequestOutcome::Refused},
      {HubDoes::Forward, RequestOutcome::Forwarded},
      {HubDoes::Unlink, RequestOutcome::Unlinked},
      {HubDoes::NotLinked, RequestOutcome::NotLinked},
      {HubDoes::RefuseUnlink, RequestOutcome::Refused}}},
    {"TickFix",
     testing::TickFixAnswers,
     "TickFix",
     true,
     {{HubDoes::Link, RequestOutcome::Linked},
      {HubDoes::AlreadyLinked, RequestOutcome::AlreadyLinked},
      {HubDoes::Unknown, RequestOutcome::UnknownAtHub},
      {HubDoes::Unlink, RequestOutcome::Unlinked},
      {HubDoes::NotLinked, RequestOutcome::NotLinked}}},
    // binkterm-php sets the link as asked and says "added" or "removed"
    // whatever it was before.
    {"binkterm-php",
     testing::BinktermFileFixAnswers,
     "FileFix",
     false,
     {{HubDoes::Link, RequestOutcome::Linked},
      {HubDoes::AlreadyLinked, RequestOutcome::Linked},
      {HubDoes::Unknown, RequestOutcome::UnknownAtHub},
      {HubDoes::Unlink, RequestOutcome::Unlinked},
      {HubDoes::NotLinked, RequestOutcome::Unlinked}}},
    {"MBSE FileMgr",
     testing::MBSEFileMgrAnswers,
     "Filemgr",
     true,
     {{HubDoes::Link, RequestOutcome::Linked},
      {HubDoes::AlreadyLinked, RequestOutcome::AlreadyLinked},
      {HubDoes::Unknown, RequestOutcome::UnknownAtHub},
      {HubDoes::Refuse, RequestOutcome::Refused},
      {HubDoes::Forward, RequestOutcome::Forwarded},
      {HubDoes::Unlink, RequestOutcome::Unlinked},
      {HubDoes::NotLinked, RequestOutcome::NotLinked},
      {HubDoes::RefuseUnlink, RequestOutcome::Refused}},
     25,
     45},
};

// The hub's file areas: tags that read like the words around a list
// ("TOTAL", "AREA"), one without a description, one whose description is
// long enough to be carried over or cut, inner blanks and quotes.
testing::Hub MakeFileHub() {
  testing::Hub hub;
  hub.groups = {"FidoNet file echos", "Software"};
  hub.areas = {
      {"NODELIST", "FidoNet nodelist, weekly", true, 0},
      {"FIDONEWS", "The FidoNet weekly newsletter", false, 0},
      {"FSX_NODE", "fsxNet nodelist", true, 0},
      {"WINUTIL", "Windows utilities", false, 1},
      {"TOTAL", "Totals and  sums", false, 1},
      {"AREA", "Area lists of every net", false, 0},
      {"NODESC", "", false, 1},
      {"QUOTED", "The \"best\" files", false, 1},
      {"LONGDESC", "Sources of Pascal programs from the golden age, with units and their documentation", false, 1},
  };
  return hub;
}

struct Line {
  std::string slot;
  HubDoes does = HubDoes::Link;
};

struct Case {
  const char* name;
  std::vector<Line> lines;
  bool password = true;
};

const std::vector<Case> kCases = {
    {"every outcome and a list",
     {{"FIDONEWS", HubDoes::Link},
      {"NODELIST", HubDoes::AlreadyLinked},
      {"NOSUCH", HubDoes::Unknown},
      {"-FSX_NODE", HubDoes::Unlink},
      {"-WINUTIL", HubDoes::NotLinked},
      {"-GONE", HubDoes::Unknown},
      {"PRIVATE", HubDoes::Refuse},
      {"UPLINKED", HubDoes::Forward},
      {"-MANDATORY", HubDoes::RefuseUnlink},
      {"%LIST"}}},
    {"the password refused", {{"FIDONEWS", HubDoes::Link}, {"%LIST"}}, false},
    {"what is linked", {{"%QUERY"}}},
};

class FileRobotFamiliesTest : public ::testing::Test {
 protected:
  FileRobotFamiliesTest() {
    config.netmailDir = ".\\NETMAIL\\";
    config.ownAddress = kOwn;
    config.hubs[0] = {kHub, "AreaFix", "secret"};
    config.hubCount = 1;
  }

  void Reset() {
    fs::remove_all(pc.directory.Path() / "netmail");
    fs::create_directory(pc.directory.Path() / "netmail");
    fs::remove(pc.directory.Path() / std::string(kJournalFileName));
  }

  // The FileFix request as the browser journals it (the AreaFix request
  // before it too), and as the robot gets it.
  testing::RobotRequest Requests(RequestJournal& journal, const std::vector<Line>& lines, bool password) {
    EXPECT_TRUE(journal.Append(
        RequestJournal::RequestRecords(kAreaFixSerial, {2026, 12, 13, 10, 58, 0}, kHub, kOwn, 10, {"+FIDOTEST"})));
    testing::RobotRequest request;
    for (const Line& line : lines) {
      request.lines.push_back(AreaFixLine(line.slot));
      request.does.push_back(line.does);
    }
    EXPECT_TRUE(journal.Append(RequestJournal::RequestRecords(kFileFixSerial, {2026, 12, 13, 10, 59, 0}, kHub, kOwn, 11,
                                                              request.lines, {}, RobotKind::FileFix)));
    request.passwordRight = password;
    request.msgid = MsgidKludgeLine(kOwn, kFileFixSerial).substr(std::string_view("\x01MSGID: ").size());
    return request;
  }

  std::uint32_t Store(std::uint32_t number, const std::string& from,
                      const std::vector<testing::RobotMessage>& messages) {
    for (const testing::RobotMessage& answer : messages) {
      testing::MessageBytes message;
      message.Text(msg_header::kFrom, from).Text(msg_header::kTo, "Node Sysop");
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

using Areas = std::vector<std::pair<std::string, std::string>>;

Areas Sorted(Areas areas) {
  std::sort(areas.begin(), areas.end());
  return areas;
}

Areas AreasOf(const std::vector<OfferedEcho>& echos) {
  Areas areas;
  for (const OfferedEcho& echo : echos) areas.emplace_back(echo.tag, echo.description);
  return areas;
}

// The hub's areas (those linked to us, for %QUERY) as the family's columns
// hold them.
Areas ExpectedAreas(const FileFamily& family, const testing::Hub& hub, bool linkedOnly) {
  const auto cut = [](std::string text, std::size_t width) {
    if (width != 0 && text.size() > width) text.resize(width);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  };
  Areas areas;
  for (const testing::HubArea& area : hub.areas) {
    if (linkedOnly && !area.linked) continue;
    areas.emplace_back(cut(area.tag, family.tagWidth),
                       linkedOnly ? "" : cut(area.description, family.descriptionWidth));
  }
  return areas;
}

TEST_F(FileRobotFamiliesTest, EachFamilysAnswerGivesTheFileFixLinesTheirOutcomesAndItsListTheOfferedFileEchos) {
  const testing::Hub hubState = MakeFileHub();
  for (const FileFamily& family : kFamilies) {
    for (const bool reply : {false, true}) {
      if (reply && !family.writesReply) continue;
      for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(family.name) + (reply ? " with REPLY: " : " without REPLY: ") + c.name);
        Reset();
        testing::Hub hub = hubState;
        hub.reply = reply;
        std::vector<Line> lines;
        for (const Line& line : c.lines) {
          if (line.slot.starts_with('%') || family.reads.contains(line.does)) lines.push_back(line);
        }
        RequestJournal journal = RequestJournal::Load(pc.files, kNow);
        const testing::RobotRequest request = Requests(journal, lines, c.password);
        const std::uint32_t next = Store(12, family.from, family.write(hub, request));
        const ReplyReading reading = ReadReplies(pc.files, config, journal, kNow);
        EXPECT_EQ(reading.problem, "");
        EXPECT_EQ(reading.answersRead, static_cast<int>(next - 12)) << "every message read as an answer";

        const RequestJournal read = RequestJournal::Load(pc.files, kNow);
        // The AreaFix request heard nothing: a file robot's answer is not its.
        const JournalRequest* areaFix = read.FindRequest(kAreaFixSerial);
        ASSERT_NE(areaFix, nullptr);
        EXPECT_EQ(areaFix->robot, RobotKind::AreaFix);
        EXPECT_EQ(OutcomeName(areaFix->lines.at(0).outcome), OutcomeName(RequestOutcome::Waiting));
        EXPECT_EQ(areaFix->answerParts, 0);

        const JournalRequest* fileFix = read.FindRequest(kFileFixSerial);
        ASSERT_NE(fileFix, nullptr);
        EXPECT_EQ(fileFix->robot, RobotKind::FileFix);
        ASSERT_EQ(fileFix->lines.size(), lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
          const SentLine& line = fileFix->lines[i];
          SCOPED_TRACE(line.text);
          if (!c.password) {
            EXPECT_EQ(OutcomeName(line.outcome), OutcomeName(RequestOutcome::PasswordRefused));
          } else if (line.text.starts_with('%')) {
            EXPECT_EQ(OutcomeName(line.outcome), OutcomeName(RequestOutcome::Answered)) << line.words;
          } else {
            EXPECT_EQ(OutcomeName(line.outcome), OutcomeName(family.reads.at(lines[i].does))) << line.words;
          }
        }

        // Lists: the file echos offered, exactly the hub's areas; no echo
        // list of the hub is touched.
        EXPECT_TRUE(read.Offers().empty());
        EXPECT_TRUE(read.LinkedAtHubs().empty());
        const bool listed = c.password && c.lines.back().slot == "%LIST";
        const bool queried = c.password && c.lines.back().slot == "%QUERY";
        if (listed) {
          ASSERT_EQ(read.FileOffers().size(), 1u);
          EXPECT_EQ(read.FileOffers()[0].serial, kFileFixSerial);
          EXPECT_EQ(Sorted(AreasOf(read.FileOffers()[0].echos)), Sorted(ExpectedAreas(family, hub, false)));
          EXPECT_EQ(fileFix->lines.back().words, std::to_string(hub.areas.size()) + " areas listed");
        } else {
          EXPECT_TRUE(read.FileOffers().empty());
        }
        if (queried) {
          ASSERT_EQ(read.FileLinkedAtHubs().size(), 1u);
          EXPECT_EQ(Sorted(AreasOf(read.FileLinkedAtHubs()[0].echos)), Sorted(ExpectedAreas(family, hub, true)));
        }

        // Read once.
        RequestJournal again = RequestJournal::Load(pc.files, kNow);
        EXPECT_EQ(ReadReplies(pc.files, config, again, kNow).answersRead, 0);
      }
    }
  }
}

// A hub whose file robot goes by a name of its own ("filefix = FileBot" in
// ZORBLIN.INI) answers under it: without REPLY and without a file robot's
// subject, the name alone tells the answer is the FileFix request's.
TEST_F(FileRobotFamiliesTest, AnAnswerSignedWithTheHubsOwnFileRobotNameGoesToTheFileFixRequest) {
  Reset();
  pc.directory.Write("ZORBLIN.INI", "[hub 1]\nfilefix = FileBot\n");
  RequestJournal journal = RequestJournal::Load(pc.files, kNow);
  Requests(journal, {{"FIDONEWS", HubDoes::Link}}, true);
  testing::RobotMessage answer{"AreaFix response", {}, {"+FIDONEWS                      Attached"}};
  Store(12, "FileBot", {answer});
  EXPECT_EQ(ReadReplies(pc.files, config, journal, kNow).answersRead, 1);
  const RequestJournal read = RequestJournal::Load(pc.files, kNow);
  EXPECT_EQ(OutcomeName(read.FindRequest(kFileFixSerial)->lines[0].outcome), OutcomeName(RequestOutcome::Linked));
  EXPECT_EQ(OutcomeName(read.FindRequest(kAreaFixSerial)->lines[0].outcome), OutcomeName(RequestOutcome::Waiting));

  // The same answer from the AreaFix robot goes to the AreaFix request.
  Reset();
  RequestJournal second = RequestJournal::Load(pc.files, kNow);
  Requests(second, {{"FIDONEWS", HubDoes::Link}}, true);
  testing::RobotMessage toAreaFix{"AreaFix response", {}, {"+FIDOTEST                      Attached"}};
  Store(12, "Hub Sysop", {toAreaFix});
  EXPECT_EQ(ReadReplies(pc.files, config, second, kNow).answersRead, 1);
  const RequestJournal secondRead = RequestJournal::Load(pc.files, kNow);
  EXPECT_EQ(OutcomeName(secondRead.FindRequest(kAreaFixSerial)->lines[0].outcome), OutcomeName(RequestOutcome::Linked));
  EXPECT_EQ(OutcomeName(secondRead.FindRequest(kFileFixSerial)->lines[0].outcome),
            OutcomeName(RequestOutcome::Waiting));
}

}  // namespace
}  // namespace zorblin
