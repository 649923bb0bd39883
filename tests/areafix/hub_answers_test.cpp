// Answers as today's hubs write them: addresses with and without ".0",
// receipts that hold no areas, and lists split over several messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "areafix/reply_reader.h"
#include "areafix/request_journal.h"
#include "areafix/request_report.h"
#include "common/config/config_record.h"
#include "platform/doubles/test_machine.h"
#include "tests/areafix/stored_answer.h"

// Answers are written with designated initialisers naming only what differs.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace zorblin {
namespace {

namespace fs = std::filesystem;
using testing::Answer;
using testing::kHub;
using testing::kOwn;

const platform::DateTime kNow{2026, 12, 13, 11, 0, 0};

class HubAnswersTest : public ::testing::Test {
 protected:
  HubAnswersTest() {
    config.netmailDir = ".\\NETMAIL\\";
    config.ownAddress = kOwn;
    config.hubs[0] = {kHub, "AreaFix", "secret"};
    config.hubs[1] = {{2, 250, 12, 0}, "AreaMgr", "other"};
    config.hubCount = 2;
    Clear();
  }

  // A fresh journal and an empty netmail directory, for the next case.
  void Clear() {
    fs::remove_all(pc.directory.Path() / "netmail");
    fs::remove(pc.directory.Path() / std::string(kJournalFileName));
    fs::create_directory(pc.directory.Path() / "netmail");
  }
  // Our request (serial 0x10, MSGID "1:234/56 00000010") as message 13, its
  // answers from 14 on; the report of the journal after one reading.
  std::vector<std::string> ReportAfter(const std::vector<std::string>& lines, const std::vector<Answer>& answers) {
    RequestJournal journal = RequestJournal::Load(pc.files, kNow);
    EXPECT_TRUE(journal.Append(
        RequestJournal::RequestRecords(0x10, {2026, 12, 13, 10, 59, 0}, kHub, kOwn, 13, lines)));
    std::uint32_t number = 14;
    for (const Answer& answer : answers) {
      pc.directory.Write("netmail/" + std::to_string(number++) + ".msg", answer.Bytes());
    }
    const ReplyReading reading = ReadReplies(pc.files, config, journal, kNow);
    EXPECT_EQ(reading.problem, "");
    return RequestReportLines(RequestJournal::Load(pc.files, kNow), pc.files);
  }

  platform::TestMachine pc;
  ConfigRecord config;
};

constexpr const char* kLinked = "2026-12-13 1:234/5 +ECHO_A: linked";
constexpr const char* kWaiting = "2026-12-13 1:234/5 +ECHO_A: waiting";

// Every place an answer names an address, with ".0" written and left out:
// the answer is ours when the address is the hub's (or ours), and not when
// it is another zone's node of the same number.
TEST_F(HubAnswersTest, AddressesAreTheSameWithAndWithoutAPointOfZero) {
  struct Case {
    const char* what;
    std::vector<std::string> kludges;
    std::vector<std::string> tail;  // lines after the status line
    bool ours;
  };
  const Case cases[] = {
      {"INTL without .0", {"INTL 1:234/56 1:234/5"}, {}, true},
      {"INTL with .0", {"INTL 1:234/56.0 1:234/5.0"}, {}, true},
      {"INTL with .0 on one side", {"INTL 1:234/56.0 1:234/5"}, {}, true},
      {"INTL of another zone", {"INTL 1:234/56.0 2:234/5.0"}, {}, false},
      {"FMPT and TOPT of 0", {"INTL 1:234/56 1:234/5", "FMPT 0", "TOPT 0"}, {}, true},
      {"FMPT of a point", {"FMPT 1"}, {}, false},
      {"MSGID with .0", {"MSGID: 1:234/5.0 6a1b2c3d"}, {}, true},
      {"MSGID without .0", {"MSGID: 1:234/5 6a1b2c3d"}, {}, true},
      {"MSGID with a domain", {"MSGID: 1:234/5.0@fidonet 6a1b2c3d"}, {}, true},
      {"MSGID of another zone", {"MSGID: 2:234/5.0 6a1b2c3d"}, {}, false},
      {"MSGID of another zone, INTL ours", {"INTL 1:234/56 1:234/5", "MSGID: 2:234/5 6a1b2c3d"}, {}, true},
      {"origin with .0", {}, {"--- hpt/lnx 1.9", " * Origin: The Hub (1:234/5.0)"}, true},
      {"origin without .0", {}, {"--- hpt/lnx 1.9", " * Origin: The Hub (1:234/5)"}, true},
      {"origin with a domain", {}, {" * Origin: The Hub (1:234/5.0@fidonet)"}, true},
      {"origin of another zone", {}, {" * Origin: The Hub (2:234/5)"}, false},
      {"MSGID ours, origin of another zone", {"MSGID: 1:234/5 6a1b2c3d"}, {" * Origin: Gate (2:234/5)"}, true},
      {"REPLY with .0", {"REPLY: 1:234/56.0 00000010"}, {}, true},
      {"REPLY without .0", {"REPLY: 1:234/56 00000010"}, {}, true},
      {"REPLY with a domain", {"REPLY: 1:234/56.0@fidonet 00000010"}, {}, true},
      {"REPLY to another node's message", {"REPLY: 1:234/57.0 00000010"}, {}, false},
      {"REPLY to another zone's node", {"REPLY: 2:234/56 00000010"}, {}, false},
  };
  for (const Case& c : cases) {
    Clear();
    Answer answer{.kludges = c.kludges, .lines = {"+ECHO_A                        Attached"}};
    answer.lines.insert(answer.lines.end(), c.tail.begin(), c.tail.end());
    const auto report = ReportAfter({"+ECHO_A"}, {answer});
    EXPECT_EQ(report, std::vector<std::string>{c.ours ? kLinked : kWaiting}) << c.what;
  }
}

// Receipts of commands, notices and robot help hold no areas: the request's
// lines get what they say (a "+" line a receipt does not speak of keeps
// waiting; a command is answered by any answer), and no echo is offered.
TEST_F(HubAnswersTest, ReceiptsNoticesAndHelpOfferNoEchos) {
  struct Case {
    const char* what;
    Answer answer;
    std::vector<std::string> report;
  };
  const Case cases[] = {
      {"a result receipt",
       {.subject = "Areafix - Result",
        .lines = {"+ECHO_A                   <-- AREA LINKED", "%LIST                     <-- COMMAND PROCESSED"}},
       {kLinked, "2026-12-13 1:234/5 %LIST: answered: %LIST <-- COMMAND PROCESSED"}},
      {"a node change request with the request quoted",
       {.subject = "Areafix reply: node change request",
        .lines = {" Area                                                Status",
                  " ECHO_A ........................................... added", "",
                  "Following is the original message text", "--------------------------------------",
                  "+ECHO_A", "%LIST", "OTHER_ECHO  Something", "--------------------------------------"}},
       {kLinked, "2026-12-13 1:234/5 %LIST: answered"}},
      {"the original text with no rulers around it",
       {.subject = "AreaFix response",
        .lines = {"+ECHO_A                        Attached", "", "Following is the original message text",
                  "+ECHO_A", "%LIST", "LINUX.GENERAL   Linux talk"}},
       {kLinked, "2026-12-13 1:234/5 %LIST: answered"}},
      {"a rescan receipt",
       {.subject = "Areafix reply: rescan request",
        .lines = {" ECHO_A ........................................... rescanned 120 mails",
                  " ECHO_B ........................................... rescanned 3 mails"}},
       {kWaiting, "2026-12-13 1:234/5 %LIST: answered"}},
      {"a help text that speaks of lists",
       {.subject = "AreaFix help",
        .lines = {"Available areas can be listed with the following commands:", "%LIST      list of all areas",
                  "%QUERY     the areas you are linked to", "+AREA      link an area", "ECHO_A     example"}},
       {kWaiting, "2026-12-13 1:234/5 %LIST: answered"}},
  };
  for (const Case& c : cases) {
    Clear();
    EXPECT_EQ(ReportAfter({"+ECHO_A", "%LIST"}, {c.answer}), c.report) << c.what;
  }
}

// A list split over several messages: joined whether its parts carry part
// markers in the subject, a "continued" line, or only the same subject and
// no MSGID of their own.
TEST_F(HubAnswersTest, AListSplitOverMessagesIsReadWholeAndNothingButItsAreas) {
  const std::vector<std::string> head = {"This is a list of all available areas at 1:234/5.0:", "",
                                         " Tagname                      Description"};
  // A row as CrashMail lays it out: a mark, the tag in 28 columns, the
  // description in 33, the traffic.
  const auto row = [](std::string tag, std::string description) {
    tag.resize(28, ' ');
    description.resize(33, ' ');
    return " " + tag + "  " + description + "         ?";
  };
  const std::string a = row("ECHO_A", "First");
  const std::string b = row("ECHO_B", "Second");
  const std::string c3 = row("ECHO_C", "Third");
  struct Case {
    const char* what;
    std::vector<Answer> parts;
  };
  const Case cases[] = {
      {"part markers in the subject",
       {{.subject = "Areafix reply: list request (1)", .lines = {head[0], head[1], head[2], a}},
        {.subject = "Areafix reply: list request (2)", .lines = {b}}}},
      {"a continued line",
       {{.subject = "AreaFix list of areas", .lines = {head[0], a, "Continued in next message..."}},
        {.subject = "AreaFix list of areas", .lines = {b}}}},
      {"a continued line with its own words",
       {{.subject = "List of areas", .lines = {head[0], a, "To be continued..."}},
        {.subject = "List of areas", .lines = {b}}}},
      {"the same subject, the second part without a MSGID",
       {{.subject = "List of Available Areas", .kludges = {"MSGID: 1:234/5 6a1b2c3d"},
         .lines = {head[0], a}},
        {.subject = "List of Available Areas", .lines = {b, "--- SBBSecho 3.20"}}}},
      {"the same subject, the first part answering by REPLY",
       {{.subject = "List of Available Areas", .kludges = {"MSGID: 1:234/5 6a1b2c3d", "REPLY: 1:234/56 00000010"},
         .lines = {head[0], a}},
        {.subject = "List of Available Areas", .lines = {b}}}},
      {"three parts, the last two without a MSGID",
       {{.subject = "List of Available Areas", .kludges = {"MSGID: 1:234/5.0 6a1b2c3d"},
         .lines = {head[0], a}},
        {.subject = "List of Available Areas", .lines = {b}},
        {.subject = "List of Available Areas", .lines = {c3}}}},
  };
  for (const Case& c : cases) {
    Clear();
    const auto report = ReportAfter({"%LIST"}, c.parts);
    std::vector<std::string> expected = {"2026-12-13 1:234/5 %LIST: answered: " +
                                             std::to_string(c.parts.size() == 3 ? 3 : 2) + " areas listed",
                                         "2026-12-13 1:234/5 offers ECHO_A: First",
                                         "2026-12-13 1:234/5 offers ECHO_B: Second"};
    if (c.parts.size() == 3) expected.push_back("2026-12-13 1:234/5 offers ECHO_C: Third");
    EXPECT_EQ(report, expected) << c.what;
  }
}

// Two answers of the same subject that each carry a MSGID are two answers,
// and so are two answers without one (a robot that never writes a MSGID):
// each goes to the request it speaks of.
TEST_F(HubAnswersTest, AnswersOfTheSameSubjectWithTheirOwnIdsOrNoneStayApart) {
  for (const bool withIds : {true, false}) {
    Clear();
    RequestJournal journal = RequestJournal::Load(pc.files, kNow);
    ASSERT_TRUE(journal.Append(
        RequestJournal::RequestRecords(0x10, {2026, 12, 13, 10, 58, 0}, kHub, kOwn, 13, {"+ECHO_A"})));
    ASSERT_TRUE(journal.Append(
        RequestJournal::RequestRecords(0x11, {2026, 12, 13, 10, 59, 0}, kHub, kOwn, 14, {"+ECHO_B"})));
    Answer first{.lines = {"+ECHO_A                        Attached"}};
    Answer second{.lines = {"+ECHO_B                        Unknown area"}};
    if (withIds) {
      first.kludges = {"MSGID: 1:234/5 00000001"};
      second.kludges = {"MSGID: 1:234/5 00000002"};
    }
    pc.directory.Write("netmail/15.msg", first.Bytes());
    pc.directory.Write("netmail/16.msg", second.Bytes());
    EXPECT_EQ(ReadReplies(pc.files, config, journal, kNow).answersRead, 2);
    EXPECT_EQ(journal.FindRequest(0x10)->lines[0].outcome, RequestOutcome::Linked) << withIds;
    EXPECT_EQ(journal.FindRequest(0x11)->lines[0].outcome, RequestOutcome::UnknownAtHub) << withIds;
  }
}

}  // namespace
}  // namespace zorblin
