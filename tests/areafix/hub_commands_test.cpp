// The hub conversation from cron: `--query-hubs` sends %QUERY (and %LIST)
// to each hub by its own sending way, and `--report` prints, and with
// --mail stores as a netmail, what drifted.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "areafix/hub_queries.h"
#include "areafix/journal_records.h"
#include "areafix/request_journal.h"
#include "browser/hub_commands.h"
#include "common/config/config_record.h"
#include "common/runtime/exit_codes.h"
#include "netmail/create_netmail.h"
#include "netmail/jam/jam_format.h"
#include "netmail/jam/jam_store.h"
#include "netmail/message_header.h"
#include "netmail/msg_directory_store.h"
#include "platform/doubles/test_machine.h"
#include "tests/netmail/message_bytes.h"

namespace zorblin {
namespace {

namespace fs = std::filesystem;

// Own node 1:234/56 and two hubs. A packet for a hub is named from its net and node in hex: net
// 234 is 0xea and node 5 is 0x0005, which gives 00ea0005.cut (and 00ea0007.cut for node 7).
constexpr FidoAddress kOwn{1, 234, 56, 0};
constexpr FidoAddress kHub{1, 234, 5, 0};
constexpr FidoAddress kOtherHub{1, 234, 7, 0};

// The fixture writes a configuration with two hubs, each with its robot name and password, and
// fixes the clock. Every test then runs the real commands against that configuration through Run.
class HubCommandsTest : public ::testing::Test {
 protected:
  HubCommandsTest() {
    // The expected .MSG files and the JAM base both lie under netmail/, so the directory must
    // exist before any command writes netmail.
    fs::create_directory(pc.directory.Path() / "netmail");
    SetConfigDefaults(config);
    config.sysopName = "Node Sysop";
    config.netmailDir = ".\\NETMAIL\\";
    config.ownAddress = kOwn;
    // On the command line, hub index 0 is named "1" and index 1 is named "2". The password
    // "secret" is what lands in the request's subject.
    config.hubs[0] = {kHub, "AreaFix", "secret"};
    config.hubs[1] = {kOtherHub, "AreaMgr", "other"};
    config.hubCount = 2;
    // The configuration file written here is what the later removal of ZORBLIN.CFG takes away to
    // provoke kExitFileNotFound.
    WriteConfig(pc.files, config);
    // The date and time set here reappear in the report: the subject "Hub drift report 2026-12-14"
    // and the header date "14 Dec 26  06:00:00".
    pc.clock.SetNow({2026, 12, 14, 6, 0, 0});
  }

  // Both streams are cleared before each run, so each expectation sees only the output of the
  // command just run.
  int Run(int (*command)(const NetmailServices&, const std::vector<std::string>&, std::ostream&, std::ostream&),
          const std::vector<std::string>& arguments) {
    out.str("");
    errors.str("");
    return command(ServicesOf(pc.machine), arguments, out, errors);
  }

  // Readable by its owner alone, as it holds passwords.
  void WriteIni(const std::string& text) {
    fs::permissions(pc.directory.Write("ZORBLIN.INI", text), fs::perms::owner_read | fs::perms::owner_write);
  }

  platform::TestMachine pc;
  ConfigRecord config;
  std::ostringstream out, errors;
};

// Hub 1's sending way changes per case, while hub 2 is set to the outbound with no outbound path
// and so always fails. The run must print hub 1's destination, report hub 2 on the error stream,
// exit kExitQueryNotWritten and journal exactly one request.
TEST_F(HubCommandsTest, QueriesGoEachByTheirHubsSendingWayAndAHubThatCannotBeSentToIsSaid) {
  const std::string dir = pc.directory.Path().string();
  struct Case {
    const char* way;
    std::string ini;
    std::string written;  // where hub 1's request went
  };
  // Hub 2 is to be sent by the outbound, which is not named: never sent.
  const std::vector<Case> cases = {
      {"netmail directory", "[hub 2]\nsend = outbound\n", dir + "/netmail/2.msg"},
      {"JAM base", "[netmail]\nformat = jam\npath = " + dir + "/netmail/netmail\n[hub 2]\nsend = outbound\n",
       "message 1 of JAM base " + dir + "/netmail/netmail"},
      {"packet into the outbound", "[hub 1]\nsend = outbound\noutbound = " + dir + "/outbound\n[hub 2]\nsend = outbound\n",
       "the outbound, " + dir + "/outbound/00ea0005.cut"},
  };
  // Each case starts from empty netmail and outbound directories and no journal. Without this, the
  // previous case's files and journal entries would change the counts expected here.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    fs::remove_all(pc.directory.Path() / "netmail");
    fs::create_directory(pc.directory.Path() / "netmail");
    fs::remove_all(pc.directory.Path() / "outbound");
    fs::create_directory(pc.directory.Path() / "outbound");
    fs::remove(pc.directory.Path() / std::string(kJournalFileName));
    WriteIni(c.ini);

    // "--list" appends %LIST after %QUERY in the same request, so the journal holds both lines in
    // that order.
    EXPECT_EQ(Run(RunQueryHubsCommand, {"--list"}), kExitQueryNotWritten) << errors.str();
    EXPECT_EQ(out.str(), "1:234/5 %QUERY %LIST written to " + c.written + "\n");
    EXPECT_TRUE(errors.str().starts_with("zorblin: 1:234/7 %QUERY %LIST not written: ")) << errors.str();

    // Only the written request is journalled. Hub 2's failed one leaves no record, which the
    // single entry proves.
    const RequestJournal journal = RequestJournal::Load(pc.files, pc.clock.Now());
    ASSERT_EQ(journal.Requests().size(), 1u) << "journalled as any request";
    const JournalRequest& request = journal.Requests().front();
    EXPECT_EQ(request.hub, kHub);
    EXPECT_EQ(request.from, kOwn);
    ASSERT_EQ(request.lines.size(), 2u);
    EXPECT_EQ(request.lines[0].text, "%QUERY");
    EXPECT_EQ(request.lines[1].text, "%LIST");
  }

  // Both hubs by a way that works: every request written, exit 0.
  WriteIni("[hub 2]\nsend = outbound\noutbound = " + dir + "/outbound\n");
  // Here hub 2 has an outbound path and no --list is given, so each hub gets a lone %QUERY and the
  // exit is 0.
  EXPECT_EQ(Run(RunQueryHubsCommand, {}), 0) << errors.str();
  EXPECT_EQ(out.str(), "1:234/5 %QUERY written to " + dir + "/netmail/2.msg\n" +
                           "1:234/7 %QUERY written to the outbound, " + dir + "/outbound/00ea0007.cut\n");
  const std::string message = pc.directory.Read("netmail/2.msg");
  // The .MSG header fields are NUL-terminated, so 8 bytes cover "AreaFix" plus its terminator. The
  // To field carries the hub's robot name from the configuration.
  EXPECT_EQ(message.substr(msg_header::kTo, 8), std::string("AreaFix\0", 8));
  EXPECT_EQ(message.substr(msg_header::kSubject, 7), std::string("secret\0", 7)) << "the hub's password";
  // The body is the request line followed directly by a tear line, with CR as the line separator.
  EXPECT_NE(message.find("\r%QUERY\r---\r"), std::string::npos);
}

// Empty names choose every hub. A number is 1-based, and an address matches even with ".0" as
// point. Repeated choices of the same hub collapse into one. A single unknown name ("3", "0", an
// unconfigured address, "HUB") empties the whole choice and sets a problem, even beside valid
// names.
TEST_F(HubCommandsTest, HubsAreNamedByNumberOrAddressAndAnythingElseDoesNothing) {
  struct Case {
    std::vector<std::string> names;
    std::vector<int> hubs;
  };
  const std::vector<Case> cases = {
      {{}, {0, 1}}, {{"2"}, {1}}, {{"1:234/7"}, {1}}, {{"1", "1:234/5.0", "2"}, {0, 1}},
      {{"3"}, {}},  {{"0"}, {}},  {{"1:1/1"}, {}},    {{"1", "HUB"}, {}},
  };
  for (const Case& c : cases) {
    const NamedHubs named = ChooseNamedHubs(config, c.names);
    EXPECT_EQ(named.hubs, c.hubs) << ::testing::PrintToString(c.names);
    // A problem is reported exactly when no hub is chosen.
    EXPECT_EQ(named.problem.empty(), !c.hubs.empty()) << named.problem;
  }
  // Misnamed hubs, misspelt options and --days without a number all end in kExitBadArguments.
  EXPECT_EQ(Run(RunQueryHubsCommand, {"3"}), kExitBadArguments);
  EXPECT_NE(errors.str().find("\"3\" is no configured hub"), std::string::npos) << errors.str();
  EXPECT_EQ(Run(RunQueryHubsCommand, {"--lst"}), kExitBadArguments);
  EXPECT_EQ(Run(RunReportCommand, {"--days"}), kExitBadArguments);
  EXPECT_EQ(Run(RunReportCommand, {"--days", "many"}), kExitBadArguments);
  // The failed runs must leave no netmail and no journal behind.
  EXPECT_FALSE(fs::exists(pc.directory.Path() / "netmail/2.msg"));
  EXPECT_FALSE(fs::exists(pc.directory.Path() / std::string(kJournalFileName)));
  fs::remove(pc.directory.Path() / "ZORBLIN.CFG");
  EXPECT_EQ(Run(RunQueryHubsCommand, {}), kExitFileNotFound);
  EXPECT_EQ(Run(RunReportCommand, {}), kExitFileNotFound);
}

// The hub answered %QUERY with ECHO_A and ECHO_B; the tosser carries
// ECHO_A and ECHO_C with it.
class ReportTest : public HubCommandsTest {
 protected:
  // The tosser's configuration exports ECHO_A and ECHO_C to the hub and is found through
  // ZORBLIN_AREAS. The journal records a %QUERY from 13 Dec, answered with ECHO_A and ECHO_B
  // linked. The expected drift is therefore B at the hub only and C in the tosser only.
  ReportTest() {
    prefs = pc.directory.Write("crashmail.prefs",
                               "AKA 1:234/56.0\n"
                               "AREA \"ECHO_A\" 1:234/56.0 MSG /msg/a\nEXPORT 1:234/5.0\n"
                               "AREA \"ECHO_C\" 1:234/56.0 MSG /msg/c\nEXPORT 1:234/5.0\n");
    pc.environment.Set("ZORBLIN_AREAS", prefs.string());
    RequestJournal journal = RequestJournal::Load(pc.files, pc.clock.Now());
    const platform::DateTime asked{2026, 12, 13, 6, 0, 0};
    std::vector<JournalLine> records = RequestJournal::RequestRecords(0x100, asked, kHub, kOwn, 1, {"%QUERY"});
    records.push_back(journal::Answer{0x100, asked, 2, "k"}.Line());
    records.push_back(journal::Outcome{0x100, 1, RequestOutcome::Answered, {}}.Line());
    // The count of 2 matches the two LinkedArea records that follow.
    records.push_back(journal::Linked{0x100, kHub, asked, 2}.Line());
    records.push_back(journal::LinkedArea{0x100, kHub, "ECHO_A"}.Line());
    records.push_back(journal::LinkedArea{0x100, kHub, "ECHO_B"}.Line());
    EXPECT_TRUE(journal.Append(records));
  }

  fs::path prefs;
};

TEST_F(ReportTest, TheReportPrintsWhatDriftedAndExitsOneThenNothingOnceTheSysopFixedIt) {
  // Any drift gives kExitDriftFound. Both lines name the hub's address and list one echo each.
  EXPECT_EQ(Run(RunReportCommand, {}), kExitDriftFound) << errors.str();
  EXPECT_EQ(out.str(),
            "1:234/5 linked at the hub, not in the tosser: ECHO_B\n"
            "1:234/5 in the tosser with this hub, not linked at the hub: ECHO_C\n");
  EXPECT_EQ(errors.str(), "");
  EXPECT_FALSE(fs::exists(pc.directory.Path() / "netmail/2.msg")) << "no netmail without --mail";

  // Now the tosser carries exactly what the hub links. With nothing drifted, --mail writes no
  // netmail and the exit is 0.
  pc.directory.Write("crashmail.prefs",
                     "AKA 1:234/56.0\n"
                     "AREA \"ECHO_A\" 1:234/56.0 MSG /msg/a\nEXPORT 1:234/5.0\n"
                     "AREA \"ECHO_B\" 1:234/56.0 MSG /msg/b\nEXPORT 1:234/5.0\n");
  EXPECT_EQ(Run(RunReportCommand, {"--mail", "--days", "3"}), 0) << errors.str();
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(errors.str(), "");
  EXPECT_FALSE(fs::exists(pc.directory.Path() / "netmail/2.msg")) << "nothing to mail";

  // A tosser's file that cannot be read leaves nothing to compare, and says so.
  fs::remove(prefs);
  // With no tosser file, nothing is compared. The exit stays 0 and only a notice goes to the error
  // stream.
  EXPECT_EQ(Run(RunReportCommand, {}), 0);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(errors.str().find("Area configuration not used"), std::string::npos) << errors.str();
}

TEST_F(ReportTest, TheMailedReportIsALocalNetmailToTheSysopKeptWhereItLies) {
  EXPECT_EQ(Run(RunReportCommand, {"--mail"}), kExitDriftFound) << errors.str();
  const std::string report = out.str();
  const std::string bytes = pc.directory.Read("netmail/2.msg");
  testing::MessageBytes header;
  // The expected 190-byte header is built field by field. The netmail goes from the sysop to the
  // sysop at the own address, dated by the fixture's clock.
  header.Text(msg_header::kFrom, "Node Sysop").Text(msg_header::kTo, "Node Sysop");
  header.Text(msg_header::kSubject, "Hub drift report 2026-12-14").Text(msg_header::kDate, "14 Dec 26  06:00:00");
  header.Word(msg_header::kDestNode, kOwn.node).Word(msg_header::kOrigNode, kOwn.node);
  header.Word(msg_header::kOrigNet, kOwn.net).Word(msg_header::kDestNet, kOwn.net);
  for (const std::uint32_t stamp : {msg_header::kWritten, msg_header::kArrived}) {
    header.Word(stamp, testing::DosTime(6, 0, 0)).Word(stamp + 2, testing::DosDate(2026, 12, 14));
  }
  // Private, local and sent, neither crash nor kill/sent: it stays where it
  // lies, and a tosser passes it by.
  header.Word(msg_header::kAttribute, msg_attribute::kPrivate | msg_attribute::kLocal | msg_attribute::kSent);
  // 190 bytes is the fixed size of a .MSG header. The body follows from there.
  ASSERT_GE(bytes.size(), 190u);
  for (std::size_t at = 0; at < 190; ++at) EXPECT_EQ(bytes[at], header.Bytes()[at]) << "header byte " << at;
  // The body holds the kludges (INTL with the own address on both sides, MSGID, PID), then the
  // printed report with each newline turned into CR.
  EXPECT_EQ(bytes.substr(190),
            "\x01INTL 1:234/56 1:234/56\r"
            "\x01MSGID: 1:234/56 6b1f85e0\r"
            "\x01PID: Zorblin 1.0\r"
            "1:234/5 linked at the hub, not in the tosser: ECHO_B\r"
            "1:234/5 in the tosser with this hub, not linked at the hub: ECHO_C\r");

  // As a message reader takes it.
  const MsgDirectoryStore store(pc.files, ".\\NETMAIL\\");
  const MessageListing listing = store.ListSince(nullptr, 0);
  ASSERT_EQ(listing.messages.size(), 1u);
  const auto message = store.Read(listing.messages[0]);
  ASSERT_TRUE(message);
  EXPECT_EQ(message->from, "Node Sysop");
  EXPECT_EQ(message->to, "Node Sysop");
  EXPECT_EQ(message->orig, kOwn);
  EXPECT_EQ(message->dest, kOwn);
  EXPECT_TRUE(message->local);
  std::string body;
  // Lines starting with \x01 are kludges and are dropped. The remaining lines, joined with "\n",
  // must equal the printed output.
  for (const std::string& line : message->lines) {
    if (!line.starts_with('\x01')) body += line + "\n";
  }
  EXPECT_EQ(body, report) << "the body is the printed report";
}

// In a JAM base the report is as local, private and sent, never kill/sent.
TEST_F(ReportTest, TheMailedReportInAJamBaseIsKeptAsWell) {
  // A JAM base at netmail/netmail keeps its headers in netmail/netmail.jhr.
  const std::string base = (pc.directory.Path() / "netmail" / "netmail").string();
  WriteIni("[netmail]\nformat = jam\npath = " + base + "\n");
  EXPECT_EQ(Run(RunReportCommand, {"--mail"}), kExitDriftFound) << errors.str();
  const std::string jhr = pc.directory.Read("netmail/netmail.jhr");
  // A .jhr file starts with a 1024-byte base header, so the first message header is read just
  // after it.
  ASSERT_GT(jhr.size(), 1024u);
  std::uint32_t subfields = 0;
  const auto header = jam::DecodeFixedHeader(
      std::span(reinterpret_cast<const std::uint8_t*>(jhr.data()) + 1024, jhr.size() - 1024), subfields);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->attribute,
            jam::attribute::kLocal | jam::attribute::kPrivate | jam::attribute::kSent | jam::attribute::kTypeNet);

  const JamStore store(pc.files, base);
  const MessageListing listing = store.ListSince(nullptr, 0);
  ASSERT_EQ(listing.messages.size(), 1u);
  const auto message = store.Read(listing.messages[0]);
  ASSERT_TRUE(message);
  EXPECT_EQ(message->subject, "Hub drift report 2026-12-14");
  EXPECT_EQ(message->dest, kOwn);
  std::string body;
  // Every line read from the JAM base is joined here without dropping kludge lines. Even so, the
  // result must equal the printed report.
  for (const std::string& line : message->lines) body += line + "\n";
  EXPECT_EQ(body, out.str());
}

}  // namespace
}  // namespace zorblin
