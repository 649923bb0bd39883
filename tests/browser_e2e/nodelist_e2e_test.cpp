// Where the sysop decides, under libvterm: the hub menu shows what the
// nodelist says of each hub and asks before a request goes to one it calls
// Down; the moderator's window shows the moderator's node.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/config/config_record.h"
#include "platform/doubles/map_environment.h"
#include "platform/files/file_system.h"
#include "tests/browser_e2e/browser_e2e_support.h"
#include "tests/e2e/support/vterm_session.h"
#include "tests/nodelist/nodelist_fixture.h"

namespace zorblin::e2e {
namespace {

namespace fs = std::filesystem;

// With `wrongCrc` the first line's CRC is one that does not match.
void WriteNodelist(const fs::path& folder, const std::vector<std::string>& lines, bool wrongCrc = false) {
  std::string list = testing::PublishedList("FidoNet", "Friday, April 10, 2026", 100, lines);
  if (wrongCrc) {
    const std::size_t digits = list.find("\r\n") - 5;
    list.replace(digits, 5, list.substr(digits, 5) == "00000" ? "00001" : "00000");
  }
  std::ofstream(folder / "NODELIST.100", std::ios::binary) << list;
}

SessionOptions OptionsIn(const fs::path& directory) {
  SessionOptions options;
  options.program = ZORBLIN_BROWSER;
  options.workingDirectory = directory;
  return options;
}

// The first hub (1:234/5) is Down in the list; the second (2:250/12) is
// not in it at all. The list's CRC does not match: it is used, and said
// once the screen is back.
TEST(NodelistEndToEnd, TheHubMenuNamesEachHubAndAsksBeforeSendingToOneThatIsDown) {
  DemoDirectory demo;
  WriteNodelist(demo.Path(), {"Zone,1,North_America,Anywhere,Zone_Coordinator,-Unpublished-,300,CM",
                              "Host,234,Demo_Net,Anytown_USA,Net_Host,-Unpublished-,300,CM",
                              "Down,5,Demo_Hub_System,Anytown_USA,Hub_Sysop,-Unpublished-,300,CM,IBN"},
                true);
  VtermSession s(OptionsIn(demo.Path()));
  WaitForList(s);
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_HOME); });
  PressAndSettle(s, [&] { s.Character(' '); });
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_ESCAPE); });
  ASSERT_TRUE(s.WaitForRowText(3, "Tagged Echos")) << s.Dump();
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_ESCAPE); });
  ASSERT_TRUE(s.WaitForText("Would you like To AreaFix these echos?")) << s.Dump();
  PressAndSettle(s, [&] { s.Character('y'); });
  ASSERT_TRUE(s.WaitForText("Choose a Hub :")) << s.Dump();
  ASSERT_TRUE(s.WaitForText("(1:234/5.0)  Down   Demo Hub System")) << s.Dump();
  EXPECT_TRUE(s.WaitForText("(2:250/12.0) not listed")) << s.Dump();

  // No: the menu comes back and nothing is written.
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_ENTER); });
  ASSERT_TRUE(s.WaitForText("1:234/5 is Down in NODELIST.100. Send anyway?")) << s.Dump();
  PressAndSettle(s, [&] { s.Character('n'); });
  ASSERT_TRUE(s.WaitForText("Choose a Hub :")) << s.Dump();
  EXPECT_FALSE(s.WaitForText("Send anyway?", std::chrono::milliseconds(200))) << s.Dump();
  EXPECT_FALSE(fs::exists(demo.Path() / "netmail" / "2.msg"));

  // Yes: the request goes to the hub chosen.
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_ENTER); });
  ASSERT_TRUE(s.WaitForText("1:234/5 is Down in NODELIST.100. Send anyway?")) << s.Dump();
  s.Character('y');
  ASSERT_TRUE(s.WaitForExit()) << s.Dump();
  EXPECT_EQ(s.Exit()->code, 5);
  const std::string message = demo.Read("netmail/2.msg");
  ASSERT_GT(message.size(), 190U) << "the request is netmail/2.msg";
  EXPECT_EQ(static_cast<unsigned char>(message[166]), 5);  // destination node
  std::string history;
  for (const std::string& line : s.History()) history += line + "\n";
  EXPECT_NE(history.find("NODELIST.100: its CRC is"), std::string::npos) << history;
  EXPECT_NE(history.find("; the list is used"), std::string::npos) << history;
}

// The summary database of the demo, compiled by zrbcomp.
class DemoDatabase : public DemoScratchDirectory {
 public:
  DemoDatabase() : DemoScratchDirectory("zorblin-nodelist-e2e-XXXXXX") {
    ConfigRecord config;
    SetConfigDefaults(config);
    config.sysopName = "Demo Sysop";
    config.indexFormat = 200;
    platform::MapEnvironment environment;
    WriteConfig(platform::FileSystem(Path(), environment), config);
    const std::string compile = "cd '" + Path().string() + "' && '" ZORBLIN_COMPILER "' > /dev/null";
    compiled_ = std::system(compile.c_str()) == 0 && fs::exists(Path() / "ZORBLIN.SDB");
  }
  bool Compiled() const { return compiled_; }

 private:
  bool compiled_ = false;
};

// BACKBONE's moderator, Nina Castellano at 1:229/2, whose node the list
// gives to another sysop. The list's CRC does not match: it is named when
// the browser ends, though no request was sent.
TEST(NodelistEndToEnd, TheInformationAndTheModeratorWindowShowTheModeratorsNode) {
  DemoDatabase demo;
  ASSERT_TRUE(demo.Compiled()) << "zrbcomp did not compile the demo summary";
  WriteNodelist(demo.Path(), {"Zone,1,North_America,Anywhere,Zone_Coordinator,-Unpublished-,300,CM",
                              "Host,229,Some_Net,Somewhere,Net_Host,-Unpublished-,300,CM",
                              ",2,Castle_BBS,Springfield_IL,Ann_Other,-Unpublished-,300,CM,IBN"},
                true);
  VtermSession s(OptionsIn(demo.Path()));
  WaitForList(s);
  PressAndSettle(s, [&] { s.Character('s', VTERM_MOD_ALT); });
  ASSERT_TRUE(s.WaitForText("Enter Search String:")) << s.Dump();
  s.Type("castellano");
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_ENTER); });
  ASSERT_TRUE(s.WaitForText("Search for...")) << s.Dump();
  PressAndSettle(s, [&] { s.Character('m'); });
  ASSERT_TRUE(s.WaitForRowText(10, "Echo: BACKBONE")) << s.Dump();
  EXPECT_NE(s.RowText(12).find("Moderator: Nina Castellano (1:229/2.0)"), std::string::npos) << s.Dump();
  EXPECT_NE(s.RowText(13).find("Node: Castle BBS, Springfield IL (Node)"), std::string::npos) << s.Dump();

  PressAndSettle(s, [&] { s.Character('m', VTERM_MOD_ALT); });
  ASSERT_TRUE(s.WaitForText("Netmailing Moderator of BACKBONE")) << s.Dump();
  EXPECT_TRUE(s.WaitForText("Node: Castle BBS, Springfield IL (Node)")) << s.Dump();
  EXPECT_TRUE(s.WaitForText("NODELIST.100 names its sysop Ann Other")) << s.Dump();
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_ESCAPE); });
  EXPECT_FALSE(s.WaitForText("Netmailing Moderator", std::chrono::milliseconds(300))) << s.Dump();

  // Ending without a request still names what was wrong with the list read.
  // N passes each further echo of hers until the search is done.
  for (int more = 0; more < 10 && s.WaitForText("Search Mode", std::chrono::milliseconds(300)); ++more) {
    PressAndSettle(s, [&] { s.Character('n'); });
  }
  ASSERT_FALSE(s.WaitForText("Search Mode", std::chrono::milliseconds(300))) << s.Dump();
  s.Character('x', VTERM_MOD_ALT);
  ASSERT_TRUE(s.WaitForExit()) << s.Dump();
  EXPECT_EQ(s.Exit()->code, 0);
  std::string history;
  for (const std::string& line : s.History()) history += line + "\n";
  EXPECT_NE(history.find("NODELIST.100: its CRC is"), std::string::npos) << history;
}

}  // namespace
}  // namespace zorblin::e2e
