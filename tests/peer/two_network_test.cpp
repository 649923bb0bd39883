// Two networks on loopback with real FidoNet software only: a FidoNet hub
// (1:234/5) and an fsxNet hub (21:1/100), each with CrashMail as tosser and
// AreaFix and binkd as mailer, and the sysop's node with an address in each
// (1:234/56 and 21:1/999): its CrashMail has both AKAs, each with its
// domain, and routes each zone to its hub; its binkd has a domain line for
// each network. The browser writes a request to each hub, each goes out
// from the address its hub knows, each hub links only what it carries and
// answers, and `zorblin --requests` names both networks' outcomes.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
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

// Generous bounds: the suite runs on a busy machine.
constexpr auto kScreenBound = 20s;
constexpr auto kProgramBound = 60s;

class TwoNetworkTest : public PeerNodesTest {
 protected:
  void SetUp() override {
    if (!MakeNodes("zorblin-two-networks", {"fido", "fsx", "node"},
                   {"netmail", "inbound", "outbound", "temp", "packets", "bad", "tempin", "echo_a", "echo_b",
                    "fsx_gen", "fsx_bbs", "local"})) {
      GTEST_SKIP() << "crashmail and binkd (Debian packages) are needed: skipped";
    }
    runBound_ = kProgramBound;
    fidoPort_ = FreeLoopbackPort();
    fsxPort_ = FreeLoopbackPort();
    ASSERT_GT(fidoPort_, 0);
    ASSERT_GT(fsxPort_, 0);
    ASSERT_NE(fidoPort_, fsxPort_);
    WriteHubs();
    WriteNode();
  }
  std::string Area(const char* node, const char* tag, const char* aka) const {
    std::string directory(tag);
    for (char& c : directory) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "AREA \"" + std::string(tag) + "\" " + aka + " MSG \"" + Dir(node) + "/" + directory + "\"\nGROUP A\n";
  }

  // Each hub carries two echos of its own network.
  void WriteHubs() {
    std::ofstream(root_ / "fido" / "crashmail.prefs")
        << CommonPrefs("fido", "Fido Hub") << "AREAFIXNAME \"AreaFix\"\nAKA 1:234/5.0\nDOMAIN \"fidonet\"\nNODE 1:234/56.0 \"\" \"\"\n"
        << "AREAFIXINFO \"FIDOPASS\" \"A\" \"\" \"\"\nREMOTESYSOP \"Sysop\"\n"
        << "ROUTE \"1:234/56.0\" \"1:234/56.0\" 1:234/5.0\n"
        << "NETMAIL \"NETMAIL\" 1:234/5.0 MSG \"" << Dir("fido") << "/netmail\"\n"
        << "AREA \"BAD\" 1:234/5.0 MSG \"" << Dir("fido") << "/bad\"\n"
        << Area("fido", "ECHO_A", "1:234/5.0") << Area("fido", "ECHO_B", "1:234/5.0");
    std::ofstream(root_ / "fsx" / "crashmail.prefs")
        << CommonPrefs("fsx", "Fsx Hub") << "AREAFIXNAME \"AreaFix\"\nAKA 21:1/100.0\nDOMAIN \"fsxnet\"\nNODE 21:1/999.0 \"\" \"\"\n"
        << "AREAFIXINFO \"FSXPASS\" \"A\" \"\" \"\"\nREMOTESYSOP \"Sysop\"\n"
        << "ROUTE \"21:1/999.0\" \"21:1/999.0\" 21:1/100.0\n"
        << "NETMAIL \"NETMAIL\" 21:1/100.0 MSG \"" << Dir("fsx") << "/netmail\"\n"
        << "AREA \"BAD\" 21:1/100.0 MSG \"" << Dir("fsx") << "/bad\"\n"
        << Area("fsx", "FSX_GEN", "21:1/100.0") << Area("fsx", "FSX_BBS", "21:1/100.0");
    // A hub of one network: its outbound is of its own zone.
    WriteBinkd("fido", "domain fidonet " + Dir("fido") + "/outbound 1\n", "1:234/5@fidonet", fidoPort_,
               "node 1:234/56@fidonet -\n");
    WriteBinkd("fsx", "domain fsxnet " + Dir("fsx") + "/outbound 21\n", "21:1/100@fsxnet", fsxPort_,
               "node 21:1/999@fsxnet -\n");
  }

  // The sysop's CrashMail writes zone 21's mail, of its second domain, into
  // <node>/fsxnet.015; binkd's fsxnet domain, whose default zone is not 21,
  // looks for it there.
  void WriteNode() {
    std::ofstream(root_ / "node" / "crashmail.prefs")
        << CommonPrefs("node", "Sysop") << "AREAFIXNAME \"AreaFix\"\nAKA 1:234/56.0\nDOMAIN \"fidonet\"\nAKA 21:1/999.0\nDOMAIN \"fsxnet\"\n"
        << "NODE 1:234/5.0 \"\" \"\"\nNODE 21:1/100.0 \"\" \"\"\n"
        << "ROUTE \"21:*/*.*\" \"21:1/100.0\" 21:1/999.0\nROUTE \"*:*/*.*\" \"1:234/5.0\" 1:234/56.0\n"
        << "NETMAIL \"NETMAIL\" 1:234/56.0 MSG \"" << Dir("node") << "/netmail\"\n"
        << "AREA \"BAD\" 1:234/56.0 MSG \"" << Dir("node") << "/bad\"\n"
        << "AREA \"LOCAL\" 1:234/56.0 MSG \"" << Dir("node") << "/local\"\n";
    WriteBinkd("node",
               "domain fidonet " + Dir("node") + "/outbound 1\ndomain fsxnet " + Dir("node") + "/fsxnet 1\n",
               "1:234/56@fidonet 21:1/999@fsxnet", FreeLoopbackPort(),
               "node 1:234/5@fidonet 127.0.0.1:" + std::to_string(fidoPort_) + " -\nnode 21:1/100@fsxnet 127.0.0.1:" +
                   std::to_string(fsxPort_) + " -\n");
    // The sysop's lists and configuration beside the node's netmail.
    std::ofstream(root_ / "node" / "FIDONET.NA") << "ECHO_A Echo A\r\nECHO_B Echo B\r\n";
    std::ofstream(root_ / "node" / "FSXNET.NA") << "FSX_GEN              General Chat\nFSX_BBS              BBS talk\n";
    testing::HubConfig hubs = testing::FidoAndFsxHubs("FIDOPASS", "FSXPASS");
    hubs.sysop = "Sysop";
    ConfigRecord config = hubs.Record();
    config.fidonetNaPath = ".\\";
    platform::MapEnvironment environment;
    WriteConfig(platform::FileSystem(root_ / "node", environment), config);
  }

  // One pid file per node; `listen` keeps the server on loopback.
  void WriteBinkd(const char* node, const std::string& domains, const std::string& addresses, int port,
                  const std::string& nodes) {
    const std::string d = Dir(node);
    std::ofstream(root_ / node / "binkd.conf")
        << domains << "address " << addresses << "\nsysname " << node
        << "\nsysop sysop\nlocation loopback\nnodeinfo 115200,TCP,BINKP\niport " << port << "\noport " << port
        << "\nlisten 127.0.0.1\ninbound " << d << "/inbound\ntemp-inbound " << d << "/tempin\npid-file " << d
        << "/binkd.pid\nlog " << d << "/binkd.log\nloglevel 4\nconlog 0\n"
        << nodes;
  }

  SessionOptions Browser() const {
    SessionOptions options;
    options.program = ZORBLIN_BROWSER;
    options.workingDirectory = root_ / "node";
    options.environment = {{"ZORBLIN_AREAS", Dir("node") + "/crashmail.prefs"}};
    return options;
  }

  // In the tagged window: the typed lines, then out of the window and the
  // list through the questions; each network has one hub, so no hub is
  // asked for. Each step waits for what it leads to.
  static void SendTyped(VtermSession& s, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      s.Key(VTERM_KEY_INS);
      ASSERT_TRUE(s.WaitForText("Add an echo tag", kScreenBound)) << s.Dump();
      s.Type(line);
      s.Key(VTERM_KEY_ENTER);
      // The window shows a linking line by its tag alone.
      ASSERT_TRUE(s.WaitForText(line.front() == '+' ? line.substr(1) : line, kScreenBound)) << s.Dump();
      ASSERT_TRUE(s.WaitUntil([&] { return s.ScreenText().find("Add an echo tag") == std::string::npos; },
                              kScreenBound))
          << s.Dump();
    }
    SendTagged(s);
  }
  static void SendTagged(VtermSession& s) {
    s.Key(VTERM_KEY_ESCAPE);  // closes the tagged window
    ASSERT_TRUE(s.WaitUntil([&] { return s.ScreenText().find("Tagged Echos") == std::string::npos; },
                            kScreenBound))
        << s.Dump();
    s.Key(VTERM_KEY_ESCAPE);  // leaves the list
    ASSERT_TRUE(s.WaitForText("Quitting Zorblin!", kScreenBound)) << s.Dump();
    s.Key(VTERM_KEY_ESCAPE);  // the review
    ASSERT_TRUE(s.WaitForText("AreaFix these echos", kScreenBound)) << s.Dump();
    s.Character('y');
    ASSERT_TRUE(s.WaitForExit(kProgramBound)) << s.Dump();
    ASSERT_EQ(s.Exit()->code, 5) << s.Dump();
  }

  // The hubs' servers, the calls both ways, the tosses between.
  void CarryAndAnswer() {
    Crashmail("node", "SCAN");
    BackgroundProgram fido({binkd_->string(), "-s", Dir("fido") + "/binkd.conf"}, root_ / "fido" / "run.log");
    BackgroundProgram fsx({binkd_->string(), "-s", Dir("fsx") + "/binkd.conf"}, root_ / "fsx" / "run.log");
    ASSERT_TRUE(fido.Started() && fsx.Started());
    ASSERT_TRUE(WaitForPort(fidoPort_)) << ReadAll(root_ / "fido" / "run.log");
    ASSERT_TRUE(WaitForPort(fsxPort_)) << ReadAll(root_ / "fsx" / "run.log");
    Poll("1:234/5@fidonet", "1:234/5@fidonet");
    Poll("21:1/100@fsxnet", "21:1/100@fsxnet");
    Crashmail("fido", "TOSS");
    Crashmail("fsx", "TOSS");
    Poll("1:234/5@fidonet", "1:234/5@fidonet");
    Poll("21:1/100@fsxnet", "21:1/100@fsxnet");
    Crashmail("node", "TOSS");
  }

  std::string Requests() {
    const CapturedRun requests =
        Run({ZORBLIN_BROWSER, "--requests"}, root_ / "node", {{"ZORBLIN_AREAS", Dir("node") + "/crashmail.prefs"}});
    EXPECT_TRUE(requests.status.exited && requests.status.code == 0) << requests.standardError;
    return requests.standardOutput;
  }

  int fidoPort_ = 0;
  int fsxPort_ = 0;
};

// One browser run a network: FidoNet's echo tagged in FidoNet's list; then
// fsxNet's echo tagged in fsxNet's list (ALT-N) with a FidoNet echo typed
// beside it, which the fsxNet hub does not carry.
TEST_F(TwoNetworkTest, EachHubLinksItsOwnEchosForTheAddressItKnowsAndAnswers) {
  {
    VtermSession s(Browser());
    ASSERT_TRUE(s.WaitForRowText(3, "Echos of fidonet", kScreenBound)) << s.Dump();
    s.Key(VTERM_KEY_HOME);
    s.Character(' ');  // ECHO_A
    s.Character('?');
    ASSERT_TRUE(s.WaitForText("Tagged Echos", kScreenBound)) << s.Dump();
    ASSERT_TRUE(s.WaitForText("ECHO_A", kScreenBound)) << s.Dump();
    SendTagged(s);
  }
  {
    VtermSession s(Browser());
    ASSERT_TRUE(s.WaitForRowText(3, "Echos of fidonet", kScreenBound)) << s.Dump();
    s.Character('n', VTERM_MOD_ALT);
    ASSERT_TRUE(s.WaitForRowText(3, "Echos of fsxnet", kScreenBound)) << s.Dump();
    s.Key(VTERM_KEY_HOME);
    s.Character(' ');  // FSX_GEN
    s.Character('?');
    ASSERT_TRUE(s.WaitForText("Tagged Echos", kScreenBound)) << s.Dump();
    ASSERT_TRUE(s.WaitForText("FSX_GEN", kScreenBound)) << s.Dump();
    SendTyped(s, {"+ECHO_B"});
  }
  // Each request went from the address its hub knows us by.
  const std::string journal = ReadAll(root_ / "node" / "ZORBLIN.JNL");
  ASSERT_NE(journal.find("text=+FSX_GEN"), std::string::npos) << journal;
  EXPECT_NE(journal.find(" hub=1:234/5 from=1:234/56 "), std::string::npos) << journal;
  EXPECT_NE(journal.find(" hub=21:1/100 from=21:1/999 "), std::string::npos) << journal;

  CarryAndAnswer();
  // CrashMail put zone 21's request under its second domain, where binkd's
  // fsxnet domain found it and sent it to the fsxNet hub alone.
  const std::string log = ReadAll(root_ / "node" / "binkd.log");
  EXPECT_NE(log.find("sent: " + Dir("node") + "/fsxnet.015/00010064.cut ("), std::string::npos) << log;
  EXPECT_NE(log.find("sent: " + Dir("node") + "/outbound/00ea0005.cut ("), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(root_ / "node" / "fsxnet.015" / "00010064.cut"));

  const std::string out = Requests();
  for (const char* line : {" 1:234/5@fidonet +ECHO_A: linked\n", " 21:1/100@fsxnet +FSX_GEN: linked\n",
                           " 21:1/100@fsxnet +ECHO_B: unknown at hub: "}) {
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out << ReadAll(root_ / "node" / "ZORBLIN.JNL");
  }
  // Each hub's AreaFix linked only its own echo, to the address of its
  // network.
  const std::string fido = ReadAll(root_ / "fido" / "crashmail.prefs");
  const std::string fsx = ReadAll(root_ / "fsx" / "crashmail.prefs");
  EXPECT_NE(fido.find("EXPORT 1:234/56.0"), std::string::npos) << fido;
  EXPECT_NE(fsx.find("EXPORT 21:1/999.0"), std::string::npos) << fsx;
  EXPECT_EQ(fsx.find("1:234/56"), std::string::npos) << fsx;
}

// The browser with a list per network: FidoNet's echo and two of fsxNet's
// tagged, ALT-N between the lists; leaving sends one request per network,
// each hub links only its own echos and answers, and `zorblin --requests`
// names both networks' outcomes.
TEST_F(TwoNetworkTest, EchosTaggedInBothListsWithAltNAreLinkedEachByItsOwnHub) {
  {
    VtermSession s(Browser());
    ASSERT_TRUE(s.WaitForRowText(3, "Echos of fidonet", kScreenBound)) << s.Dump();
    ASSERT_TRUE(s.WaitForText("ESC - EXIT!", kScreenBound)) << s.Dump();
    s.Key(VTERM_KEY_HOME);
    s.Character(' ');  // ECHO_A
    s.Character('n', VTERM_MOD_ALT);
    ASSERT_TRUE(s.WaitForRowText(3, "Echos of fsxnet", kScreenBound)) << s.Dump();
    ASSERT_TRUE(s.WaitForText("FSX_GEN", kScreenBound)) << s.Dump();
    s.Key(VTERM_KEY_HOME);
    s.Character(' ');  // FSX_GEN
    s.Key(VTERM_KEY_DOWN);
    s.Character(' ');  // FSX_BBS
    s.Character('n', VTERM_MOD_ALT);
    ASSERT_TRUE(s.WaitForRowText(3, "Echos of fidonet", kScreenBound)) << s.Dump();
    // Each network's tags in turn, its name on the tagged window's frame.
    s.Key(VTERM_KEY_ESCAPE);
    ASSERT_TRUE(s.WaitForRowText(21, "fidonet", kScreenBound)) << s.Dump();
    EXPECT_NE(s.ScreenText().find("ECHO_A"), std::string::npos) << s.Dump();
    s.Key(VTERM_KEY_ESCAPE);
    ASSERT_TRUE(s.WaitForRowText(21, "fsxnet", kScreenBound)) << s.Dump();
    EXPECT_NE(s.ScreenText().find("FSX_BBS"), std::string::npos) << s.Dump();
    s.Key(VTERM_KEY_ESCAPE);
    ASSERT_TRUE(s.WaitForText("AreaFix these echos", kScreenBound)) << s.Dump();
    s.Character('y');  // one hub a network: no menu
    ASSERT_TRUE(s.WaitForExit(kProgramBound)) << s.Dump();
    ASSERT_EQ(s.Exit()->code, 5) << s.Dump();
  }
  const std::string journal = ReadAll(root_ / "node" / "ZORBLIN.JNL");
  EXPECT_NE(journal.find(" hub=1:234/5 from=1:234/56 "), std::string::npos) << journal;
  EXPECT_NE(journal.find(" hub=21:1/100 from=21:1/999 "), std::string::npos) << journal;

  CarryAndAnswer();
  const std::string out = Requests();
  for (const char* line : {" 1:234/5@fidonet +ECHO_A: linked\n", " 21:1/100@fsxnet +FSX_GEN: linked\n",
                           " 21:1/100@fsxnet +FSX_BBS: linked\n"}) {
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out << journal;
  }
  EXPECT_EQ(out.find("1:234/5@fidonet +FSX"), std::string::npos) << out;
  EXPECT_EQ(out.find("21:1/100@fsxnet +ECHO"), std::string::npos) << out;
  // Each hub's AreaFix linked its own echos, to the address of its network,
  // and nothing of the other network.
  const std::string fido = ReadAll(root_ / "fido" / "crashmail.prefs");
  const std::string fsx = ReadAll(root_ / "fsx" / "crashmail.prefs");
  EXPECT_NE(fido.find("echo_a\"\nEXPORT 1:234/56.0\n"), std::string::npos) << fido;
  EXPECT_EQ(fido.find("21:1/999"), std::string::npos) << fido;
  EXPECT_NE(fsx.find("fsx_gen\"\nEXPORT 21:1/999.0\n"), std::string::npos) << fsx;
  EXPECT_NE(fsx.find("fsx_bbs\"\nEXPORT 21:1/999.0\n"), std::string::npos) << fsx;
  EXPECT_EQ(fsx.find("1:234/56"), std::string::npos) << fsx;
}

}  // namespace
}  // namespace zorblin::e2e
