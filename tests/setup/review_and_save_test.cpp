#include "setup/review_and_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "setup/setup_program.h"
#include "tests/setup/setup_fixture.h"

namespace zorblin {
namespace {

namespace keys = platform::keys;
using platform::PcKey;

// ZORBLIN.CFG of the default configuration with the sysop's name changed,
// spelled out byte by byte: texts as a length byte and the characters, zeros
// after them, numbers little-endian.
std::string ExpectedFile(std::string_view sysopName) {
  std::string bytes(565, '\0');
  const auto text = [&](std::size_t offset, std::string_view value) {
    bytes[offset] = static_cast<char>(value.size());
    bytes.replace(offset + 1, value.size(), value);
  };
  text(0, sysopName);
  text(51, ".\\");
  text(102, ".\\");
  text(153, ".\\");
  text(204, "C:\\UTIL\\Q.EXE");
  // Hub 1 (offset 255) is 0:0/0.0 with empty texts; the own address 1:1/1.0
  // follows the five hubs.
  bytes[555] = 1;
  bytes[557] = 1;
  bytes[559] = 1;
  bytes[563] = 100;  // FIDONET.NA
  bytes[564] = 0;    // no hubs
  return bytes;
}

// The whole program in a scratch directory without ZORBLIN.CFG.
struct ProgramRun {
  // System Information, "Your Name", the name typed, back to the main menu.
  void EditName(const std::string& name) {
    test.keyboard.Type(keys::Enter).Type(keys::Enter).Type(name).Type(keys::Enter).Type(keys::Escape);
  }
  void Answer(PcKey save, PcKey quit) { test.keyboard.Type(keys::Escape).Type(save).Type(quit); }
  int Run() {
    return testing::ExitCodeOf([&] { RunSetup(test.machine); });
  }
  std::string File() const { return test.directory.Read("ZORBLIN.CFG"); }
  bool FileWritten() const { return test.directory.Exists("ZORBLIN.CFG"); }

  platform::TestMachine test;
};

PcKey Character(char c) { return platform::CharacterKey(static_cast<std::uint8_t>(c)); }

TEST(ReviewAndSave, TheFourAnswerPairs) {
  struct Case {
    char save;
    char quit;
    bool written;
    bool leaves;
  };
  const Case cases[] = {
      {'y', 'Y', true, true},
      {'Y', 'n', true, false},
      {'n', 'y', false, true},
      {'x', 'q', false, false},
  };
  for (const auto& c : cases) {
    ProgramRun r;
    r.EditName("Jane Doe");
    r.Answer(Character(c.save), Character(c.quit));
    int reviews = 1;
    if (!c.leaves) {
      // Back in the main menu with the edits in memory: the review again.
      r.test.keyboard.Then([&] { ++reviews; });
      r.Answer(Character('n'), Character('y'));
    }
    const std::string what = std::string(1, c.save) + "/" + c.quit;
    EXPECT_EQ(r.Run(), 0) << what;
    EXPECT_EQ(reviews, c.leaves ? 1 : 2) << what;
    EXPECT_TRUE(r.test.keyboard.Exhausted()) << what;
    EXPECT_EQ(r.FileWritten(), c.written) << what;
    if (c.written) {
      EXPECT_EQ(r.File(), ExpectedFile("Jane Doe")) << what;
    }
    // Edits left unsaved are said so, never "Configured!".
    EXPECT_EQ(testing::ScreenText(r.test.console, 1, 1, 2),
              c.written ? "Zorblin 1.0 Configured!\n" : "Zorblin 1.0 not configured: your changes were not saved.\n")
        << what;
  }
}

TEST(ReviewAndSave, AnyKeyButYMeansNoAndWritesNothing) {
  for (PcKey save : {Character('n'), keys::Enter, keys::Escape, keys::Down, keys::F(1)}) {
    ProgramRun r;
    r.test.directory.Write("ZORBLIN.CFG", ExpectedFile("Old Name"));
    r.EditName("New Name");
    r.Answer(save, Character('y'));
    EXPECT_EQ(r.Run(), 0) << save.Code();
    EXPECT_EQ(r.File(), ExpectedFile("Old Name")) << save.Code();
    EXPECT_TRUE(r.test.keyboard.Exhausted()) << save.Code();
  }
}

TEST(ReviewAndSave, KeysTypedBeforeAQuestionWasShownDoNotAnswerIt) {
  // "y" arrives with the Esc that opens the review, and with the key that
  // answers its first question: neither answers, the keys typed after do.
  ProgramRun r;
  r.EditName("New Name");
  r.test.keyboard.Type(keys::Escape).TypeAhead(Character('y'));
  r.test.keyboard.Type(Character('n')).TypeAhead(Character('y'));
  r.test.keyboard.Type(Character('y'));
  EXPECT_EQ(r.Run(), 0);
  EXPECT_FALSE(r.FileWritten());
  EXPECT_TRUE(r.test.keyboard.Exhausted());
}

TEST(ReviewAndSave, SavedThenStayingTheReviewComesBackAndSavesAgain) {
  ProgramRun r;
  r.EditName("First Name");
  r.Answer(Character('y'), Character('n'));
  std::string afterFirstSave;
  r.test.keyboard.Then([&] { afterFirstSave = r.File(); });
  r.EditName("Second Name");
  r.Answer(Character('y'), Character('y'));
  EXPECT_EQ(r.Run(), 0);
  EXPECT_EQ(afterFirstSave, ExpectedFile("First Name"));
  EXPECT_EQ(r.File(), ExpectedFile("Second Name"));
  EXPECT_EQ(
      std::filesystem::status(r.test.directory.Path() / "ZORBLIN.CFG").permissions() & std::filesystem::perms::all,
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(ReviewAndSave, TheReviewWindowIsTheOnlyWindowAndClosesItself) {
  testing::SetupFixture f;
  int windowsWhileShown = 0;
  f.Check([&] { windowsWhileShown = f.OpenWindows(); });
  f.Keys().Type("n").Type("n");
  ReviewAndSave(f.context);
  EXPECT_EQ(windowsWhileShown, 1);
  EXPECT_EQ(f.OpenWindows(), 0);
  EXPECT_FALSE(f.context.quitRequested);
  EXPECT_FALSE(f.t.test.directory.Exists("ZORBLIN.CFG"));
}

// A hub without a robot's name gets requests addressed to nobody: the save
// is refused in place of its question, naming the hubs, and the edits stay
// for the sysop to mend.
TEST(ReviewAndSave, AHubWithoutAnAreaFixNameIsNotSaved) {
  struct Case {
    std::vector<std::string> names;  // of hubs 1.. in use
    const char* refusal;             // none: the question is asked
  };
  const Case cases[] = {
      {{"AreaFix"}, nullptr},
      {{""}, "Not saved: no AreaFix name for hub 1 (Hub Information)"},
      {{"AreaFix", "  ", "AreaMgr", ""}, "Not saved: no AreaFix name for hub 2, 4 (Hub Information)"},
      {{"", "", "", "", ""}, "Not saved: no AreaFix name for hub 1, 2, 3, 4, 5 (Hub Information)"},
  };
  for (const auto& c : cases) {
    testing::SetupFixture f;
    for (std::size_t hub = 0; hub < c.names.size(); ++hub) {
      f.Config().hubs[hub] = {{1, 234, static_cast<std::uint16_t>(hub + 1), 0}, c.names[hub], "PW"};
    }
    f.Config().hubCount = static_cast<std::uint8_t>(c.names.size());
    std::string screen;
    f.Check([&] { screen = f.Screen(); });
    f.Keys().Type("y");
    if (c.refusal == nullptr) f.Keys().Type("y");
    ReviewAndSave(f.context);
    EXPECT_EQ(f.t.test.directory.Exists("ZORBLIN.CFG"), c.refusal == nullptr) << c.names.size();
    EXPECT_TRUE(f.context.quitRequested) << "the quit question is asked either way";
    if (c.refusal != nullptr) {
      EXPECT_NE(screen.find(c.refusal), std::string::npos) << screen;
      EXPECT_EQ(screen.find("Do you wish to save"), std::string::npos) << screen;
      EXPECT_NE(screen.find("Do you wish to quit ZRBSetup?"), std::string::npos) << screen;
      EXPECT_EQ(f.t.test.speaker.Tones().size(), 1u);
    }
  }
}

TEST(ReviewAndSave, AFailedSaveEndsWithTheRunTimeErrorAndKeepsWhatWasThere) {
  ProgramRun r;
  r.EditName("Jane Doe");
  // At the save question a directory stands where the file should go: it
  // cannot be replaced.
  r.test.keyboard.Type(keys::Escape).Then([&] {
    EXPECT_NE(testing::ScreenText(r.test.console).find("Do you wish to save"), std::string::npos);
    r.test.directory.Write("ZORBLIN.CFG/keep", "kept");
  });
  r.test.keyboard.Type(Character('y')).Type(Character('y'));
  int number = 0;
  try {
    RunSetup(r.test.machine);
  } catch (const platform::DosError& error) {
    number = error.Number();
  } catch (const platform::ProgramExit&) {
    ADD_FAILURE() << "the program ended as if the save had worked";
  }
  EXPECT_NE(number, 0);
  EXPECT_EQ(r.test.directory.Read("ZORBLIN.CFG/keep"), "kept");
  EXPECT_EQ(testing::ScreenText(r.test.console).find("Configured!"), std::string::npos);
  // No half-written file is left beside it.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(r.test.directory.Path())) ++entries;
  EXPECT_EQ(entries, 1);
}

}  // namespace
}  // namespace zorblin

namespace zorblin {
namespace {

// The review names the netmail place requests really go to: NetmailDir
// while that is it, else the base or directory chosen over it.
TEST(ReviewAndSave, TheNetmailLineNamesThePlaceInUse) {
  struct Case {
    const char* ini;  // none when null
    const char* line;
  };
  const Case cases[] = {
      {nullptr, "Netmail Path: .\\"},
      {"[netmail]\nformat = jam\npath = /var/spool/fido/netmail\n", "Netmail: JAM base /var/spool/fido/netmail"},
      {"[netmail]\nformat = msg\npath = /var/spool/fido/msgs\n", "Netmail: *.MSG in /var/spool/fido/msgs"},
  };
  for (const Case& c : cases) {
    ProgramRun r;
    if (c.ini) r.test.directory.Write("ZORBLIN.INI", c.ini);
    r.EditName("Jane Doe");
    std::string review;
    r.test.keyboard.Type(keys::Escape);
    r.test.keyboard.Then([&] { review = testing::ScreenText(r.test.console, 6, 6, 17, 73); });
    r.test.keyboard.Type(Character('n')).Type(Character('y'));
    EXPECT_EQ(r.Run(), 0) << c.line;
    EXPECT_NE(review.find(std::string("\n") + c.line + "\n"), std::string::npos) << review;
  }
}

}  // namespace
}  // namespace zorblin
