// Two networks end to end: `zorblin` on the demo FIDONET.NA with an fsxNet
// hub and fsxNet's list beside it, in a pseudo-terminal under libvterm. The
// keys a sysop uses: ALT-N between the lists, Space to tag, ESC to leave.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/config/config_record.h"
#include "platform/doubles/map_environment.h"
#include "platform/files/file_system.h"
#include "tests/browser_e2e/browser_e2e_support.h"
#include "tests/e2e/support/vterm_session.h"
#include "tests/support/hub_config.h"

namespace zorblin::e2e {
namespace {

// The demo data with a FidoNet hub (1:234/5), an fsxNet hub (21:1/100) that
// knows us as 21:1/105 (ZORBLIN.INI), and fsxNet's list.
class TwoNetworks : public DemoScratchDirectory {
 public:
  TwoNetworks() : DemoScratchDirectory("zorblin-networks-e2e-XXXXXX", {"FIDONET.NA"}) {
    std::filesystem::create_directory(Path() / "netmail");
    platform::MapEnvironment environment;
    WriteConfig(platform::FileSystem(Path(), environment), testing::FidoAndFsxHubs("DEMOPASS", "FSXPASS").Record());
    std::ofstream(Path() / "ZORBLIN.INI") << "[hub 2]\naka = 21:1/105\n";
    std::ofstream(Path() / "fsxnet.na") << "FSX_GEN              General Chat + More..\n"
                                           "FSX_BOT              Automated roBOT Posts\n";
  }
};

class NetworksEndToEnd : public ::testing::Test {
 protected:
  SessionOptions Options() const {
    SessionOptions options;
    options.program = ZORBLIN_BROWSER;
    options.workingDirectory = demo.Path();
    return options;
  }
  TwoNetworks demo;
};

TEST_F(NetworksEndToEnd, AltNTagsInEachNetworkAndLeavingWritesOneRequestPerNetwork) {
  VtermSession s(Options());
  ASSERT_TRUE(s.WaitForText("Echos of fidonet")) << s.Dump();
  ASSERT_TRUE(s.WaitForText("ESC - EXIT!")) << s.Dump();
  s.Settle();
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_HOME); });
  PressAndSettle(s, [&] { s.Character(' '); });  // AC/DC_FANS of FidoNet
  PressAndSettle(s, [&] { s.Character('n', VTERM_MOD_ALT); });
  ASSERT_TRUE(s.WaitForRowText(3, "Echos of fsxnet")) << s.Dump();
  ASSERT_TRUE(s.WaitForRowText(4, "FSX_GEN")) << s.Dump();
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_HOME); });
  PressAndSettle(s, [&] { s.Character(' '); });  // FSX_GEN
  PressAndSettle(s, [&] { s.Character('n', VTERM_MOD_ALT); });
  ASSERT_TRUE(s.WaitForRowText(3, "Echos of fidonet")) << s.Dump();

  // Each network's tags in turn, its name on the frame.
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_ESCAPE); });
  ASSERT_TRUE(s.WaitForRowText(21, "fidonet")) << s.Dump();
  EXPECT_NE(s.RowText(4).find("AC/DC_FANS"), std::string::npos) << s.Dump();
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_ESCAPE); });
  ASSERT_TRUE(s.WaitForRowText(21, "fsxnet")) << s.Dump();
  EXPECT_NE(s.RowText(4).find("FSX_GEN"), std::string::npos) << s.Dump();
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_ESCAPE); });
  ASSERT_TRUE(s.WaitForText("Would you like To AreaFix these echos?")) << s.Dump();
  s.Character('y');  // one hub a network: no menu
  ASSERT_TRUE(s.WaitForExit()) << s.Dump();
  EXPECT_EQ(s.Exit()->code, 5);

  const std::string fidonet = demo.Read("netmail/2.msg");
  const std::string fsxnet = demo.Read("netmail/3.msg");
  ASSERT_GT(fidonet.size(), 190U) << s.Dump();
  ASSERT_GT(fsxnet.size(), 190U) << s.Dump();
  EXPECT_EQ(std::string(fidonet.c_str() + 72), "DEMOPASS");
  EXPECT_EQ(fidonet.substr(190).rfind("\x01INTL 1:234/5 1:234/56\r", 0), 0U);
  EXPECT_NE(fidonet.find("\r+AC/DC_FANS\r---\r"), std::string::npos);
  EXPECT_EQ(std::string(fsxnet.c_str() + 72), "FSXPASS");
  EXPECT_EQ(fsxnet.substr(190).rfind("\x01INTL 21:1/100 21:1/105\r", 0), 0U);
  EXPECT_NE(fsxnet.find("\x01MSGID: 21:1/105 "), std::string::npos);
  EXPECT_NE(fsxnet.find("\r+FSX_GEN\r---\r"), std::string::npos);
}

}  // namespace
}  // namespace zorblin::e2e
