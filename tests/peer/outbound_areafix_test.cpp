// The AreaFix request as a packet straight into binkd's outbound, with real
// FidoNet software only: at the sysop's node binkd alone carries it (no
// tosser scans anything there), at the hub binkd receives it and CrashMail
// tosses it, links the echos and answers. A second case puts the packet for
// a zone-21 hub where binkd's own domain line says, and binkd sends it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/config/config_record.h"
#include "netmail/busy_flag.h"
#include "platform/doubles/fake_clock.h"
#include "platform/doubles/map_environment.h"
#include "platform/files/file_system.h"
#include "tests/e2e/support/find_program.h"
#include "tests/e2e/support/vterm_session.h"
#include "tests/peer/peer_harness.h"
#include "tests/peer/peer_nodes.h"

namespace zorblin::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class OutboundAreaFixTest : public PeerNodesTest {
 protected:
  void SetUp() override {
    if (!MakeNodes("zorblin-outbound", {"hub", "node"},
                   {"netmail", "inbound", "outbound", "temp", "packets", "bad", "tempin", "echo_a", "echo_b",
                    "fsxnet"})) {
      GTEST_SKIP() << "crashmail and binkd (Debian packages) are needed: skipped";
    }
    hubPort_ = FreeLoopbackPort();
    ASSERT_GT(hubPort_, 0);
    WriteHub();
    WriteNode();
  }

  // The hub checks the packet password of both of the sysop's addresses.
  void WriteHub() {
    const std::string h = Dir("hub");
    std::ofstream(root_ / "hub" / "crashmail.prefs")
        << CommonPrefs("hub", "Hub Sysop") << "AREAFIXNAME \"AreaFix\"\nAKA 1:234/5.0\nAKA 21:1/100.0\n"
        << "NODE 1:234/56.0 \"\" \"PKTPW\"\nAREAFIXINFO \"PaSsWoRd\" \"A\" \"\" \"\"\n"
        << "NODE 21:1/999.0 \"\" \"PKT21\"\nAREAFIXINFO \"SECRET21\" \"A\" \"\" \"\"\nREMOTESYSOP \"Sysop\"\n"
        << "ROUTE \"21:*/*.*\" \"21:*/*.*\" 21:1/100.0\nROUTE \"1:234/56.0\" \"1:234/56.0\" 1:234/5.0\n"
        << "NETMAIL \"NETMAIL\" 1:234/5.0 MSG \"" << h << "/netmail\"\nAREA \"BAD\" 1:234/5.0 MSG \"" << h
        << "/bad\"\nAREA \"ECHO_A\" 1:234/5.0 MSG \"" << h << "/echo_a\"\nGROUP A\n"
        << "AREA \"ECHO_B\" 1:234/5.0 MSG \"" << h << "/echo_b\"\nGROUP A\n";
    std::ofstream(root_ / "hub" / "binkd.conf")
        << "domain fidonet " << h << "/outbound 1\ndomain fsxnet " << h << "/outbound 1\n"
        << "address 1:234/5@fidonet 21:1/100@fsxnet\nsysname hub\nsysop sysop\nlocation loopback\n"
        << "nodeinfo 115200,TCP,BINKP\niport " << hubPort_ << "\noport " << hubPort_ << "\nlisten 127.0.0.1\n"
        << "inbound " << h << "/inbound\ntemp-inbound " << h << "/tempin\npid-file " << h << "/binkd.pid\nlog " << h
        << "/binkd.log\nloglevel 4\nconlog 0\nnode 1:234/56@fidonet -\nnode 21:1/999@fsxnet -\n";
  }

  // The sysop's binkd keeps zone 21 in a directory of its own; its
  // CrashMail only tosses the answer at the end.
  void WriteNode() {
    const std::string n = Dir("node");
    std::ofstream(root_ / "node" / "crashmail.prefs")
        << CommonPrefs("node", "Sysop") << "AKA 1:234/56.0\nNODE 1:234/5.0 \"\" \"\"\n"
        << "ROUTE \"*:*/*.*\" \"1:234/5.0\" 1:234/56.0\nNETMAIL \"NETMAIL\" 1:234/56.0 MSG \"" << n
        << "/netmail\"\nAREA \"BAD\" 1:234/56.0 MSG \"" << n << "/bad\"\n";
    std::ofstream(root_ / "node" / "binkd.conf")
        << "domain fidonet " << n << "/outbound 1\ndomain fsxnet " << n << "/fsxnet 21\n"
        << "address 1:234/56@fidonet 21:1/999@fsxnet\nsysname node\nsysop sysop\nlocation loopback\n"
        << "nodeinfo 115200,TCP,BINKP\niport " << FreeLoopbackPort() << "\noport " << hubPort_
        << "\nlisten 127.0.0.1\ninbound " << n << "/inbound\ntemp-inbound " << n << "/tempin\npid-file " << n
        << "/binkd.pid\nlog " << n << "/binkd.log\nloglevel 4\nconlog 0\n"
        << "node 1:234/5@fidonet 127.0.0.1:" << hubPort_ << "\nnode 21:1/100@fsxnet 127.0.0.1:" << hubPort_ << "\n";
    std::ofstream(root_ / "node" / "FIDONET.NA") << "ECHO_A Echo A\r\nECHO_B Echo B\r\n";
  }

  // The sysop's configuration: one hub, sent to by the outbound that
  // binkd's configuration names.
  void WriteConfig(const FidoAddress& own, const FidoAddress& hub, const std::string& areaFixPassword,
                   const std::string& packetPassword) {
    ConfigRecord config;
    SetConfigDefaults(config);
    config.sysopName = "Sysop";
    config.netmailDir = ".\\NETMAIL\\";
    config.fidonetNaPath = ".\\";
    config.ownAddress = own;
    config.hubs[0] = {hub, "AreaFix", areaFixPassword};
    config.hubCount = 1;
    platform::MapEnvironment environment;
    zorblin::WriteConfig(platform::FileSystem(root_ / "node", environment), config);
    std::ofstream(root_ / "node" / "ZORBLIN.INI") << "[hub 1]\nsend = outbound\nbinkd = binkd.conf\n"
                                                  << "packet password = " << packetPassword << "\nflavour = crash\n";
  }

  std::string Requests() {
    const CapturedRun run = Run({ZORBLIN_BROWSER, "--requests"}, root_ / "node");
    EXPECT_TRUE(run.status.exited && run.status.code == 0) << run.standardError;
    return run.standardOutput;
  }

  // Tags ECHO_A and ECHO_B and sends them to the one hub; the screen the
  // browser leaves.
  std::string SendFromBrowser() {
    SessionOptions options;
    options.program = ZORBLIN_BROWSER;
    options.workingDirectory = root_ / "node";
    VtermSession s(options);
    EXPECT_TRUE(s.WaitForRowText(3, "Available Echos")) << s.Dump();
    const auto press = [&](const std::function<void()>& key, const char* shows) {
      key();
      EXPECT_TRUE(s.WaitForText(shows)) << shows << "\n" << s.Dump();
    };
    s.Key(VTERM_KEY_HOME);
    press([&] { s.Character(' '); }, "ECHO_A");
    s.Key(VTERM_KEY_DOWN);
    s.Character(' ');
    s.Key(VTERM_KEY_ESCAPE);
    press([&] {}, "Quitting Zorblin!");
    s.Key(VTERM_KEY_ESCAPE);
    press([&] {}, "AreaFix these echos");
    s.Character('y');
    press([&] {}, "Choose a Hub");
    s.Key(VTERM_KEY_ENTER);
    EXPECT_TRUE(s.WaitForExit(20s)) << s.Dump();
    EXPECT_EQ(s.Exit() ? s.Exit()->code : -1, 5) << s.Dump();
    return s.ScreenText();
  }

  int hubPort_ = 0;
};

TEST_F(OutboundAreaFixTest, BinkdAloneCarriesThePacketTheHubLinksAndAnswers) {
  WriteConfig({1, 234, 56, 0}, {1, 234, 5, 0}, "PaSsWoRd", "PKTPW");
  const std::string screen = SendFromBrowser();
  EXPECT_NE(screen.find("AreaFix request for 1:234/5: 2 lines in the outbound,"), std::string::npos) << screen;
  const fs::path packet = root_ / "node" / "outbound" / "00ea0005.cut";
  ASSERT_TRUE(fs::exists(packet));
  EXPECT_FALSE(fs::exists(root_ / "node" / "outbound" / "00ea0005.bsy"));
  EXPECT_NE(ReadAll(root_ / "node" / "ZORBLIN.JNL").find("text=" + packet.string()), std::string::npos);
  EXPECT_NE(Requests().find(" 1:234/5 +ECHO_A: queued\n"), std::string::npos);

  BackgroundProgram hub({binkd_->string(), "-s", (root_ / "hub" / "binkd.conf").string()}, root_ / "hub" / "run.log");
  ASSERT_TRUE(hub.Started());
  ASSERT_TRUE(WaitForPort(hubPort_));
  const std::string log = Poll("1:234/5", "1:234/5@fidonet");
  EXPECT_NE(log.find("sent: " + packet.string()), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(packet)) << "binkd removes what it sent";
  EXPECT_NE(Requests().find(" 1:234/5 +ECHO_A: sent\n"), std::string::npos);

  Crashmail("hub", "TOSS");
  const std::string hubLog = ReadAll(root_ / "hub" / "crashmail.log");
  EXPECT_NE(hubLog.find("/ pw, 4d"), std::string::npos) << "the packet password was checked\n" << hubLog;
  EXPECT_NE(hubLog.find("Attached to ECHO_A"), std::string::npos) << hubLog;
  Poll("1:234/5", "1:234/5@fidonet");  // the answer back
  Crashmail("node", "TOSS");   // into the sysop's netmail directory, where the reply reader finds it

  const std::string out = Requests();
  for (const char* line : {" 1:234/5 +ECHO_A: linked\n", " 1:234/5 +ECHO_B: linked\n"}) {
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  }
}

// The sysop's CrashMail keeps netmail in a JAM base (CrashMail 1.7 would not
// export a request from it reliably): the request goes as a packet, the
// answer is tossed into the base, and the browser reads it from there.
TEST_F(OutboundAreaFixTest, WithNetmailInAJamBaseTheRequestGoesAsAPacketAndTheAnswerIsReadFromTheBase) {
  WriteConfig({1, 234, 56, 0}, {1, 234, 5, 0}, "PaSsWoRd", "PKTPW");
  const fs::path prefs = root_ / "node" / "crashmail.prefs";
  std::string text = ReadAll(prefs);
  const std::string msgArea = "1:234/56.0 MSG \"" + Dir("node") + "/netmail\"";
  ASSERT_NE(text.find(msgArea), std::string::npos) << text;
  const fs::path base = root_ / "node" / "netmail" / "netmail";
  text.replace(text.find(msgArea), msgArea.size(), "1:234/56.0 JAM \"" + base.string() + "\"");
  std::ofstream(prefs, std::ios::trunc) << text;
  std::ofstream(root_ / "node" / "ZORBLIN.INI", std::ios::app) << "[netmail]\nformat = jam\npath = " << base.string()
                                                               << "\n";

  const std::string screen = SendFromBrowser();
  EXPECT_NE(screen.find("AreaFix request for 1:234/5: 2 lines in the outbound,"), std::string::npos) << screen;
  EXPECT_FALSE(fs::exists(base.string() + ".jhr")) << "nothing went into the base";
  BackgroundProgram hub({binkd_->string(), "-s", (root_ / "hub" / "binkd.conf").string()}, root_ / "hub" / "run.log");
  ASSERT_TRUE(hub.Started());
  ASSERT_TRUE(WaitForPort(hubPort_));
  Poll("1:234/5", "1:234/5@fidonet");
  Crashmail("hub", "TOSS");
  Poll("1:234/5", "1:234/5@fidonet");  // the answer back
  Crashmail("node", "TOSS");   // into the sysop's JAM base
  ASSERT_TRUE(fs::exists(base.string() + ".jhr")) << ReadAll(root_ / "node" / "crashmail.log");

  const std::string out = Requests();
  for (const char* line : {" 1:234/5 +ECHO_A: linked\n", " 1:234/5 +ECHO_B: linked\n"}) {
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  }
  EXPECT_NE(ReadAll(root_ / "node" / "ZORBLIN.JNL").find("text=" + base.string()), std::string::npos)
      << "the journal's read mark names the base";

  // The list: ECHO_A linked at the hub, not yet carried here, in green.
  SessionOptions options;
  options.program = ZORBLIN_BROWSER;
  options.workingDirectory = root_ / "node";
  VtermSession s(options);
  ASSERT_TRUE(s.WaitForRowText(3, "Available Echos")) << s.Dump();
  int row = 0;
  ASSERT_TRUE(s.WaitUntil(
      [&] {
        for (int r = 4; r <= 20 && row == 0; ++r) {
          if (s.RowText(r).find("ECHO_A") != std::string::npos) row = r;
        }
        return row != 0;
      },
      5s))
      << s.Dump();
  EXPECT_TRUE(s.WaitUntil([&] { return s.Cell(row, 6).foreground == 2; }, 5s)) << "green\n" << s.Dump();
  s.Key(VTERM_KEY_ESCAPE);
  EXPECT_TRUE(s.WaitForExit(10s));
}

// A run of ours killed while it held the hub's busy flag: binkd leaves the
// hub alone while the flag lies there; the next start of the browser finds
// the run gone, removes the flag and says so, and binkd calls the hub again.
TEST_F(OutboundAreaFixTest, AFlagLeftByAKilledRunIsClearedAtTheNextStartAndBinkdCallsTheHubAgain) {
  WriteConfig({1, 234, 56, 0}, {1, 234, 5, 0}, "PaSsWoRd", "PKTPW");
  SendFromBrowser();
  const fs::path outbound = root_ / "node" / "outbound";
  const fs::path packet = outbound / "00ea0005.cut";
  const fs::path flag = outbound / "00ea0005.bsy";
  ASSERT_TRUE(fs::exists(packet));

  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t run = ::fork();
  if (run == 0) {
    platform::MapEnvironment environment;
    const platform::FileSystem files(root_ / "node", environment);
    platform::FakeClock clock;
    std::string problem;
    const auto held = BusyFlag::Take(files, outbound / "00ea0005", clock, 0, problem);
    [[maybe_unused]] const auto written = ::write(ready[1], held ? "y" : "n", 1);
    ::pause();
    ::_exit(0);
  }
  ::close(ready[1]);
  char taken = 0;
  ASSERT_EQ(::read(ready[0], &taken, 1), 1);
  ::close(ready[0]);
  ::kill(run, SIGKILL);
  int status = 0;
  ::waitpid(run, &status, 0);
  ASSERT_EQ(taken, 'y');
  ASSERT_TRUE(fs::exists(flag));

  BackgroundProgram hub({binkd_->string(), "-s", (root_ / "hub" / "binkd.conf").string()}, root_ / "hub" / "run.log");
  ASSERT_TRUE(hub.Started());
  ASSERT_TRUE(WaitForPort(hubPort_));
  const std::string before = ReadAll(root_ / "node" / "binkd.log");
  Run({binkd_->string(), "-p", "-P", "1:234/5", Dir("node") + "/binkd.conf"}, root_ / "node");
  const std::string busyLog = ReadAll(root_ / "node" / "binkd.log").substr(before.size());
  EXPECT_EQ(busyLog.find("done (to 1:234/5@fidonet"), std::string::npos) << "no call while flagged\n" << busyLog;
  EXPECT_TRUE(fs::exists(packet));
  EXPECT_TRUE(fs::exists(flag)) << "binkd keeps a flag that is not its own";

  const CapturedRun start = Run({ZORBLIN_BROWSER, "--requests"}, root_ / "node");
  EXPECT_TRUE(start.status.exited && start.status.code == 0) << start.standardError;
  EXPECT_NE(start.standardError.find("zorblin: The busy flag 00ea0005.bsy that a run of Zorblin held when it was "
                                     "stopped was removed from the outbound "),
            std::string::npos)
      << start.standardError;
  EXPECT_FALSE(fs::exists(flag));

  const std::string log = Poll("1:234/5", "1:234/5@fidonet");
  EXPECT_NE(log.find("sent: " + packet.string()), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(packet));
}

TEST_F(OutboundAreaFixTest, AZone21PacketLiesWhereBinkdsDomainLineSaysAndIsSent) {
  WriteConfig({21, 1, 999, 0}, {21, 1, 100, 0}, "SECRET21", "PKT21");
  const std::string screen = SendFromBrowser();
  EXPECT_NE(screen.find("AreaFix request for 21:1/100: 2 lines in the outbound,"), std::string::npos) << screen;
  const fs::path packet = root_ / "node" / "fsxnet" / "00010064.cut";
  ASSERT_TRUE(fs::exists(packet));

  BackgroundProgram hub({binkd_->string(), "-s", (root_ / "hub" / "binkd.conf").string()}, root_ / "hub" / "run.log");
  ASSERT_TRUE(hub.Started());
  ASSERT_TRUE(WaitForPort(hubPort_));
  const std::string log = Poll("21:1/100", "21:1/100@fsxnet");
  EXPECT_NE(log.find("sent: " + packet.string()), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(packet));

  Crashmail("hub", "TOSS");
  const std::string hubLog = ReadAll(root_ / "hub" / "crashmail.log");
  EXPECT_NE(hubLog.find("from 21:1/999.0"), std::string::npos) << hubLog;
  EXPECT_NE(hubLog.find("/ pw, 4d"), std::string::npos) << hubLog;
  EXPECT_NE(hubLog.find("Attached to ECHO_A"), std::string::npos) << hubLog;
}

}  // namespace
}  // namespace zorblin::e2e
