// The AreaFix loop with real FidoNet software only: a hub and the sysop's
// node on loopback, each with CrashMail as tosser and AreaFix and binkd as
// mailer. The browser (in a pseudo-terminal) writes the request, CrashMail's
// scan and a binkd poll take it to the hub, the hub tosses it and answers,
// the answer comes back the same way, and Zorblin reads it.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/config/config_record.h"
#include "platform/doubles/map_environment.h"
#include "platform/files/file_system.h"
#include "tests/e2e/support/find_program.h"
#include "tests/e2e/support/vterm_session.h"
#include "tests/peer/peer_harness.h"
#include "tests/peer/peer_nodes.h"
#include "tests/support/hub_config.h"

namespace zorblin::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class TwoNodeAreaFixTest : public PeerNodesTest {
 protected:
  void SetUp() override {
    if (!MakeNodes("zorblin-two-nodes", {"hub", "node"},
                   {"netmail", "inbound", "outbound", "temp", "packets", "bad", "tempin", "echo_a", "echo_b",
                    "echo_c", "hub_only"})) {
      GTEST_SKIP() << "crashmail and binkd (Debian packages) are needed: skipped";
    }
    hubPort_ = FreeLoopbackPort();
    nodePort_ = FreeLoopbackPort();
    ASSERT_GT(hubPort_, 0);
    WritePrefs();
    WriteBinkd("hub", "1:234/5", "1:234/56", hubPort_, "-");
    WriteBinkd("node", "1:234/56", "1:234/5", nodePort_, "127.0.0.1:" + std::to_string(hubPort_));
    // The sysop's side: the index and the configuration beside the node's
    // netmail directory.
    std::ofstream(root_ / "node" / "FIDONET.NA") << "ECHO_A Echo A\r\nECHO_B Echo B\r\nECHO_C Echo C\r\n"
                                                    "ECHO_X Echo the hub does not carry\r\n";
    testing::HubConfig hubs;
    hubs.sysop = "Sysop";
    hubs.hubs = {{{1, 234, 5, 0}, "AreaFix", "PaSsWoRd"}};
    ConfigRecord config = hubs.Record();
    config.fidonetNaPath = ".\\";
    platform::MapEnvironment environment;
    WriteConfig(platform::FileSystem(root_ / "node", environment), config);
  }
  void WritePrefs() {
    const std::string h = (root_ / "hub").string();
    std::ofstream(root_ / "hub" / "crashmail.prefs")
        << CommonPrefs("hub", "Hub Sysop") << "AREAFIXNAME \"AreaFix\"\nAKA 1:234/5.0\nNODE 1:234/56.0 \"\" \"\"\n"
        << "AREAFIXINFO \"PaSsWoRd\" \"A\" \"\" \"\"\nREMOTESYSOP \"Sysop\"\n"
        << "ROUTE \"1:234/56.0\" \"1:234/56.0\" 1:234/5.0\n"
        << "NETMAIL \"NETMAIL\" 1:234/5.0 MSG \"" << h << "/netmail\"\nAREA \"BAD\" 1:234/5.0 MSG \"" << h << "/bad\"\n"
        << "AREA \"ECHO_A\" 1:234/5.0 MSG \"" << h << "/echo_a\"\nGROUP A\n"
        << "AREA \"ECHO_B\" 1:234/5.0 MSG \"" << h << "/echo_b\"\nGROUP A\n"
        << "AREA \"ECHO_C\" 1:234/5.0 MSG \"" << h << "/echo_c\"\nEXPORT 1:234/56.0\nGROUP A\n"
        << "AREA \"HUB_ONLY\" 1:234/5.0 MSG \"" << h << "/hub_only\"\nGROUP A\n";
    const std::string n = (root_ / "node").string();
    std::ofstream(root_ / "node" / "crashmail.prefs")
        << CommonPrefs("node", "Sysop") << "AKA 1:234/56.0\nNODE 1:234/5.0 \"\" \"\"\n"
        << "ROUTE \"*:*/*.*\" \"1:234/5.0\" 1:234/56.0\n"
        << "NETMAIL \"NETMAIL\" 1:234/56.0 MSG \"" << n << "/netmail\"\n"
        << "AREA \"BAD\" 1:234/56.0 MSG \"" << n << "/bad\"\n";
  }

  // One pid file per node; `listen` keeps the server on loopback.
  void WriteBinkd(const std::string& node, const std::string& address, const std::string& other, int port,
                  const std::string& remote) {
    const std::string d = (root_ / node).string();
    std::ofstream(root_ / node / "binkd.conf")
        << "domain fidonet " << d << "/outbound 1\naddress " << address << "@fidonet\nsysname " << node
        << "\nsysop sysop\nlocation loopback\nnodeinfo 115200,TCP,BINKP\niport " << port << "\noport " << hubPort_
        << "\nlisten 127.0.0.1\ninbound " << d << "/inbound\ntemp-inbound " << d << "/tempin\npid-file " << d
        << "/binkd.pid\nlog " << d << "/binkd.log\nloglevel 4\nconlog 0\nnode " << other << "@fidonet " << remote
        << "\n";
  }

  SessionOptions Browser() const {
    SessionOptions options;
    options.program = ZORBLIN_BROWSER;
    options.workingDirectory = root_ / "node";
    return options;
  }
  static void Press(VtermSession& s, const std::function<void()>& key) {
    const std::size_t before = s.TerminalOutput().size();
    key();
    s.WaitUntil([&] { return s.TerminalOutput().size() > before; }, 2s);
    s.Settle(30ms);
  }
  // The list row (1..17) that shows the tag; 0 when none does.
  static int RowOf(const VtermSession& s, const std::string& tag) {
    for (int row = 1; row <= 17; ++row) {
      if (s.RowText(3 + row).find("║" + tag) != std::string::npos) return row;
    }
    return 0;
  }

  int hubPort_ = 0;
  int nodePort_ = 0;
};

TEST_F(TwoNodeAreaFixTest, TheRequestGoesOutTheHubAnswersAndZorblinReadsTheAnswer) {
  {
    VtermSession s(Browser());
    ASSERT_TRUE(s.WaitForRowText(3, "Available Echos")) << s.Dump();
    s.Settle();
    Press(s, [&] { s.Key(VTERM_KEY_HOME); });
    Press(s, [&] { s.Character(' '); });                              // ECHO_A
    Press(s, [&] { s.Key(VTERM_KEY_DOWN); });
    Press(s, [&] { s.Character(' '); });                              // ECHO_B
    Press(s, [&] { s.Key(VTERM_KEY_DOWN); });
    Press(s, [&] { s.Character('-'); });                              // ECHO_C unlinked
    Press(s, [&] { s.Key(VTERM_KEY_DOWN); });
    Press(s, [&] { s.Character(' '); });                              // ECHO_X, unknown at the hub
    Press(s, [&] { s.Character('?'); });
    Press(s, [&] { s.Key(VTERM_KEY_INS); });
    Press(s, [&] { s.Type("%list"); });
    Press(s, [&] { s.Key(VTERM_KEY_ENTER); });
    Press(s, [&] { s.Key(VTERM_KEY_ESCAPE); });                       // closes the tagged window
    Press(s, [&] { s.Key(VTERM_KEY_ESCAPE); });                       // leaves the list
    ASSERT_TRUE(s.WaitForText("Quitting Zorblin!")) << s.Dump();
    Press(s, [&] { s.Key(VTERM_KEY_ESCAPE); });                       // the review
    ASSERT_TRUE(s.WaitForText("AreaFix these echos")) << s.Dump();
    Press(s, [&] { s.Character('y'); });
    ASSERT_TRUE(s.WaitForText("Choose a Hub")) << s.Dump();
    Press(s, [&] { s.Key(VTERM_KEY_ENTER); });
    ASSERT_TRUE(s.WaitForExit(10s)) << s.Dump();
    ASSERT_EQ(s.Exit()->code, 5) << s.Dump();
  }
  const std::string journal = ReadAll(root_ / "node" / "ZORBLIN.JNL");
  ASSERT_NE(journal.find("text=%LIST"), std::string::npos) << journal;

  Crashmail("node", "SCAN");
  BackgroundProgram hub({binkd_->string(), "-s", (root_ / "hub" / "binkd.conf").string()}, root_ / "hub" / "run.log");
  ASSERT_TRUE(hub.Started());
  ASSERT_TRUE(WaitForPort(hubPort_));  // the hub's server is up
  Poll("1:234/5", "1:234/5@fidonet");  // the request to the hub
  Crashmail("hub", "TOSS");   // its AreaFix answers into the outbound
  Poll("1:234/5", "1:234/5@fidonet");  // the answer back
  Crashmail("node", "TOSS");   // into the sysop's netmail directory

  const CapturedRun requests = Run({ZORBLIN_BROWSER, "--requests"}, root_ / "node");
  ASSERT_TRUE(requests.status.exited) << requests.standardError;
  EXPECT_EQ(requests.status.code, 0) << requests.standardError;
  const std::string& out = requests.standardOutput;
  for (const char* line : {" 1:234/5 +ECHO_A: linked\n", " 1:234/5 +ECHO_B: linked\n",
                           " 1:234/5 -ECHO_C: unlinked\n", " 1:234/5 +ECHO_X: unknown at hub: +ECHO_X Unknown area\n",
                           " 1:234/5 %LIST: answered: 4 areas listed\n", " 1:234/5 offers HUB_ONLY: \n"}) {
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out << ReadAll(root_ / "node" / "ZORBLIN.JNL");
  }

  // The browser again: the echo unknown at the hub in light magenta, the
  // echo only the hub offers added in light cyan.
  VtermSession s(Browser());
  ASSERT_TRUE(s.WaitForRowText(3, "Available Echos")) << s.Dump();
  s.Settle();
  Press(s, [&] { s.Key(VTERM_KEY_HOME); });
  const int unknown = RowOf(s, "ECHO_X");
  const int offered = RowOf(s, "HUB_ONLY");
  ASSERT_GT(unknown, 0) << s.Dump();
  ASSERT_GT(offered, 0) << s.Dump();
  EXPECT_EQ(s.Cell(3 + unknown, 6).foreground, 13) << "light magenta";
  EXPECT_EQ(s.Cell(3 + offered, 6).foreground, 14) << "light cyan";
  Press(s, [&] { s.Key(VTERM_KEY_ESCAPE); });
  ASSERT_TRUE(s.WaitForExit());
}

// The sysop's CrashMail keeps netmail in a JAM base, and the browser finds it
// through that CrashMail's own configuration. The request is the first
// message of a fresh base, short enough for CrashMail 1.7 to read it: one
// tag, a short sysop name, the addresses in subfields.
TEST_F(TwoNodeAreaFixTest, ARequestInAFreshJamBaseIsExportedByCrashmailAndItsAnswerReadFromTheBase) {
  const fs::path prefs = root_ / "node" / "crashmail.prefs";
  std::string text = ReadAll(prefs);
  const std::string msgArea = "1:234/56.0 MSG \"" + (root_ / "node" / "netmail").string() + "\"";
  const std::size_t at = text.find(msgArea);
  ASSERT_NE(at, std::string::npos) << text;
  const fs::path base = root_ / "node" / "netmail" / "netmail";
  text.replace(at, msgArea.size(), "1:234/56.0 JAM \"" + base.string() + "\"");
  std::ofstream(prefs, std::ios::trunc) << text;
  const std::vector<std::pair<std::string, std::optional<std::string>>> areas = {{"ZORBLIN_AREAS", prefs.string()}};
  {
    SessionOptions options = Browser();
    options.environment = areas;
    VtermSession s(options);
    ASSERT_TRUE(s.WaitForRowText(3, "Available Echos")) << s.Dump();
    s.Settle();
    Press(s, [&] { s.Key(VTERM_KEY_HOME); });
    Press(s, [&] { s.Character(' '); });                              // ECHO_A
    Press(s, [&] { s.Key(VTERM_KEY_ESCAPE); });                       // leaves the list
    ASSERT_TRUE(s.WaitForText("Quitting Zorblin!")) << s.Dump();
    Press(s, [&] { s.Key(VTERM_KEY_ESCAPE); });                       // the review
    ASSERT_TRUE(s.WaitForText("AreaFix these echos")) << s.Dump();
    Press(s, [&] { s.Character('y'); });
    ASSERT_TRUE(s.WaitForText("Choose a Hub")) << s.Dump();
    Press(s, [&] { s.Key(VTERM_KEY_ENTER); });
    ASSERT_TRUE(s.WaitForExit(10s)) << s.Dump();
    ASSERT_EQ(s.Exit()->code, 5) << s.Dump();
    EXPECT_TRUE(s.WaitForText("AreaFix request for 1:234/5: 1 line, message 1 of JAM base")) << s.Dump();
  }
  EXPECT_EQ(fs::file_size(base.string() + ".jdx"), 8u) << "one message in the base";

  Crashmail("node", "SCAN");
  const std::string scanLog = ReadAll(root_ / "node" / "crashmail.log");
  ASSERT_NE(scanLog.find("Exporting message #1"), std::string::npos) << scanLog;
  BackgroundProgram hub({binkd_->string(), "-s", (root_ / "hub" / "binkd.conf").string()}, root_ / "hub" / "run.log");
  ASSERT_TRUE(hub.Started());
  for (int i = 0; i < 100; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(hubPort_));
    const bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    if (up) break;
    std::this_thread::sleep_for(50ms);
  }
  Poll("1:234/5", "1:234/5@fidonet");
  Crashmail("hub", "TOSS");
  Poll("1:234/5", "1:234/5@fidonet");
  Crashmail("node", "TOSS");   // the answer into the JAM base, as message 2
  EXPECT_EQ(fs::file_size(base.string() + ".jdx"), 16u) << ReadAll(root_ / "node" / "crashmail.log");

  const CapturedRun requests = Run({ZORBLIN_BROWSER, "--requests"}, root_ / "node", areas);
  ASSERT_TRUE(requests.status.exited) << requests.standardError;
  EXPECT_EQ(requests.status.code, 0) << requests.standardError;
  EXPECT_NE(requests.standardOutput.find(" 1:234/5 +ECHO_A: linked\n"), std::string::npos)
      << requests.standardOutput << requests.standardError << ReadAll(root_ / "node" / "ZORBLIN.JNL");
  const std::string journal = ReadAll(root_ / "node" / "ZORBLIN.JNL");
  EXPECT_NE(journal.find("read upto=2 "), std::string::npos) << journal;
  EXPECT_NE(journal.find("text=" + base.string()), std::string::npos) << journal;
}

}  // namespace
}  // namespace zorblin::e2e
