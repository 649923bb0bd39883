// The information windows and the search end to end: `zorblin` on the demo
// data compiled into ZORBLIN.SDB, in a pseudo-terminal under libvterm.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <termios.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/config/config_record.h"
#include "platform/doubles/map_environment.h"
#include "platform/files/file_system.h"
#include "tests/browser_e2e/browser_e2e_support.h"
#include "tests/e2e/support/vterm_session.h"

namespace zorblin::e2e {
namespace {

namespace fs = std::filesystem;

// A scratch copy of the demo data, its summary compiled by zrbcomp and the
// configuration set to browse the database.
// `extraEntry`, when given, goes into the summary before its closing line.
class DemoDatabase : public DemoScratchDirectory {
 public:
  explicit DemoDatabase(const std::string& extraEntry = {}) : DemoScratchDirectory("zorblin-search-e2e-XXXXXX") {
    if (!extraEntry.empty()) {
      std::string summary = Read("ELIST612.SUM");
      summary.insert(summary.rfind("End of the EchoList summary"), extraEntry);
      std::ofstream(Path() / "ELIST612.SUM", std::ios::binary | std::ios::trunc) << summary;
    }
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

class SearchEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(demo.Compiled()) << "zrbcomp did not compile the demo summary"; }

  SessionOptions Options() const {
    SessionOptions options;
    options.program = ZORBLIN_BROWSER;
    options.workingDirectory = demo.Path();
    return options;
  }
  // The highlighted (white on blue) entry of the list.
  static std::string HighlightedEntry(const VtermSession& s) {
    for (int row = 4; row <= 20; ++row) {
      const ScreenCell cell = s.Cell(row, 6);
      if (cell.background != 4 || cell.foreground != 15) continue;
      std::string text;
      for (int column = 6; column <= 25; ++column) text += s.Cell(row, column).text;
      return text.erase(text.find_last_not_of(' ') + 1);
    }
    return {};
  }

  DemoDatabase demo;
};

TEST_F(SearchEndToEnd, SearchByModeratorDeclineOneTakeTheNextAndTheCursorIsOnIt) {
  VtermSession s(Options());
  WaitForList(s);
  PressAndSettle(s, [&] { s.Character('s', VTERM_MOD_ALT); });
  ASSERT_TRUE(s.WaitForText("Enter Search String:")) << s.Dump();
  s.Type("castellano");
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_ENTER); });
  ASSERT_TRUE(s.WaitForText("Search for...")) << s.Dump();
  PressAndSettle(s, [&] { s.Character('m'); });
  ASSERT_TRUE(s.WaitForRowText(9, "ELIST*.SUM Information")) << s.Dump();
  ASSERT_TRUE(s.WaitForRowText(10, "Echo: BACKBONE")) << s.Dump();
  EXPECT_NE(s.RowText(12).find("Moderator: Nina Castellano (1:229/2.0)"), std::string::npos) << s.Dump();
  EXPECT_NE(s.RowText(14).find("<ALT-M> - Netmail the Moderator"), std::string::npos) << s.Dump();
  EXPECT_TRUE(s.CursorVisible());
  PressAndSettle(s, [&] { s.Character('n'); });
  ASSERT_TRUE(s.WaitForRowText(10, "Echo: MAILER_TALK")) << s.Dump();
  PressAndSettle(s, [&] { s.Character('y'); });
  ASSERT_TRUE(s.WaitForRowText(3, "MAILER_TALK")) << s.Dump();  // the EList viewer
  EXPECT_NE(s.RowText(3).find("EList Information"), std::string::npos) << s.Dump();
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_ESCAPE); });
  ASSERT_TRUE(s.WaitUntil([&] { return HighlightedEntry(s) == "MAILER_TALK"; })) << s.Dump();
  EXPECT_FALSE(s.WaitForText("Search Mode", 200ms)) << s.Dump();
  EXPECT_FALSE(s.CursorVisible());

  s.Character('x', VTERM_MOD_ALT);
  ASSERT_TRUE(s.WaitForExit()) << s.Dump();
  EXPECT_EQ(s.Exit()->code, 0);
}

// A summary written in UTF-8 holds a Russian echo: its description is found
// by typing Cyrillic into the search field, in lower case, on a UTF-8
// terminal; the field shows the letters as typed.
TEST(SearchEndToEndInCyrillic, CyrillicTypedOnAUtf8TerminalFindsTheDescription) {
  const DemoDatabase demo(
      "RU.SYSOP\r\n   Общий РАЗГОВОР сисопов\r\nModerator:      Иван Петров, 2:5020/1\r\n"
      "LAST CHANGED:   03/01/26\r\n"
      "------------------------------------------------------------------------------\r\n");
  ASSERT_TRUE(demo.Compiled());
  SessionOptions options;
  options.program = ZORBLIN_BROWSER;
  options.workingDirectory = demo.Path();
  VtermSession s(options);
  WaitForList(s);
  PressAndSettle(s, [&] { s.Character('s', VTERM_MOD_ALT); });
  ASSERT_TRUE(s.WaitForText("Enter Search String:")) << s.Dump();
  s.SendBytes("разговор");
  ASSERT_TRUE(s.WaitForText("-> разговор")) << s.Dump();
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_ENTER); });
  ASSERT_TRUE(s.WaitForText("Search for...")) << s.Dump();
  PressAndSettle(s, [&] { s.Character('d'); });
  ASSERT_TRUE(s.WaitForRowText(10, "Echo: RU.SYSOP")) << s.Dump();
  EXPECT_TRUE(s.WaitForText("Общий РАЗГОВОР сисопов")) << s.Dump();
  EXPECT_TRUE(s.WaitForText("Moderator: Иван Петров (2:5020/1.0)")) << s.Dump();
  PressAndSettle(s, [&] { s.Character('n'); });
  s.Character('x', VTERM_MOD_ALT);
  ASSERT_TRUE(s.WaitForExit()) << s.Dump();
  EXPECT_EQ(s.Exit()->code, 0);
}

TEST_F(SearchEndToEnd, ADatabaseGoneSinceStartUpEndsWithTheRuntimeErrorAndTheTerminalBack) {
  VtermSession s(Options());
  WaitForList(s);
  fs::remove(demo.Path() / "ZORBLIN.SDB");
  s.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(s.WaitForExit()) << s.Dump();
  EXPECT_EQ(s.Exit()->code, 2);
  EXPECT_FALSE(s.AlternateScreen());
  const std::vector<std::string> history = s.History();
  ASSERT_FALSE(history.empty());
  EXPECT_EQ(history.back().rfind("Runtime error 2 at ", 0), 0U) << s.Dump();
  const termios modes = s.TerminalModes();
  EXPECT_TRUE(modes.c_lflag & ECHO);
  EXPECT_TRUE(modes.c_lflag & ICANON);
  EXPECT_TRUE(s.CursorVisible());
}

}  // namespace
}  // namespace zorblin::e2e
