// The hub conversation from cron against real FidoNet software: the hub
// and the sysop's node on loopback, each with CrashMail (the hub's with its
// AreaFix) and binkd. `zorblin --query-hubs` writes the %QUERY, CrashMail
// and binkd carry it there and the answer back, and `zorblin --report`
// compares the hub's answer with the sysop's CrashMail configuration.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/config/config_record.h"
#include "platform/doubles/map_environment.h"
#include "platform/files/file_system.h"
#include "tests/e2e/support/vterm_session.h"
#include "tests/peer/peer_harness.h"
#include "tests/peer/peer_nodes.h"
#include "tests/support/hub_config.h"

namespace zorblin::e2e {
namespace {

namespace fs = std::filesystem;

// The sysop's CrashMail carries ECHO_A and ECHO_C with the hub; the hub has
// the sysop linked to ECHO_A and ECHO_B.
class HubDriftPeerTest : public PeerNodesTest {
 protected:
  void SetUp() override {
    if (!MakeNodes("zorblin-hub-drift", {"hub", "node"},
                   {"netmail", "inbound", "outbound", "temp", "packets", "bad", "tempin", "echo_a", "echo_b",
                    "echo_c"})) {
      GTEST_SKIP() << "crashmail and binkd (Debian packages) are needed: skipped";
    }
    hubPort_ = FreeLoopbackPort();
    ASSERT_GT(hubPort_, 0);
    const std::string h = Dir("hub");
    std::ofstream(root_ / "hub" / "crashmail.prefs")
        << CommonPrefs("hub", "Hub Sysop") << "AREAFIXNAME \"AreaFix\"\nAKA 1:234/5.0\nNODE 1:234/56.0 \"\" \"\"\n"
        << "AREAFIXINFO \"PaSsWoRd\" \"A\" \"\" \"\"\nREMOTESYSOP \"Sysop\"\n"
        << "ROUTE \"1:234/56.0\" \"1:234/56.0\" 1:234/5.0\n"
        << "NETMAIL \"NETMAIL\" 1:234/5.0 MSG \"" << h << "/netmail\"\nAREA \"BAD\" 1:234/5.0 MSG \"" << h << "/bad\"\n"
        << "AREA \"ECHO_A\" 1:234/5.0 MSG \"" << h << "/echo_a\"\nEXPORT 1:234/56.0\nGROUP A\n"
        << "AREA \"ECHO_B\" 1:234/5.0 MSG \"" << h << "/echo_b\"\nEXPORT 1:234/56.0\nGROUP A\n"
        << "AREA \"ECHO_C\" 1:234/5.0 MSG \"" << h << "/echo_c\"\nGROUP A\n";
    WriteNodePrefs({"ECHO_A", "ECHO_C"});
    WriteBinkd("hub", "1:234/5", "1:234/56", "-");
    WriteBinkd("node", "1:234/56", "1:234/5", "127.0.0.1:" + std::to_string(hubPort_));
    testing::HubConfig hubs;
    hubs.sysop = "Sysop";
    hubs.hubs = {{{1, 234, 5, 0}, "AreaFix", "PaSsWoRd"}};
    platform::MapEnvironment environment;
    WriteConfig(platform::FileSystem(root_ / "node", environment), hubs.Record());
  }

  // The sysop's CrashMail, carrying `echos` with the hub.
  void WriteNodePrefs(const std::vector<std::string>& echos) {
    const std::string n = Dir("node");
    std::ofstream prefs(root_ / "node" / "crashmail.prefs", std::ios::trunc);
    prefs << CommonPrefs("node", "Sysop") << "AKA 1:234/56.0\nNODE 1:234/5.0 \"\" \"\"\n"
          << "ROUTE \"*:*/*.*\" \"1:234/5.0\" 1:234/56.0\n"
          << "NETMAIL \"NETMAIL\" 1:234/56.0 MSG \"" << n << "/netmail\"\n"
          << "AREA \"BAD\" 1:234/56.0 MSG \"" << n << "/bad\"\n";
    for (const std::string& echo : echos) {
      std::string folder = echo;
      for (char& c : folder) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      prefs << "AREA \"" << echo << "\" 1:234/56.0 MSG \"" << n << "/" << folder << "\"\nEXPORT 1:234/5.0\n";
    }
  }

  void WriteBinkd(const std::string& node, const std::string& address, const std::string& other,
                  const std::string& remote) {
    const std::string d = Dir(node);
    std::ofstream(root_ / node / "binkd.conf")
        << "domain fidonet " << d << "/outbound 1\naddress " << address << "@fidonet\nsysname " << node
        << "\nsysop sysop\nlocation loopback\nnodeinfo 115200,TCP,BINKP\niport " << hubPort_ << "\noport "
        << hubPort_ << "\nlisten 127.0.0.1\ninbound " << d << "/inbound\ntemp-inbound " << d
        << "/tempin\npid-file " << d << "/binkd.pid\nlog " << d << "/binkd.log\nloglevel 4\nconlog 0\nnode "
        << other << "@fidonet " << remote << "\n";
  }

  CapturedRun Zorblin(const std::vector<std::string>& arguments) const {
    std::vector<std::string> command{ZORBLIN_BROWSER};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return Run(command, root_ / "node", {{"ZORBLIN_AREAS", Dir("node") + "/crashmail.prefs"}});
  }

  int hubPort_ = 0;
};

TEST_F(HubDriftPeerTest, TheReportNamesWhatDriftedAfterARealQueryAndNothingOnceTheSysopFixedIt) {
  const CapturedRun query = Zorblin({"--query-hubs"});
  ASSERT_TRUE(query.status.exited) << query.standardError;
  EXPECT_EQ(query.status.code, 0) << query.standardError;
  EXPECT_EQ(query.standardOutput, "1:234/5 %QUERY written to " + Dir("node") + "/netmail/2.msg\n");

  Crashmail("node", "SCAN");
  BackgroundProgram hub({binkd_->string(), "-s", Dir("hub") + "/binkd.conf"}, root_ / "hub" / "run.log");
  ASSERT_TRUE(hub.Started());
  ASSERT_TRUE(WaitForPort(hubPort_));
  Poll("1:234/5", "1:234/5@fidonet");  // the query to the hub
  Crashmail("hub", "TOSS");            // its AreaFix answers
  Poll("1:234/5", "1:234/5@fidonet");  // the answer back
  Crashmail("node", "TOSS");

  const CapturedRun drifted = Zorblin({"--report", "--mail"});
  ASSERT_TRUE(drifted.status.exited) << drifted.standardError;
  EXPECT_EQ(drifted.status.code, 1) << drifted.standardError << ReadAll(root_ / "node" / "ZORBLIN.JNL");
  EXPECT_EQ(drifted.standardOutput,
            "1:234/5 linked at the hub, not in the tosser: ECHO_B\n"
            "1:234/5 in the tosser with this hub, not linked at the hub: ECHO_C\n")
      << ReadAll(root_ / "node" / "ZORBLIN.JNL");
  EXPECT_EQ(drifted.standardError, "");

  // The mailed report lies in the sysop's netmail, and the sysop's
  // CrashMail leaves it there: it is for us, and nothing goes to the hub.
  std::string report;
  for (const auto& entry : fs::directory_iterator(root_ / "node" / "netmail")) {
    const std::string bytes = ReadAll(entry.path());
    if (bytes.find("Hub drift report") != std::string::npos) report = entry.path().string();
  }
  ASSERT_FALSE(report.empty());
  const std::string before = ReadAll(report);
  const std::string logBefore = ReadAll(root_ / "node" / "crashmail.log");
  Crashmail("node", "SCAN");
  EXPECT_EQ(ReadAll(report), before) << ReadAll(root_ / "node" / "crashmail.log").substr(logBefore.size());
  EXPECT_EQ(ReadAll(root_ / "node" / "crashmail.log").substr(logBefore.size()).find("Exporting message"),
            std::string::npos);
  EXPECT_TRUE(fs::is_empty(root_ / "node" / "outbound")) << "nothing waits for the hub";

  // The sysop carries ECHO_B and drops ECHO_C: all agrees, nothing printed.
  WriteNodePrefs({"ECHO_A", "ECHO_B"});
  const CapturedRun agreed = Zorblin({"--report"});
  ASSERT_TRUE(agreed.status.exited) << agreed.standardError;
  EXPECT_EQ(agreed.status.code, 0) << agreed.standardOutput << agreed.standardError;
  EXPECT_EQ(agreed.standardOutput, "");
  EXPECT_EQ(agreed.standardError, "");
}

}  // namespace
}  // namespace zorblin::e2e
