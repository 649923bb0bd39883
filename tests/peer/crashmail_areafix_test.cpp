#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "browser/areafix_flow.h"
#include "browser/echo_list.h"
#include "browser/fidonet_na_loading.h"
#include "browser/network_panes.h"
#include "index/areas/crashmail_prefs.h"
#include "tests/browser/browser_fixture.h"
#include "tests/peer/peer_harness.h"
#include "tests/peer/peer_nodes.h"

namespace zorblin {
namespace {

namespace fs = std::filesystem;
using e2e::ReadAll;

// The lines of one area of a prefs file: from its AREA line to the next.
std::string AreaBlock(const std::string& prefs, const std::string& tag) {
  const std::size_t start = prefs.find("AREA \"" + tag + "\"");
  if (start == std::string::npos) return {};
  const std::size_t end = prefs.find("\nAREA ", start + 1);
  return prefs.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The hub 1:234/5 runs CrashMail; our system 1:234/56 is linked to ECHO_A
// and ECHO_B there and may also have ECHO_C. In the browser the sysop tags
// ECHO_A with "-", ECHO_C with Space, types %query into the tagged window
// and sends the request to the hub's netmail area; the hub's AreaFix must
// act on all three lines.
class CrashmailAreaFixTest : public e2e::PeerNodesTest {
 protected:
  void SetUp() override {
    if (!MakeNodes("zorblin-crashmail-areafix", {"hub"},
                   {"netmail", "inbound", "outbound", "temp", "packets", "bad", "echo_a", "echo_b", "echo_c"},
                   Needs::Crashmail)) {
      GTEST_SKIP() << "crashmail is not installed (Debian package crashmail): peer test skipped";
    }
    hub_ = root_ / "hub";
    const std::string h = hub_.string();
    std::ofstream(hub_ / "crashmail.prefs") << CommonPrefs("hub", "Hub Sysop") <<
        "AREAFIXNAME \"AreaFix\"\n"
        "AKA 1:234/5.0\n"
        "NODE 1:234/56.0 \"\" \"\"\n"
        "AREAFIXINFO \"PaSsWoRd\" \"A\" \"\" \"\"\n"
        "REMOTESYSOP \"Sysop\"\n"
        "ROUTE \"1:234/56.0\" \"1:234/56.0\" 1:234/5.0\n"
        "NETMAIL \"NETMAIL\" 1:234/5.0 MSG \"" << h << "/netmail\"\n"
        "AREA \"BAD\" 1:234/5.0 MSG \"" << h << "/bad\"\n"
        "AREA \"ECHO_A\" 1:234/5.0 MSG \"" << h << "/echo_a\"\nEXPORT 1:234/56.0\nGROUP A\n"
        "AREA \"ECHO_B\" 1:234/5.0 MSG \"" << h << "/echo_b\"\nEXPORT 1:234/56.0\nGROUP A\n"
        "AREA \"ECHO_C\" 1:234/5.0 MSG \"" << h << "/echo_c\"\nGROUP A\n";

    // Our side: the sysop's netmail directory is the hub's netmail area.
    f.t.test.environment.Set("ZORBLIN_DRIVE_C", h);
    auto& config = f.t.session.config;
    config.sysopName = "Sysop";
    config.netmailDir = "C:\\NETMAIL\\";
    config.ownAddress = {1, 234, 56, 0};
    config.hubs[0] = {{1, 234, 5, 0}, "AreaFix", "PaSsWoRd"};
    config.hubCount = 1;
    f.SetEchos({"ECHO_A ", "ECHO_B ", "ECHO_C "});
  }

  // Leaves the list with the tags typed before, confirms the request to the
  // first hub and gives what reached the hub's netmail area.
  std::string SendTheRequest() {
    using namespace platform::keys;
    f.Keys().Type(Escape);                        // leaves the list
    f.Keys().Type(Escape).Type("y").Type(Enter);  // review, confirm, the first hub
    RunEchoList(f.context);
    EXPECT_EQ(testing::BrowserFixture::ExitCodeOf([&] { QuitWithAreaFix(f.context); }), 5);
    std::string request;
    for (const auto& entry : fs::directory_iterator(hub_ / "netmail")) request += ReadAll(entry.path());
    return request;
  }

  fs::path hub_;
  testing::BrowserFixture f;
};

TEST_F(CrashmailAreaFixTest, TheHubUnlinksLinksAndAnswersAQueryFromOurRequest) {
  using namespace platform::keys;
  f.Keys().Type(Home).Type("-").Type(End).Type(" ");
  f.Keys().Type("?").Type(Insert).Type("%query").Type(Enter).Type(Escape);
  const std::string request = SendTheRequest();
  EXPECT_NE(request.find("-ECHO_A\r+ECHO_C\r%QUERY\r---\r"), std::string::npos) << request;

  // The hub's CrashMail scans its netmail area, where its AreaFix acts.
  ASSERT_NO_FATAL_FAILURE(Crashmail("hub", "SCAN"));
  const std::string log = ReadAll(hub_ / "crashmail.log");
  EXPECT_NE(log.find("AreaFix: Request from 1:234/56"), std::string::npos) << log;

  // The hub's configuration: ECHO_A no longer goes to us, ECHO_C now does,
  // ECHO_B is untouched.
  const std::string prefs = ReadAll(hub_ / "crashmail.prefs");
  EXPECT_EQ(AreaBlock(prefs, "ECHO_A").find("1:234/56"), std::string::npos) << prefs;
  EXPECT_NE(AreaBlock(prefs, "ECHO_B").find("EXPORT 1:234/56"), std::string::npos) << prefs;
  EXPECT_NE(AreaBlock(prefs, "ECHO_C").find("EXPORT 1:234/56"), std::string::npos) << prefs;
  const AreaRead hubAreas = ReadCrashmailPrefs(hub_ / "crashmail.prefs");
  EXPECT_TRUE(hubAreas.Ok()) << hubAreas.problem;
  EXPECT_EQ(hubAreas.tags.Size(), 3u) << "the rewritten prefs still read as three echo areas";

  // Its replies to us wait in the outbound as an unpacked netmail packet:
  // the AreaFix response line by line, and the %QUERY list of what we now
  // carry there.
  std::string replies;
  for (const auto& entry : fs::directory_iterator(hub_ / "outbound")) replies += ReadAll(entry.path());
  ASSERT_FALSE(replies.empty()) << log;
  EXPECT_NE(replies.find("-ECHO_A"), std::string::npos) << replies;
  EXPECT_NE(replies.find("Detached"), std::string::npos) << replies;
  EXPECT_NE(replies.find("ECHO_C"), std::string::npos) << replies;
  EXPECT_NE(replies.find("Attached"), std::string::npos) << replies;
  EXPECT_NE(replies.find("%QUERY"), std::string::npos) << replies;
  const std::size_t list = replies.find("list of all connected areas");
  ASSERT_NE(list, std::string::npos) << replies;
  const std::string linked = replies.substr(list);
  EXPECT_NE(linked.find(" ECHO_B "), std::string::npos) << linked;
  EXPECT_NE(linked.find(" ECHO_C "), std::string::npos) << linked;
  EXPECT_EQ(linked.find(" ECHO_A "), std::string::npos) << linked;
  EXPECT_NE(linked.find("2 linked areas."), std::string::npos) << linked;
}

// The hub's robot compares the password byte for byte: one with bytes
// beyond ASCII still opens the door, while the sysop's name, code page 437
// in the configuration, reaches the header in ASCII.
TEST_F(CrashmailAreaFixTest, APasswordBeyondAsciiReachesTheRobotAsItIs) {
  const std::string password = "Gr\x81n\xE1";  // code page 437 ü, ß
  std::string prefs = ReadAll(hub_ / "crashmail.prefs");
  prefs.replace(prefs.find("PaSsWoRd"), 8, password);
  std::ofstream(hub_ / "crashmail.prefs", std::ios::binary) << prefs;
  f.t.session.config.hubs[0].areaFixPassword = password;
  f.t.session.config.sysopName = "Jos\x82 Sysop";  // é
  using namespace platform::keys;
  f.Keys().Type(End).Type(" ");  // tags ECHO_C
  const std::string request = SendTheRequest();
  ASSERT_GT(request.size(), 190U);
  EXPECT_EQ(std::string(request.c_str()), "Jose Sysop");
  EXPECT_EQ(std::string(request.c_str() + 72), password);

  // The hub's CrashMail scans its netmail area, where its AreaFix acts.
  ASSERT_NO_FATAL_FAILURE(Crashmail("hub", "SCAN"));
  const std::string log = ReadAll(hub_ / "crashmail.log");
  EXPECT_NE(log.find("AreaFix: Request from 1:234/56"), std::string::npos) << log;
  EXPECT_NE(AreaBlock(ReadAll(hub_ / "crashmail.prefs"), "ECHO_C").find("EXPORT 1:234/56"), std::string::npos)
      << log;
}

// File echos tagged beside the echos: the FileFix request goes to the hub
// beside the AreaFix request. CrashMail's AreaFix acts on its own request
// alone; the netmail to FileFix stays in the hub's netmail area for a file
// robot, its name, password and lines as sent.
TEST_F(CrashmailAreaFixTest, AFileFixRequestBesideTheAreaFixRequestLeavesTheHubsAreaFixToItsOwn) {
  NetworkPane files;
  files.name = f.context.panes[0].name;
  files.kind = ListKind::FileEchos;
  files.echos.Append("NODELIST");
  files.tagged.Append("NODELIST");
  files.tagged.Append("%LIST");
  f.context.panes.SetFileEchos({files});
  f.Tag({"ECHO_C "});
  using namespace platform::keys;
  // Each list's review, yes, then the one network's hub menu.
  f.Keys().Type(Escape).Type(Escape).Type("y").Type(Enter);
  EXPECT_EQ(testing::BrowserFixture::ExitCodeOf([&] { QuitWithAreaFix(f.context); }), 5);
  std::string areaFix, fileFix;
  for (const auto& entry : fs::directory_iterator(hub_ / "netmail")) {
    const std::string message = ReadAll(entry.path());
    (message.substr(36, 8) == std::string("FileFix\0", 8) ? fileFix : areaFix) = message;
  }
  ASSERT_GT(fileFix.size(), 190U);
  EXPECT_EQ(std::string(fileFix.c_str() + 72), "PaSsWoRd") << "the AreaFix password where none other is set";
  EXPECT_NE(fileFix.find("\r+NODELIST\r%LIST\r---\r"), std::string::npos) << fileFix;
  EXPECT_NE(areaFix.find("\r+ECHO_C\r---\r"), std::string::npos) << areaFix;

  ASSERT_NO_FATAL_FAILURE(Crashmail("hub", "SCAN"));
  const std::string log = ReadAll(hub_ / "crashmail.log");
  const std::size_t request = log.find("AreaFix: Request from 1:234/56");
  ASSERT_NE(request, std::string::npos) << log;
  EXPECT_EQ(log.find("AreaFix: Request from 1:234/56", request + 1), std::string::npos) << "one request for AreaFix";
  EXPECT_NE(AreaBlock(ReadAll(hub_ / "crashmail.prefs"), "ECHO_C").find("EXPORT 1:234/56"), std::string::npos) << log;
  std::string replies;
  for (const auto& entry : fs::directory_iterator(hub_ / "outbound")) replies += ReadAll(entry.path());
  EXPECT_NE(replies.find("Attached"), std::string::npos) << replies;
  EXPECT_EQ(replies.find("NODELIST"), std::string::npos) << "the file echo is not the AreaFix robot's: " << replies;
  // The FileFix request waits in the hub's netmail area as it was written.
  bool waiting = false;
  for (const auto& entry : fs::directory_iterator(hub_ / "netmail")) {
    const std::string message = ReadAll(entry.path());
    waiting = waiting || (message.size() > 190 && message.substr(36, 8) == std::string("FileFix\0", 8) &&
                          message.find("\r+NODELIST\r%LIST\r---\r") != std::string::npos);
  }
  EXPECT_TRUE(waiting) << log;
}

// The Russian region's set-up: the R50 list in code page 866 is FidoNet's
// list by ZORBLIN.INI, no network of its own. The echo tagged in it reaches
// the hub's robot as its tag and is linked there.
TEST_F(CrashmailAreaFixTest, AnEchoOfTheR50ListAsFidonetsListIsLinkedAtTheHub) {
  fs::create_directories(hub_ / "ru_binkd");
  std::ofstream(hub_ / "crashmail.prefs", std::ios::app)
      << "AREA \"RU.BINKD\" 1:234/5.0 MSG \"" << hub_.string() << "/ru_binkd\"\nGROUP A\n";
  f.t.test.directory.Write("ZORBLIN.INI", "[network fidonet]\nlist = echo5020.lst\ncharset = cp866\n");
  f.t.test.directory.Write("ECHO5020.LST", "; R50\r\n"
                                           "2:5020/1,SU.FIDOTECH,\x92\xa5\xe5\xad\xa8\xaa\xa0,2:5020/1,,\r\n"
                                           "2:5020/2,RU.BINKD,\x81\xa8\xad\xaa\xa4,2:5020/2,,\r\n");
  LoadFidonetListOnScreen(f.context);
  ASSERT_EQ(f.context.Shown().echos.Count(), 2);
  using namespace platform::keys;
  f.Keys().Type(Home).Type(Down).Type(" ");
  const std::string request = SendTheRequest();
  EXPECT_NE(request.find("\r+RU.BINKD\r---\r"), std::string::npos) << request;

  ASSERT_NO_FATAL_FAILURE(Crashmail("hub", "SCAN"));
  const std::string log = ReadAll(hub_ / "crashmail.log");
  EXPECT_NE(log.find("AreaFix: Request from 1:234/56"), std::string::npos) << log;
  EXPECT_NE(AreaBlock(ReadAll(hub_ / "crashmail.prefs"), "RU.BINKD").find("EXPORT 1:234/56"), std::string::npos)
      << log;
}

}  // namespace
}  // namespace zorblin
