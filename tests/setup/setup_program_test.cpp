/*
 * Runs the whole setup program on a scripted test machine and checks what it leaves behind: the
 * exit code, the closing screen text, the bytes of ZORBLIN.CFG, and notices about a nodelist or
 * ZORBLIN.INI. Keys are queued on the test keyboard before the run, and each Then hook reads the
 * screen when the program next waits for a key, so the order of Type and Then calls decides what
 * is captured. One test drives RunMainMenu directly on SetupFixture to watch the window stack.
 */
#include "setup/setup_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "index/table/echo_tag_list.h"
#include "index/table/fidonet_na.h"
#include "setup/main_menu.h"
#include "setup/title_screen.h"
#include "tests/nodelist/nodelist_fixture.h"
#include "tests/setup/setup_fixture.h"

namespace zorblin {
namespace {

namespace keys = platform::keys;
using platform::PcKey;
using testing::ScreenText;

// RunSetup leaves by throwing ProgramExit, so this returns that exit code, or -1 if RunSetup
// returned normally.
int RunSetupOn(platform::TestMachine& test) {
  return testing::ExitCodeOf([&] { RunSetup(test.machine); });
}

TEST(SetupProgram, LeavingWithoutEditsWritesNothingAndSaysConfigured) {
  // Each sequence leaves the main menu with no edits: Escape, or the item reached from the first
  // by Up or by two Downs.
  const std::vector<std::vector<PcKey>> ways = {
      {keys::Escape},
      {keys::Up, keys::Enter},
      {keys::Down, keys::Down, keys::Enter},
  };
  for (const auto& way : ways) {
    platform::TestMachine test;
    for (PcKey key : way) test.keyboard.Type(key);
    EXPECT_EQ(RunSetupOn(test), 0);
    // Every queued key was read, so the program stopped exactly after the last one.
    EXPECT_TRUE(test.keyboard.Exhausted());
    EXPECT_FALSE(test.directory.Exists("ZORBLIN.CFG"));
    // Only the closing line is left on the screen; every other row is blank.
    EXPECT_EQ(ScreenText(test.console), "Zorblin 1.0 Configured!" + std::string(24, '\n'));
    EXPECT_FALSE(test.console.FullScreen());
    EXPECT_EQ(test.console.Cursor().shape, platform::CursorShape::Thin);
  }
}

// The configuration file is written before the run, so the index format already counts and a lone
// Escape is enough to reach the closing words.
TEST(SetupProgram, TheSummaryIndexAddsTheCompilerReminder) {
  platform::TestMachine test;
  ConfigRecord config;
  SetConfigDefaults(config);
  config.indexFormat = kIndexSummaryDatabase;
  const auto bytes = EncodeConfig(config);
  test.directory.Write("ZORBLIN.CFG", std::string(bytes.begin(), bytes.end()));
  test.keyboard.Type(keys::Escape);
  EXPECT_EQ(RunSetupOn(test), 0);
  EXPECT_EQ(ScreenText(test.console, 1, 1, 3),
            "Zorblin 1.0 Configured!\nBe sure to run ZRBComp if you haven't already.\n");
}

TEST(SetupProgram, ChoosingOnlyAnIndexFormatLeadsToTheReview) {
  platform::TestMachine test;
  test.keyboard.Type(keys::Enter);
  for (int i = 0; i < 4; ++i) test.keyboard.Type(keys::Down);
  // Enter opens System Information, four Downs and Enter open About Index Formats, Enter turns to
  // its second page, "2" chooses, and Escape returns to the main menu.
  test.keyboard.Type(keys::Enter).Type(keys::Enter).Type("2").Type(keys::Escape);
  std::string review;
  // This Escape at the main menu brings up the review, which the hook captures before the two "y"
  // answers save the file and quit.
  test.keyboard.Type(keys::Escape).Then([&] { review = ScreenText(test.console, 5, 5, 18, 74); });
  test.keyboard.Type("y").Type("y");
  EXPECT_EQ(RunSetupOn(test), 0);
  EXPECT_NE(review.find("Current Configuration"), std::string::npos) << review;
  EXPECT_NE(review.find("Index Format: ELIST*.SUM"), std::string::npos) << review;
  // 200 is the value that choosing "2" stores, as the AboutIndexFormats cases show.
  EXPECT_EQ(static_cast<unsigned char>(test.directory.Read("ZORBLIN.CFG").at(563)), 200);
  EXPECT_EQ(ScreenText(test.console, 2, 1, 2), "Be sure to run ZRBComp if you haven't already.");
}

// Every pass of the main menu leaves no window open, and the next pass
// shows one fresh menu with the bar on its first item.
TEST(SetupProgram, VisitingTheScreensOverAndOverDoesNotGrowTheWindowStack) {
  testing::SetupFixture f;
  DrawTitleScreen(f.t.session);
  const auto menuIsFresh = [&] {
    EXPECT_EQ(f.OpenWindows(), 1);
    EXPECT_EQ(f.Console().At(9, 6).attr, 0x0A);  // the bar on "System Info"
  };
  for (int pass = 0; pass < 20; ++pass) {
    // Queued before the pass's keys, so the check runs at the pass's first key wait, with the menu
    // freshly drawn.
    f.Check(menuIsFresh);
    if (pass % 2 == 0) {
      f.Keys().Type(keys::Enter).Type(keys::Up).Type(keys::Enter);  // System Information, Return to Main
    } else {
      f.Keys().Type(keys::Down).Type(keys::Enter).Type("q");  // Hub Information, Quit to Main Menu
    }
    RunMainMenu(f.context);
    ASSERT_EQ(f.OpenWindows(), 0) << "pass " << pass;
  }
  // Only navigation happened, so nothing counts as an edit.
  EXPECT_FALSE(f.context.configModified);
  EXPECT_TRUE(f.Keys().Exhausted());
}

// A directory typed as a path of this system is stored with the backslash
// added, and the browser's loader finds FIDONET.NA in it.
TEST(SetupProgram, ABrowserFindsADirectoryTypedAsAHostPath) {
  platform::TestMachine test;
  test.directory.Write("lists/fidonet.na", "ZEC Zone Echomail Coordinator\r\nSYSOP General sysop chat\r\n");
  const std::string typed = (test.directory.Path() / "lists").string();
  // The field holds 50 characters, and a directory needs one more for its backslash, so at most 49
  // may be typed.
  ASSERT_LT(typed.size(), 50U) << "the scratch directory's path is too long for the field";
  // Three Downs from the first item land on the fourth, the FIDONET.NA path.
  test.keyboard.Type(keys::Enter).Type(keys::Down).Type(keys::Down).Type(keys::Down).Type(keys::Enter);
  test.keyboard.Type(typed).Type(keys::Enter).Type(keys::Escape);
  // Escape at the main menu leads to the review; "y" saves and "y" quits.
  test.keyboard.Type(keys::Escape).Type("y").Type("y");
  ASSERT_EQ(RunSetupOn(test), 0);

  // A fresh session reads the saved file, just as the browser would.
  Session browser(test.machine);
  ReadConfig(test.machine.files, browser.config);
  EXPECT_EQ(browser.config.fidonetNaPath, typed + "\\");
  EchoTagList echos;
  ASSERT_EQ(LoadFidonetNa(test.machine.files, FidonetNaPath(browser.config), echos, {}), FidonetNaLoad::Loaded);
  ASSERT_EQ(echos.Count(), 2);
  EXPECT_EQ(echos.Tag(0), "ZEC ");
  EXPECT_EQ(echos.Tag(1), "SYSOP ");
}

}  // namespace
}  // namespace zorblin

namespace zorblin {
namespace {

// A nodelist the hub screens read is named once as the program ends, where
// the words stay in the scroll-back: here its CRC does not match its lines.
TEST(SetupProgram, ANodelistsFaultIsSaidOnceAsTheProgramEnds) {
  platform::TestMachine test;
  ConfigRecord config;
  SetConfigDefaults(config);
  config.hubCount = 1;
  // Node 100 is the hub whose entry the nodelist below lists as Coast_Hub.
  config.hubs[0] = {{2, 5020, 100, 0}, "AreaFix", "SECRET"};
  const auto bytes = EncodeConfig(config);
  test.directory.Write("ZORBLIN.CFG", std::string(bytes.begin(), bytes.end()));
  std::string list = testing::PublishedList("FidoNet", "Friday, April 10, 2026", 100,
                                            {"Zone,2,Europe,Europe,Zone_Coordinator,-Unpublished-,300,CM",
                                             "Host,5020,Moscow_Net,Moscow,Net_Host,-Unpublished-,300,CM",
                                             "Hub,100,Coast_Hub,Nelson_NZL,Hub_Sysop,-Unpublished-,300,CM"});
  // The last five characters of the first line are swapped for another five-digit string ("00001"
  // if they were "00000", otherwise "00000"), so the first line no longer agrees with the lines
  // after it.
  const std::size_t digits = list.find("\r\n") - 5;
  list.replace(digits, 5, list.substr(digits, 5) == "00000" ? "00001" : "00000");
  test.directory.Write("NODELIST.100", list);
  std::string hubs;
  // Down and Enter open Hub Information, and the hook captures it at the next key wait.
  test.keyboard.Type(keys::Down).Type(keys::Enter).Then([&] { hubs = ScreenText(test.console); });
  // "q" quits the hub list and Escape leaves the program; there were no edits, so no review is
  // shown.
  test.keyboard.Type("q").Type(keys::Escape);
  EXPECT_EQ(RunSetupOn(test), 0);
  EXPECT_NE(hubs.find("Coast Hub"), std::string::npos) << "the list is used: " << hubs;
  const std::string shown = ScreenText(test.console);
  const std::size_t named = shown.find("NODELIST.100: its CRC is");
  ASSERT_NE(named, std::string::npos) << shown;
  EXPECT_EQ(shown.find("NODELIST.100: its CRC is", named + 1), std::string::npos) << "once: " << shown;
  // The notice comes after "Configured!", so it stays below the closing words.
  EXPECT_LT(shown.find("Configured!"), named) << "after the closing words: " << shown;
}

TEST(SetupProgram, ZorblinIniBadLinesAndAFileOthersCanReadAreSaidOverTheTitleScreen) {
  platform::TestMachine test;
  const auto ini = test.directory.Write("ZORBLIN.INI", "[hub 1]\nnonsense\n");
  // Mode 0644 lets the group and others read the file.
  std::filesystem::permissions(ini, std::filesystem::perms(0644));
  std::string shown;
  // Registered before any key, so it captures the first key wait, which comes over the title
  // screen.
  test.keyboard.Then([&] { shown = testing::ScreenText(test.console); });
  test.keyboard.Type(platform::keys::Escape);
  EXPECT_EQ(RunSetupOn(test), 0);
  EXPECT_NE(shown.find("ZORBLIN.INI line 2:"), std::string::npos) << shown;
  EXPECT_NE(shown.find("ZORBLIN.INI can be read by"), std::string::npos) << shown;
  EXPECT_EQ(test.directory.Read("ZORBLIN.INI"), "[hub 1]\nnonsense\n") << "only read";
}

}  // namespace
}  // namespace zorblin
