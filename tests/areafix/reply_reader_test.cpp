/*
 * Tests how hub answers in netmail are read into the request journal and how the report is built
 * from it. The fixture provides a temporary machine, two hubs and helpers that append requests,
 * store numbered message files and reload the journal from disk, so checks see what was persisted.
 * Cases cover matching answers by REPLY kludge or by their lines, ignoring messages not addressed
 * to us, read marks that count each answer once, the requests command's output and errors, and the
 * charsets used for reading answers and writing tags.
 */
#include "areafix/reply_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "areafix/request_journal.h"
#include "areafix/request_reading.h"
#include "areafix/request_report.h"
#include "browser/requests_command.h"
#include "common/config/config_record.h"
#include "netmail/jam/jam_store.h"
#include "netmail/message_header.h"
#include "platform/doubles/test_machine.h"
#include "platform/console/locale_text.h"
#include "tests/areafix/stored_answer.h"
#include "tests/netmail/message_bytes.h"

// Answers are written with designated initialisers naming only what differs.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace zorblin {
namespace {

namespace fs = std::filesystem;
using testing::Answer;
using testing::kHub;
using testing::kOwn;
// Every reading and report happens at this instant, one minute after the requests are dated.
const platform::DateTime kNow{2026, 12, 13, 11, 0, 0};

class ReplyReaderTest : public ::testing::Test {
 protected:
  // The netmail path is given with backslashes and in capitals; the second hub has a different
  // address, robot name and password.
  ReplyReaderTest() {
    fs::create_directory(pc.directory.Path() / "netmail");
    config.netmailDir = ".\\NETMAIL\\";
    config.ownAddress = kOwn;
    config.hubs[0] = {kHub, "AreaFix", "secret"};
    config.hubs[1] = {{2, 250, 12, 0}, "AreaMgr", "other"};
    config.hubCount = 2;
  }

  // Loads from the journal file each time, so a reload shows only what reached the disk.
  RequestJournal Journal() { return RequestJournal::Load(pc.files, kNow); }
  // A request to the hub as message `number`, written a minute before now.
  void Request(RequestJournal& journal, std::uint32_t serial, std::uint32_t number,
               const std::vector<std::string>& lines, FidoAddress hub = kHub) {
    // RequestRecords turns one request into its journal records: serial, write time, hub, our
    // address, message number and lines. The append must succeed.
    ASSERT_TRUE(journal.Append(
        RequestJournal::RequestRecords(serial, {2026, 12, 13, 10, 59, 0}, hub, kOwn, number, lines)));
  }
  void Store(std::uint32_t number, const Answer& answer) {
    // The file is named by the message number, so each test decides which numbers come after its
    // request's.
    pc.directory.Write("netmail/" + std::to_string(number) + ".msg", answer.Bytes());
  }
  // The report is built from the given journal, with the file access passed in.
  std::vector<std::string> Report(const RequestJournal& journal) { return RequestReportLines(journal, pc.files); }

  platform::TestMachine pc;
  ConfigRecord config;
};

TEST_F(ReplyReaderTest, ACrashMailAnswerWithoutReplyGivesEachLineItsOutcomeAndTheListItsEchos) {
  RequestJournal journal = Journal();
  Request(journal, 0x10, 13, {"+ECHO_A", "+ECHO_X", "-ECHO_B", "%LIST"});
  // Message 14 holds the per-line results in request order. Messages 15 and 16 are two parts of
  // one list, joined by their continuation lines, and the %LIST line reports that list's final
  // total of 3.
  Store(14, {.lines = {"Here is the result of your request:", "",
                       "+ECHO_A                        Attached",
                       "+ECHO_X                        Unknown area",
                       "-ECHO_B                        Detached",
                       "%LIST                          "}});
  Store(15, {.subject = "AreaFix list of areas",
             .lines = {"This is a list of all available areas at 1:234/5.0:", "",
                       " Tagname                      Description                        KB/week",
                       "*ECHO_A                       First                                     ?",
                       " HUB_ONLY                     Only the hub has it                       ?",
                       "(Continued in next message)"}});
  Store(16, {.subject = "AreaFix list of areas (part 2)",
             .lines = {"(Continued from previous message)", " SECOND_PART                  From part two   ?", "",
                       "Totally 3 areas, you are connected to 1 of them."}});
  // None of the three answers has a REPLY kludge, so they are tied to the request by what their
  // lines say.
  const ReplyReading reading = ReadReplies(pc.files, config, journal, kNow);
  EXPECT_EQ(reading.problem, "");
  EXPECT_EQ(reading.answersRead, 3);
  // The report comes from a reloaded journal. The unknown line keeps the hub's words, and the
  // offers gather areas from both parts of the list.
  EXPECT_EQ(Report(Journal()), (std::vector<std::string>{
                                   "2026-12-13 1:234/5 +ECHO_A: linked",
                                   "2026-12-13 1:234/5 +ECHO_X: unknown at hub: +ECHO_X Unknown area",
                                   "2026-12-13 1:234/5 -ECHO_B: unlinked",
                                   "2026-12-13 1:234/5 %LIST: answered: 3 areas listed",
                                   "2026-12-13 1:234/5 offers ECHO_A: First",
                                   "2026-12-13 1:234/5 offers HUB_ONLY: Only the hub has it",
                                   "2026-12-13 1:234/5 offers SECOND_PART: From part two",
                               }));
  // Read once: a second reading finds nothing new and adds nothing.
  const std::string before = pc.directory.Read(std::string(kJournalFileName));
  RequestJournal again = Journal();
  EXPECT_EQ(ReadReplies(pc.files, config, again, kNow).answersRead, 0);
  EXPECT_EQ(pc.directory.Read(std::string(kJournalFileName)), before);
}

// The read mark once upper-cased a netmail path the sysop wrote in small
// letters.
TEST_F(ReplyReaderTest, TheReadMarkKeepsTheNetmailPathAsWrittenAndAnyLetterCaseNamesTheSame) {
  // Lower case and without a trailing separator. The mark stores it as written, with one backslash
  // appended, as the check on the journal's last line shows.
  config.netmailDir = ".\\netmail";
  RequestJournal journal = Journal();
  Request(journal, 0x10, 13, {"+ECHO_A"});
  Store(14, {.lines = {"+ECHO_A                        Attached"}});
  // The answer is message 14, just after the request's number 13.
  EXPECT_EQ(ReadReplies(pc.files, config, journal, kNow).answersRead, 1);
  const std::string text = pc.directory.Read(std::string(kJournalFileName));
  EXPECT_TRUE(text.ends_with(" text=.\\netmail\\\n")) << text;
  // The same directory in capitals: the mark holds (without it, a new one
  // would be written).
  config.netmailDir = ".\\NETMAIL\\";
  RequestJournal again = Journal();
  EXPECT_EQ(ReadReplies(pc.files, config, again, kNow).answersRead, 0);
  EXPECT_EQ(pc.directory.Read(std::string(kJournalFileName)), text);
}

// A journal as the browser wrote it before requests lost their trailing
// blanks: its "+TAG " lines are read, answered and reported as the lines of
// today's requests are.
TEST_F(ReplyReaderTest, AJournalOfRequestsSentWithTrailingBlanksIsReadAsItStands) {
  // Hand-written journal text whose sent lines end in a blank after each tag, with a serial line
  // giving the last serial used.
  pc.directory.Write(std::string(kJournalFileName),
                     "zorblin-journal 1\n"
                     "request id=00000010 date=2026-12-13 time=10:59:00 hub=1:234/5 from=1:234/56 msg=13 lines=2\n"
                     "sent id=00000010 n=1 text=+ECHO_A \n"
                     "sent id=00000010 n=2 text=+ECHO_X \n"
                     "serial last=00000010\n");
  // Loading must accept those lines as one request with its two lines.
  RequestJournal journal = Journal();
  ASSERT_EQ(journal.Requests().size(), 1u);
  // A second request is appended after loading. Each answer names its own request by serial in a
  // REPLY kludge.
  Request(journal, 0x11, 14, {"+ECHO_B"});
  Store(15, {.kludges = {"REPLY: 1:234/56 00000010"},
             .lines = {"+ECHO_A                        Attached", "+ECHO_X                        Unknown area"}});
  Store(16, {.kludges = {"REPLY: 1:234/56 00000011"}, .lines = {"+ECHO_B                        Attached"}});
  // Both answers count: the one with two lines for the old request and the one with one line for
  // the new.
  EXPECT_EQ(ReadReplies(pc.files, config, journal, kNow).answersRead, 2);
  const RequestJournal read = Journal();
  EXPECT_EQ(Report(read), (std::vector<std::string>{
                              "2026-12-13 1:234/5 +ECHO_A: linked",
                              "2026-12-13 1:234/5 +ECHO_X: unknown at hub: +ECHO_X Unknown area",
                              "2026-12-13 1:234/5 +ECHO_B: linked",
                          }));
  // StatusOf finds a tag with or without the trailing blank and in any letter case.
  for (const char* tag : {"ECHO_A", "ECHO_A ", "echo_b"}) {
    const auto status = read.StatusOf(tag);
    ASSERT_TRUE(status) << tag;
    EXPECT_EQ(status->line->outcome, RequestOutcome::Linked) << tag;
  }
}

TEST_F(ReplyReaderTest, AReplyKludgeNamesTheRequestAndOnlyAnswersToUsCount) {
  RequestJournal journal = Journal();
  // Two requests for the same tag. Only the REPLY in message 12 decides which one an answer
  // belongs to, even though its line is written in another robot's form.
  Request(journal, 0x20, 10, {"+ECHO_A"});
  Request(journal, 0x21, 11, {"+ECHO_A"});
  // husky answers with REPLY to the first request; its subject alone would
  // not do.
  Store(12, {.subject = "Hello", .kludges = {"INTL 1:234/56 1:234/5", "MSGID: 1:234/5 abcdef01",
                                              "REPLY: 1:234/56 00000020"},
             .lines = {" ECHO_A ........................................... added"}});
  // Not ours: another host, another destination, our own message, a REPLY
  // to a message we never wrote, another zone.
  Store(13, {.from = {1, 234, 7, 0}, .lines = {"+ECHO_A    Unknown area"}});
  Store(14, {.to = {1, 234, 57, 0}, .lines = {"+ECHO_A    Unknown area"}});
  Store(15, {.lines = {"+ECHO_A    Unknown area"}, .attribute = msg_attribute::kLocal});
  Store(16, {.kludges = {"REPLY: 1:234/56 0badf00d"}, .lines = {"+ECHO_A    Unknown area"}});
  Store(17, {.kludges = {"INTL 1:234/56 2:234/5"}, .lines = {"+ECHO_A    Unknown area"}});
  // A point of ours gets TOPT: not us either.
  Store(18, {.kludges = {"TOPT 3"}, .lines = {"+ECHO_A    Unknown area"}});
  // Of messages 12 to 18, only 12 counts.
  EXPECT_EQ(ReadReplies(pc.files, config, journal, kNow).answersRead, 1);
  // Request 0x21 stays waiting although it is the later request for the tag.
  EXPECT_EQ(journal.FindRequest(0x20)->lines[0].outcome, RequestOutcome::Linked);
  EXPECT_EQ(journal.FindRequest(0x21)->lines[0].outcome, RequestOutcome::Waiting);
  // StatusOf goes by the latest request for a tag, not by the one that was answered.
  EXPECT_EQ(journal.StatusOf("echo_a ")->request->serial, 0x21u) << "the latest request names the tag";
}

TEST_F(ReplyReaderTest, TwoRequestsAnsweredInOneBatchEachGetTheAnswerThatSpeaksOfThem) {
  RequestJournal journal = Journal();
  Request(journal, 0x60, 30, {"+ECHO_A"});
  Request(journal, 0x61, 31, {"+ECHO_B", "-ECHO_C"});
  // Neither answer has a REPLY kludge, so each is matched by the lines it speaks of: ECHO_A to
  // 0x60, and the ECHO_B and ECHO_C pair to 0x61.
  Store(32, {.lines = {"+ECHO_A                        Attached"}});
  Store(33, {.lines = {"+ECHO_B                        Unknown area", "-ECHO_C                        Detached"}});
  // Both answers are read in the same pass.
  EXPECT_EQ(ReadReplies(pc.files, config, journal, kNow).answersRead, 2);
  EXPECT_EQ(journal.FindRequest(0x60)->lines[0].outcome, RequestOutcome::Linked);
  EXPECT_EQ(journal.FindRequest(0x61)->lines[0].outcome, RequestOutcome::UnknownAtHub);
  EXPECT_EQ(journal.FindRequest(0x61)->lines[1].outcome, RequestOutcome::Unlinked);
  // The second answer is not added to 0x60 as another part.
  EXPECT_EQ(journal.FindRequest(0x60)->answerParts, 1);
}

TEST_F(ReplyReaderTest, LinesARobotPassedOverWithoutAWordTakeItsNoChangesMade) {
  RequestJournal journal = Journal();
  Request(journal, 0x70, 40, {"+ECHO_A", "+ECHO_B", "%QUERY"});
  // SBBSecho skips an echo that is not in its EchoLists; here it skipped all.
  Store(41, {.subject = "Area Management Request", .lines = {"No changes made.", "--- SBBSecho 3.20-Linux"}});
  // A reply with no word for any area line leaves each of them unrecognised, quoting the reply's
  // first line, while the command line counts as answered.
  EXPECT_EQ(ReadReplies(pc.files, config, journal, kNow).answersRead, 1);
  EXPECT_EQ(Report(Journal()), (std::vector<std::string>{
                                   "2026-12-13 1:234/5 +ECHO_A: unrecognised: No changes made.",
                                   "2026-12-13 1:234/5 +ECHO_B: unrecognised: No changes made.",
                                   "2026-12-13 1:234/5 %QUERY: answered",
                               }));
}

TEST_F(ReplyReaderTest, AnAnswerLinkedReadOnlyIsReportedSo) {
  RequestJournal journal = Journal();
  Request(journal, 0x71, 42, {"+NEWS_RO"});
  // The words "Attached as read-only" give an outcome of their own.
  Store(43, {.lines = {"+NEWS_RO                       Attached as read-only"}});
  ReadReplies(pc.files, config, journal, kNow);
  EXPECT_EQ(Report(Journal()), std::vector<std::string>{"2026-12-13 1:234/5 +NEWS_RO: linked read-only"});
}

TEST_F(ReplyReaderTest, AWrongPasswordRefusesEveryLineAndKeepsNoWords) {
  RequestJournal journal = Journal();
  Request(journal, 0x30, 20, {"+ECHO_A", "%QUERY"});
  // The hub quotes the password back in its words.
  Store(21, {.subject = "AreaMgr error report", .lines = {"Your AreaMgr request contained a wrong password: 'secret'"}});
  ReadReplies(pc.files, config, journal, kNow);
  // Every line is refused and keeps no hub words.
  for (const SentLine& line : journal.FindRequest(0x30)->lines) {
    EXPECT_EQ(line.outcome, RequestOutcome::PasswordRefused);
    EXPECT_EQ(line.words, "");
  }
  // The whole journal file is searched for the password to show it was not copied there.
  EXPECT_EQ(pc.directory.Read(std::string(kJournalFileName)).find("secret"), std::string::npos);
}

TEST_F(ReplyReaderTest, AnAnswerMayTakeTheNumberOfItsKilledRequestAndAReusedNumberIsReadAgain) {
  RequestJournal journal = Journal();
  Request(journal, 0x40, 5, {"+ECHO_A"});
  // Messages 1 to 4 come before the request's number 5 and are passed over.
  for (int n = 1; n <= 4; ++n) Store(static_cast<std::uint32_t>(n), {.subject = "old", .lines = {"old"}});
  EXPECT_EQ(ReadReplies(pc.files, config, journal, kNow).answersRead, 0);
  // The tosser sent and killed 5.msg; the answer gets number 5 again.
  Store(5, {.lines = {"+ECHO_A                        Attached"}});
  // Moving the file's time an hour ahead makes 5.msg newer than what the mark recorded, so that
  // number is read again even though the request once had it.
  fs::last_write_time(pc.directory.Path() / "netmail/5.msg", fs::file_time_type::clock::now() + std::chrono::hours(1));
  RequestJournal next = Journal();
  // A fresh journal reads the reused number as the answer and links the line.
  EXPECT_EQ(ReadReplies(pc.files, config, next, kNow).answersRead, 1);
  EXPECT_EQ(next.FindRequest(0x40)->lines[0].outcome, RequestOutcome::Linked);
}

TEST_F(ReplyReaderTest, ReadingAgainKeepsTheNoticesStillWaitingAndNeverPutsTheSerialBack) {
  RequestJournal journal = Journal();
  Request(journal, 0x70, 40, {"+ECHO_A"});
  Store(41, {.lines = {"+ECHO_A                        Attached"}});
  // A pending notice and a high serial are set in memory only, then ReadRequests reloads from the
  // file.
  journal.KeepNotices({"A notice not shown yet."});
  journal.KeepSerial(0x7fffffff);
  // The request is read anew from the file, yet the notice survives and the serial is not lowered
  // to the file's.
  EXPECT_EQ(ReadRequests(journal, pc.files, config, kNow).answersRead, 1);
  EXPECT_EQ(journal.FindRequest(0x70)->lines[0].outcome, RequestOutcome::Linked) << "read anew from the file";
  EXPECT_EQ(journal.TakeNotices(), std::vector<std::string>{"A notice not shown yet."});
  EXPECT_EQ(journal.LastSerial(), 0x7fffffffu);
  // The answer was marked read in the first pass, so a second pass finds nothing.
  EXPECT_EQ(ReadRequests(journal, pc.files, config, kNow).answersRead, 0) << "an answer is read once";
}

TEST_F(ReplyReaderTest, TheRequestsCommandPrintsTheJournalOrSaysWhatCannotBeRead) {
  std::ostringstream out, errors;
  // With no configuration file the command exits with 2 and names the file in its errors.
  EXPECT_EQ(RunRequestsCommand(pc.files, kNow, out, errors), 2) << "no ZORBLIN.CFG";
  EXPECT_NE(errors.str().find("ZORBLIN.CFG"), std::string::npos);

  // Once the configuration is written the command can run, and the answer's words decide each
  // line's outcome.
  WriteConfig(pc.files, config);
  RequestJournal journal = Journal();
  Request(journal, 0x50, 3, {"+ECHO_A", "%RESCAN ECHO_A"});
  Store(4, {.lines = {"+ECHO_A                        You don't have access to that area",
                      "%RESCAN ECHO_A                 Unknown command"}});
  out.str("");
  errors.str("");
  // Refused access gives "refused" and an unknown command gives "unrecognised", each followed by
  // the hub's words.
  EXPECT_EQ(RunRequestsCommand(pc.files, kNow, out, errors), 0) << errors.str();
  EXPECT_EQ(out.str(),
            "2026-12-13 1:234/5 +ECHO_A: refused: +ECHO_A You don't have access to that area\n"
            "2026-12-13 1:234/5 %RESCAN ECHO_A: unrecognised: %RESCAN ECHO_A Unknown command\n");

  // With the netmail directory gone the command fails with 2 and names the configured directory.
  fs::remove_all(pc.directory.Path() / "netmail");
  EXPECT_EQ(RunRequestsCommand(pc.files, kNow, out, errors), 2);
  EXPECT_NE(errors.str().find("NETMAIL"), std::string::npos) << errors.str();
}

// A request no robot answered for `no answer days` ([requests] of
// ZORBLIN.INI, 7 when not set) reads so; an answered line keeps its outcome.
TEST_F(ReplyReaderTest, TheRequestsCommandSaysNoAnswerOnceTheDaysOfZorblinIniHavePassed) {
  // Request 0x50 gets no answer; 0x51 is answered by REPLY and must stay linked in every case.
  WriteConfig(pc.files, config);
  RequestJournal journal = Journal();
  Request(journal, 0x50, 3, {"+ECHO_A"});
  Request(journal, 0x51, 4, {"+ECHO_B"});
  Store(5, {.kludges = {"REPLY: 1:234/56 00000051"}, .lines = {"+ECHO_B                        Attached"}});
  struct Case {
    const char* ini;  // none: no ZORBLIN.INI
    platform::DateTime now;
    std::string echoA;
    std::string notice;
  };
  // The request was written at 10:59. With the default 7 days it still waits one minute before
  // seven days have passed and has no answer at exactly seven. Three days and a limit of 3 give no
  // answer; twenty days and 30 still wait. A 0 or a word gives a notice and the default 7 is used:
  // about four days still wait, and thirteen days are past seven.
  const Case cases[] = {
      {nullptr, {2026, 12, 20, 10, 58, 0}, "waiting", ""},
      {nullptr, {2026, 12, 20, 10, 59, 0}, "no answer for 7 days", ""},
      {"[requests]\nno answer days = 3\n", {2026, 12, 17, 9, 0, 0}, "no answer for 3 days", ""},
      {"[requests]\nno answer days = 30\n", {2027, 1, 2, 0, 0, 0}, "waiting", ""},
      {"[requests]\nno answer days = 0\n",
       {2026, 12, 17, 9, 0, 0},
       "waiting",
       "zorblin: ZORBLIN.INI line 2: no answer days is a number of days from 1 to 365; 7 are taken\n"},
      {"[requests]\nno answer days = soon\n",
       {2026, 12, 27, 9, 0, 0},
       "no answer for 13 days",
       "zorblin: ZORBLIN.INI line 2: no answer days is a number of days from 1 to 365; 7 are taken\n"},
  };
  for (const Case& c : cases) {
    if (c.ini) {
      fs::permissions(pc.directory.Write("ZORBLIN.INI", c.ini), fs::perms::owner_read | fs::perms::owner_write);
    } else {
      fs::remove(pc.directory.Path() / "ZORBLIN.INI");
    }
    std::ostringstream out, errors;
    // The command succeeds in every case; a bad value gives a notice on the error stream, not a
    // failure.
    EXPECT_EQ(RunRequestsCommand(pc.files, c.now, out, errors), 0) << errors.str();
    // The answered ECHO_B stays linked however many days have passed.
    EXPECT_EQ(out.str(), "2026-12-13 1:234/5 +ECHO_A: " + c.echoA + "\n2026-12-13 1:234/5 +ECHO_B: linked\n")
        << (c.ini ? c.ini : "no ZORBLIN.INI");
    EXPECT_EQ(errors.str(), c.notice);
  }
}

// The netmail base requests go to, readable by others: named once by a
// start, gone from the start's words once the sysop closed it.
TEST_F(ReplyReaderTest, TheRequestsCommandNamesAJamBaseOthersCanReadOnce) {
  WriteConfig(pc.files, config);
  // The base path without extension; the base's files, such as the .jhr header, sit beside it.
  const fs::path stem = pc.directory.Path() / "netmail" / "base";
  pc.directory.Write("ZORBLIN.INI", "[netmail]\nformat = jam\npath = " + stem.string() + "\n");
  // One message is stored so that the base files exist before their permissions are changed.
  ASSERT_TRUE(JamStore(pc.files, stem.string())
                  .Store({"Sysop", kOwn, "Sysop", kOwn, "hello", false, {"hello"}}, pc.clock, {})
                  .stored);
  const std::string named = "zorblin: The JAM base " + stem.string() + " can be read by other users";
  // First with others allowed to read the header file, then without. The warning must appear once
  // in the first pass and not at all in the second.
  for (const bool open : {true, false}) {
    fs::permissions(stem.string() + ".jhr", fs::perms::others_read,
                    open ? fs::perm_options::add : fs::perm_options::remove);
    std::ostringstream out, errors;
    EXPECT_EQ(RunRequestsCommand(pc.files, kNow, out, errors), 0) << errors.str();
    const std::string said = errors.str();
    const std::size_t at = said.find(named);
    EXPECT_EQ(at != std::string::npos, open) << said;
    if (open) {
      // Searching again from just past the first match shows the warning is not repeated.
      EXPECT_EQ(said.find(named, at + 1), std::string::npos) << "once\n" << said;
    }
  }
}

}  // namespace
}  // namespace zorblin

namespace zorblin {
namespace {

// A hub of another network answers to the address it knows us by, not to
// OwnAddress.
TEST_F(ReplyReaderTest, AnAnswerIsAddressedToTheAddressItsHubKnowsUsBy) {
  // The second hub's network knows us by a point address taken from the tosser, not by OwnAddress.
  const FidoAddress fsxHub{21, 1, 100, 0};
  const FidoAddress fsxOwn{21, 3, 105, 7};
  // Hub index 1 is now that network's hub, with its own password.
  config.hubs[1] = {fsxHub, "AreaFix", "fsxpw"};
  HubOrigins origins{};
  origins[0] = {kOwn, OriginSource::OwnAddress, "fidonet"};
  origins[1] = {fsxOwn, OriginSource::Tosser, "fsxnet"};
  RequestJournal journal = Journal();
  ASSERT_TRUE(journal.Append(
      RequestJournal::RequestRecords(0x20, {2026, 12, 13, 10, 59, 0}, fsxHub, fsxOwn, 13, {"+FSX_GEN"})));
  // Addressed to that point, with INTL and TOPT naming it, so this is an answer to us.
  Store(14, {.from = fsxHub, .to = fsxOwn, .kludges = {"INTL 21:3/105 21:1/100", "TOPT 7"},
             .lines = {"+FSX_GEN                       Attached"}});
  // The origins must be passed, or the reader could not know that address is ours.
  EXPECT_EQ(ReadReplies(pc.files, config, journal, kNow, &origins).answersRead, 1);
  EXPECT_EQ(journal.FindRequest(0x20)->lines[0].outcome, RequestOutcome::Linked);

  // From the fsxNet hub, but to OwnAddress: not an answer to us.
  Store(15, {.from = fsxHub, .to = kOwn, .kludges = {"INTL 1:234/56 21:1/100"},
             .lines = {"+FSX_GEN                       Attached"}});
  // Same hub and the same words, but sent to OwnAddress, so nothing is read.
  EXPECT_EQ(ReadReplies(pc.files, config, journal, kNow, &origins).answersRead, 0);
}

}  // namespace
}  // namespace zorblin

namespace zorblin {
namespace {

// "Общий разговор" in code page 866.
const std::string kTalkCp866 = "\x8E\xA1\xE9\xA8\xA9 \xE0\xA0\xA7\xA3\xAE\xA2\xAE\xE0";

// One answer's description bytes, the charset the hub's network has, and what the report must
// print for the offered area.
struct CharsetCase {
  std::vector<std::string> kludges;
  std::string description;  // as the hub wrote it
  platform::TextCharset network;
  std::string offered;  // as the report gives it
};

// A hub's list of areas in the charset its CHRS kludge names (with the
// names and mistakes writers really put there), else in its network's.
TEST_F(ReplyReaderTest, AnAnswerIsReadInTheCharsetItDeclaresElseInItsNetworks) {
  using enum platform::TextCharset;
  // A charset declared in CHRS or CHARSET wins over the network's, whatever name form is used. A
  // name the reader does not know falls back to the network's charset. With no kludge and Auto,
  // the description is reported as the hub wrote it.
  const std::vector<CharsetCase> cases = {
      {{"CHRS: CP866 2"}, kTalkCp866, Auto, "Общий разговор"},
      {{"CHRS: +7_FIDO 2"}, kTalkCp866, Cp437, "Общий разговор"},
      {{"CHARSET: +7_FIDO"}, kTalkCp866, Auto, "Общий разговор"},
      {{"CHRS: IBMPC 2"}, "Caf\x82 talk", Cp866, "Caf\x82 talk"},
      {{"CHRS: UTF-8 2"}, "Общий разговор", Cp866, "Общий разговор"},
      {{"CHRS: LATIN-1 2"}, "Fran\xE7" "ais", Auto, "Français"},
      {{"CHRS: KLINGON 2"}, kTalkCp866, Cp866, "Общий разговор"},
      {{}, kTalkCp866, Cp866, "Общий разговор"},
      {{}, kTalkCp866, Auto, kTalkCp866},
      {{}, "Общий разговор", Auto, "Общий разговор"},
      {{}, "Caf\x82 talk", Auto, "Caf\x82 talk"},
  };
  for (const auto& c : cases) {
    // Each case has its own machine and journal, so an earlier case's read mark cannot hide this
    // case's message 14.
    platform::TestMachine machine;
    fs::create_directory(machine.directory.Path() / "netmail");
    HubOrigins origins{};
    // The fourth field sets the network's charset used when no kludge decides.
    origins[0] = {kOwn, OriginSource::OwnAddress, "fidonet", c.network};
    RequestJournal journal = RequestJournal::Load(machine.files, kNow);
    ASSERT_TRUE(journal.Append(
        RequestJournal::RequestRecords(0x10, {2026, 12, 13, 10, 59, 0}, kHub, kOwn, 13, {"%LIST"})));
    // A one-area list, so the offer of RU.TALK is the report's last line.
    const Answer answer{.subject = "AreaFix list of areas",
                        .kludges = c.kludges,
                        .lines = {"This is a list of all available areas at 1:234/5.0:", "",
                                  " Tagname                      Description                        KB/week",
                                  " RU.TALK                      " + c.description + "          ?", "",
                                  "Totally 1 areas, you are connected to 0 of them."}};
    machine.directory.Write("netmail/14.msg", answer.Bytes());
    ASSERT_EQ(ReadReplies(machine.files, config, journal, kNow, &origins).answersRead, 1);
    // The report is built from a freshly loaded journal.
    const std::vector<std::string> report = RequestReportLines(RequestJournal::Load(machine.files, kNow), machine.files);
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(report.back(), "2026-12-13 1:234/5 offers RU.TALK: " + c.offered)
        << (c.kludges.empty() ? "no kludge" : c.kludges[0]);
  }
}

// `zorblin --requests` names each hub with its network's domain once more
// than FidoNet is in play (an INI, a hub or an own address of another
// network); a FidoNet set-up without an INI keeps the lines scripts read.
TEST(RequestsCommandNetworks, EachHubIsNamedWithItsDomainOnceASecondNetworkIsInPlay) {
  struct Case {
    const char* what;
    const char* ini;    // ZORBLIN.INI; none when null
    FidoAddress other;  // the second hub, configured and asked
    const char* prefs;  // the tosser's CrashMail prefs; none when null
    const char* out;
  };
  // The first two cases, with only the first network in play, keep plain addresses. Every other
  // case brings a second network in by a different route and adds @domain to each hub. A zone that
  // no network claims gets no domain at all.
  const Case cases[] = {
      {"FidoNet alone without an INI", nullptr, {2, 250, 12, 0}, nullptr,
       "2026-12-13 1:234/5 +ECHO_A: linked\n2026-12-13 1:234/5 %LIST: answered: 1 areas listed\n"
       "2026-12-13 2:250/12 +ECHO_B: waiting\n2026-12-13 1:234/5 offers ECHO_A: Echo A\n"},
      {"FidoNet alone with an INI of sending keys", "[hub 2]\nsend = netmail\nflavour = hold\n", {2, 250, 12, 0}, nullptr,
       "2026-12-13 1:234/5 +ECHO_A: linked\n2026-12-13 1:234/5 %LIST: answered: 1 areas listed\n"
       "2026-12-13 2:250/12 +ECHO_B: waiting\n2026-12-13 1:234/5 offers ECHO_A: Echo A\n"},
      {"an fsxNet hub without an INI", nullptr, {21, 1, 100, 0}, nullptr,
       "2026-12-13 1:234/5@fidonet +ECHO_A: linked\n2026-12-13 1:234/5@fidonet %LIST: answered: 1 areas listed\n"
       "2026-12-13 21:1/100@fsxnet +ECHO_B: waiting\n"
       "2026-12-13 1:234/5@fidonet offers ECHO_A: Echo A\n"},
      {"an fsxNet point hub", nullptr, {21, 1, 100, 3}, nullptr,
       "2026-12-13 1:234/5@fidonet +ECHO_A: linked\n2026-12-13 1:234/5@fidonet %LIST: answered: 1 areas listed\n"
       "2026-12-13 21:1/100.3@fsxnet +ECHO_B: waiting\n"
       "2026-12-13 1:234/5@fidonet offers ECHO_A: Echo A\n"},
      {"the tosser has an fsxNet AKA", nullptr, {2, 250, 12, 0},
       "AKA 1:234/56.0\nAKA 21:1/999.0\nAREA \"ECHO_A\" 1:234/56.0 MSG \"/tmp\"\n",
       "2026-12-13 1:234/5@fidonet +ECHO_A: linked\n2026-12-13 1:234/5@fidonet %LIST: answered: 1 areas listed\n"
       "2026-12-13 2:250/12@fidonet +ECHO_B: waiting\n"
       "2026-12-13 1:234/5@fidonet offers ECHO_A: Echo A\n"},
      {"a FidoNet hub known by an fsxNet aka", "[hub 2]\naka = 21:1/999\n", {2, 250, 12, 0}, nullptr,
       "2026-12-13 1:234/5@fidonet +ECHO_A: linked\n2026-12-13 1:234/5@fidonet %LIST: answered: 1 areas listed\n"
       "2026-12-13 2:250/12@fidonet +ECHO_B: waiting\n"
       "2026-12-13 1:234/5@fidonet offers ECHO_A: Echo A\n"},
      {"a network of the INI, by its zone", "[network othernet]\nzones = 955\n", {955, 95, 2, 0}, nullptr,
       "2026-12-13 1:234/5@fidonet +ECHO_A: linked\n2026-12-13 1:234/5@fidonet %LIST: answered: 1 areas listed\n"
       "2026-12-13 955:95/2@othernet +ECHO_B: waiting\n"
       "2026-12-13 1:234/5@fidonet offers ECHO_A: Echo A\n"},
      {"a network the hub's section names", "[network agn]\ndomain = agoranet\n[hub 2]\nnetwork = agn\n",
       {2, 250, 12, 0}, nullptr,
       "2026-12-13 1:234/5@fidonet +ECHO_A: linked\n2026-12-13 1:234/5@fidonet %LIST: answered: 1 areas listed\n"
       "2026-12-13 2:250/12@agoranet +ECHO_B: waiting\n"
       "2026-12-13 1:234/5@fidonet offers ECHO_A: Echo A\n"},
      {"a zone no network claims has no domain", nullptr, {99, 1, 1, 0}, nullptr,
       "2026-12-13 1:234/5@fidonet +ECHO_A: linked\n2026-12-13 1:234/5@fidonet %LIST: answered: 1 areas listed\n"
       "2026-12-13 99:1/1 +ECHO_B: waiting\n"
       "2026-12-13 1:234/5@fidonet offers ECHO_A: Echo A\n"},
  };
  // Each case builds its own machine, configuration and journal from nothing.
  for (const Case& c : cases) {
    platform::TestMachine pc;
    fs::create_directory(pc.directory.Path() / "netmail");
    ConfigRecord config;
    SetConfigDefaults(config);
    config.netmailDir = ".\\NETMAIL\\";
    config.ownAddress = kOwn;
    config.hubs[0] = {kHub, "AreaFix", "secret"};
    config.hubs[1] = {c.other, "AreaFix", "other"};
    config.hubCount = 2;
    // The configuration is written to disk because the command reads it from there.
    WriteConfig(pc.files, config);
    if (c.ini) pc.directory.Write("ZORBLIN.INI", c.ini);
    // The prefs file is found through this environment variable, and its second AKA brings in a
    // zone of another network.
    if (c.prefs) pc.environment.Set("ZORBLIN_AREAS", pc.directory.Write("crashmail.prefs", c.prefs).string());
    RequestJournal journal = RequestJournal::Load(pc.files, kNow);
    ASSERT_TRUE(journal.Append(
        RequestJournal::RequestRecords(0x10, {2026, 12, 13, 10, 58, 0}, kHub, kOwn, 3, {"+ECHO_A", "%LIST"})));
    ASSERT_TRUE(journal.Append(
        RequestJournal::RequestRecords(0x11, {2026, 12, 13, 10, 59, 0}, c.other, kOwn, 4, {"+ECHO_B"})));
    // Message 5 answers the first request's two lines and message 6 lists one area. The second hub
    // never answers, so its line stays waiting.
    pc.directory.Write("netmail/5.msg", Answer{.lines = {"+ECHO_A                        Attached",
                                                          "%LIST                          "}}
                                            .Bytes());
    pc.directory.Write(
        "netmail/6.msg",
        Answer{.subject = "AreaFix list of areas",
               .lines = {"This is a list of all available areas at 1:234/5.0:", "",
                         " Tagname                      Description                        KB/week",
                         "*ECHO_A                       Echo A                                    ?", "",
                         "Totally 1 areas, you are connected to 1 of them."}}
            .Bytes());
    std::ostringstream out, errors;
    // The environment is passed so the command can find the prefs.
    EXPECT_EQ(RunRequestsCommand(pc.files, kNow, out, errors, &pc.environment), 0) << c.what << errors.str();
    EXPECT_EQ(out.str(), c.out) << c.what;
  }
}

}  // namespace
}  // namespace zorblin

namespace zorblin {
namespace {

// The journal keeps a tag's bytes as the list spells them (code page 866
// here) and as they went to the hub; the report reads them in the network's
// charset and writes them in the reader's locale, never as raw list bytes.
TEST_F(ReplyReaderTest, TheRequestsCommandWritesTagsInTheLocalesCharset) {
  WriteConfig(pc.files, config);
  RequestJournal journal = Journal();
  // The first tag holds bytes above ASCII; the second is plain ASCII and must appear unchanged in
  // every locale.
  Request(journal, 0x50, 3, {"+RU.\x92\x85\x91\x92", "+RU.BINKD"});
  struct Case {
    const char* ini;
    const char* codeset;
    const char* firstLine;
  };
  // The same tag is written in three locale codesets, the last of which has no such letters and
  // gets an ASCII spelling. With an empty INI the network is on auto, and the same bytes are read
  // as code page 437 instead.
  const Case cases[] = {
      {"[network fidonet]\ncharset = cp866\n", "UTF-8", "+RU.ТЕСТ: waiting\n"},
      {"[network fidonet]\ncharset = cp866\n", "KOI8-R", "+RU.\xF4\xE5\xF3\xF4: waiting\n"},
      {"[network fidonet]\ncharset = cp866\n", "ANSI_X3.4-1968", "+RU.TEST: waiting\n"},
      // Under "auto" FidoNet's list is code page 437.
      {"", "UTF-8", "+RU.ÆàæÆ: waiting\n"},
  };
  for (const Case& c : cases) {
    pc.directory.Write("ZORBLIN.INI", c.ini);
    // The encoder for the case's codeset is handed to the command as the reader's locale.
    const platform::LocaleTextEncoder localeText(c.codeset);
    std::ostringstream out, errors;
    ASSERT_EQ(RunRequestsCommand(pc.files, kNow, out, errors, &pc.environment, &localeText), 0) << errors.str();
    const std::string report = out.str();
    // The first line of the report must begin with the tag converted for that locale.
    EXPECT_EQ(report.find("2026-12-13 1:234/5 " + std::string(c.firstLine)), 0U) << c.codeset << "\n" << report;
    EXPECT_NE(report.find("\n2026-12-13 1:234/5 +RU.BINKD: "), std::string::npos) << report;
    // In no locale may the raw list bytes reach the output.
    EXPECT_EQ(report.find("\x92\x85\x91\x92"), std::string::npos) << c.codeset << ": raw list bytes";
  }
}

}  // namespace
}  // namespace zorblin

namespace zorblin {
namespace {

// "RU.ТЕСТ" as the R50 list spells it, in code page 866.
const std::string kTestTagCp866 = "RU.\x92\x85\x91\x92";

// A hub of the Russian region answers in code page 866 and names the tag
// with the bytes it was sent: the answer speaks of that request line, with
// or without a REPLY kludge, with or without a CHRS kludge naming the
// charset, and each line gets its outcome.
TEST_F(ReplyReaderTest, ACodePage866AnswerNamingATagBeyondAsciiAnswersItsLine) {
  struct Case {
    const char* what;
    std::vector<std::string> kludges;
    platform::TextCharset network;
  };
  // Four ways of knowing the charset: REPLY with CHRS, REPLY with the network's charset, CHRS
  // alone, and the network's charset alone. Without REPLY, the answer has to be matched by the
  // tag's bytes.
  const Case cases[] = {
      {"REPLY and CHRS", {"REPLY: 1:234/56 00000050", "CHRS: CP866 2"}, platform::TextCharset::Auto},
      {"REPLY, the network's charset", {"REPLY: 1:234/56 00000050"}, platform::TextCharset::Cp866},
      {"CHRS without REPLY", {"CHRS: CP866 2"}, platform::TextCharset::Auto},
      {"neither", {}, platform::TextCharset::Cp866},
  };
  for (const Case& c : cases) {
    platform::TestMachine machine;
    fs::create_directory(machine.directory.Path() / "netmail");
    HubOrigins origins{};
    // The network's charset is used only when no CHRS kludge is present.
    origins[0] = {kOwn, OriginSource::OwnAddress, "fidonet", c.network};
    RequestJournal journal = RequestJournal::Load(machine.files, kNow);
    ASSERT_TRUE(journal.Append(RequestJournal::RequestRecords(0x50, {2026, 12, 13, 10, 59, 0}, kHub, kOwn, 13,
                                                              {"+" + kTestTagCp866, "-RU.BINKD"})));
    const Answer answer{
        .kludges = c.kludges,
        .lines = {"Here is the result of your request:", "", "+" + kTestTagCp866 + "                     Attached",
                  "-RU.BINKD                      Detached"}};
    machine.directory.Write("netmail/14.msg", answer.Bytes());
    ASSERT_EQ(ReadReplies(machine.files, config, journal, kNow, &origins).answersRead, 1) << c.what;
    // RequestReportLines, given no locale, returns the tag's bytes as they were sent.
    EXPECT_EQ(RequestReportLines(RequestJournal::Load(machine.files, kNow), machine.files),
              (std::vector<std::string>{"2026-12-13 1:234/5 +" + kTestTagCp866 + ": linked",
                                        "2026-12-13 1:234/5 -RU.BINKD: unlinked"}))
        << c.what;
  }
}

}  // namespace
}  // namespace zorblin
