// ALT-S over the descriptions of lists (FIDONET.NA in its charset, an
// othernet's list, a hub's offered echos), and taking a match where no
// EList is there to show.

#include <gtest/gtest.h>

#include <optional>

#include "browser/browser_context.h"
#include "browser/echo_list.h"
#include "browser/search_mode.h"
#include "common/config/config_record.h"
#include "common/keyboard/key_input.h"
#include "tests/browser/echo_index_files.h"
#include "tests/support/screen_capture.h"
#include "tests/support/snapshot_clock.h"

namespace zorblin {
namespace {

using platform::PcKey;
using platform::RecordingSpeaker;
using platform::TextCharset;
using platform::keys::AltS;
using platform::keys::Enter;
using platform::keys::Escape;
using testing::ScreenText;

class ListSearchTest : public ::testing::Test {
 protected:
  ListSearchTest() {
    SetConfigDefaults(session.config);
    session.windows.Init();
    StartKeyboardUnit(session);
  }

  // Types `text`, chooses the field by its hot letter and answers each
  // match shown with the next of `answers` ('y' takes it); the tags shown
  // and the questions asked are kept.
  std::optional<int> Search(std::u32string_view text, char field, std::string_view answers) {
    test.keyboard.Type(text).Type(Enter).Type(PcKey{static_cast<std::uint8_t>(field), 0});
    QueueAnswers(answers);
    return RunSearch(context);
  }

  // ESC ('\x1b') closes the EList viewer a 'y' opened: no match of its own.
  void QueueAnswers(std::string_view answers) {
    for (const char answer : answers) {
      if (answer == '\x1b') {
        test.keyboard.Type(Escape);
        continue;
      }
      test.keyboard.Then([this] {
        shown.push_back(ScreenText(test.console, 10, 13, 10, 42));
        questions.push_back(ScreenText(test.console, 12, 13, 12, 67));
      });
      test.keyboard.Type(PcKey{static_cast<std::uint8_t>(answer), 0});
    }
  }

  bool SaidNoMatches() const {
    return !test.speaker.Tones().empty() && test.speaker.Tones().back() == RecordingSpeaker::Tone{500, 30} &&
           !clock.delays.empty() && clock.delays.back() == 750 &&
           ScreenText(clock.screens.back(), 20, 31, 20, 47) == "NO MATCHES FOUND!";
  }

  platform::TestMachine test;
  testing::SnapshotClock clock{test.console};
  platform::Machine machine{test.console, test.keyboard, clock,          test.speaker, test.environment,
                            test.files,   test.children, test.exitSteps, test.terminal};
  Session session{machine};
  BrowserContext context{session};
  testing::EchoIndexFiles files{context, test.directory};
  std::vector<std::string> shown;
  std::vector<std::string> questions;
};

const std::string kElistQuestion = "Would you like to view EList info for this echo? (y/N)";
const std::string kTakeQuestion = "No EList here. Go to this echo in the list? (y/N)";

// The same five echos of the Russian region in each charset their lists
// come in: Cyrillic found by Cyrillic typed in any case, "Ё" too.
TEST_F(ListSearchTest, FidonetNaDescriptionsAreSearchedInTheListsCharsetWithoutRegardToCase) {
  struct Case {
    TextCharset charset;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {TextCharset::Cp866,
       {"RU.BINKD    The binkd mailer", "RU.TEST     \x92\xA5\xE1\xE2\xAE\xA2\xA0\xEF \xED\xE5\xA0",
        "SU.TRAVEL   Travel and tourism",
        "MO.TEST     \x92\x85\x91\x92\x8E\x82\x80\x9F \xAA\xAE\xAD\xE4\xA5\xE0\xA5\xAD\xE6\xA8\xEF",
        "N5020.HOBBY \xF0\xAB\xAA\xA0 \xA8 \xE5\xAE\xA1\xA1\xA8"}},
      {TextCharset::Koi8R,
       {"RU.BINKD    The binkd mailer", "RU.TEST     \xF4\xC5\xD3\xD4\xCF\xD7\xC1\xD1 \xDC\xC8\xC1",
        "SU.TRAVEL   Travel and tourism",
        "MO.TEST     \xF4\xE5\xF3\xF4\xEF\xF7\xE1\xF1 \xCB\xCF\xCE\xC6\xC5\xD2\xC5\xCE\xC3\xC9\xD1",
        "N5020.HOBBY \xB3\xCC\xCB\xC1 \xC9 \xC8\xCF\xC2\xC2\xC9"}},
      {TextCharset::Cp1251,
       {"RU.BINKD    The binkd mailer", "RU.TEST     \xD2\xE5\xF1\xF2\xEE\xE2\xE0\xFF \xFD\xF5\xE0",
        "SU.TRAVEL   Travel and tourism",
        "MO.TEST     \xD2\xC5\xD1\xD2\xCE\xC2\xC0\xDF \xEA\xEE\xED\xF4\xE5\xF0\xE5\xED\xF6\xE8\xFF",
        "N5020.HOBBY \xA8\xEB\xEA\xE0 \xE8 \xF5\xEE\xE1\xE1\xE8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::TextCharsetName(c.charset));
    context.listCharset = c.charset;
    context.listDecoder.reset();
    files.WriteFidonetNa(c.lines);
    files.WriteEList({"RU.BINKD", "RU.TEST"});
    shown.clear();
    EXPECT_EQ(Search(U"тестовая", 'd', "nn"), std::nullopt);
    EXPECT_EQ(shown, (std::vector<std::string>{"Echo: RU.TEST", "Echo: MO.TEST"}));
    shown.clear();
    EXPECT_EQ(Search(U"ЁЛКА", 'd', "n"), std::nullopt);
    EXPECT_EQ(shown, std::vector<std::string>{"Echo: N5020.HOBBY"});
    shown.clear();
    EXPECT_EQ(Search(U"bInKd", 'D', "y\x1b"), 0);
    EXPECT_EQ(shown, std::vector<std::string>{"Echo: RU.BINKD"});
    shown.clear();
    EXPECT_EQ(Search(U"тест", 'e', ""), std::nullopt) << "the tags are not the descriptions";
    EXPECT_TRUE(SaidNoMatches());
    EXPECT_TRUE(shown.empty());
  }
}

// Code page 437's accented capitals fold as Latin-1's do; an ASCII text is
// found in any case.
TEST_F(ListSearchTest, FidonetNaInCodePage437FindsAccentedLettersInEitherCase) {
  files.WriteFidonetNa({"CAFE Le CAF\x90 de Z\x9Arich", "LINUX Linux users", "NET_DEV Network development"});
  files.WriteEList({"CAFE"});
  EXPECT_EQ(Search(U"café de zürich", 'd', "y\x1b"), 0);
  EXPECT_EQ(Search(U"NET", 'd', "n"), std::nullopt);
  EXPECT_EQ(shown, (std::vector<std::string>{"Echo: CAFE", "Echo: NET_DEV"}));
  EXPECT_EQ(Search(U"nowhere", 'd', ""), std::nullopt);
  EXPECT_TRUE(SaidNoMatches());
}

// A list read whole keeps its descriptions' bytes in its charset (here an
// R50 list in code page 866): Cyrillic typed in any case finds them, and
// each match is the right echo.
TEST_F(ListSearchTest, DescriptionsHeldInTheListsCharsetAreSearchedWithoutRegardToCase) {
  files.WriteDatabase({testing::Echo("FIDONEWS", "The FidoNet newsletter", "Ward")});
  NetworkPane r50;
  r50.name = "r50";
  r50.listFile = "echo5020.lst";
  // "Общий разговор сисопов", "Игры", "РАЗГОВОРЫ обо всём", "Binkd" in code page 866.
  for (const auto& [tag, description] :
       {std::pair{"RU.SYSOP", "\x8E\xA1\xE9\xA8\xA9 \xE0\xA0\xA7\xA3\xAE\xA2\xAE\xE0 \xE1\xA8\xE1\xAE\xAF\xAE\xA2"},
        std::pair{"RU.GAMES", "\x88\xA3\xE0\xEB"},
        std::pair{"SU.CHAT", "\x90\x80\x87\x83\x8E\x82\x8E\x90\x9B \xAE\xA1\xAE \xA2\xE1\xA5\xF1\xAC"},
        std::pair{"RU.BINKD", "Binkd"}}) {
    r50.echos.Append(tag);
    r50.descriptions.Append(description);
  }
  r50.descriptions.ReadIn(TextCharset::Cp866);
  context.panes.SetOthernets({r50});
  context.panes.Show(1);
  EXPECT_EQ(Search(U"Разговор", 'd', "nn"), std::nullopt);
  EXPECT_EQ(shown, (std::vector<std::string>{"Echo: RU.SYSOP", "Echo: SU.CHAT"}));
  shown.clear();
  EXPECT_EQ(Search(U"BINKD", 'd', "y"), 3);
  EXPECT_EQ(Search(U"нигде", 'd', ""), std::nullopt);
  EXPECT_TRUE(SaidNoMatches());
}

// An othernet's list keeps its descriptions in memory, converted at its
// load; the echos a hub offers carry the hub's. The database's moderators
// are no field of theirs.
TEST_F(ListSearchTest, AnOthernetsListAndAHubsOfferedEchosAreSearchedByDescription) {
  files.WriteDatabase({testing::Echo("FIDONEWS", "The FidoNet newsletter", "Ward")});
  files.WriteEList({"FIDONEWS"});
  NetworkPane r50;
  r50.name = "r50";
  r50.listFile = "echo5020.lst";
  for (const auto& [tag, description] : {std::pair{"RU.SYSOP", "Общий разговор сисопов"}, std::pair{"RU.GAMES", "Игры"},
                                         std::pair{"SU.CHAT", "Разговоры обо всём"}}) {
    r50.echos.Append(tag);
    r50.descriptions.Append(description);
  }
  r50.firstOfferedIndex = r50.echos.Count();
  r50.echos.Append("RU.OFFERED");
  r50.offered.push_back({{2, 5020, 1, 0}, {"RU.OFFERED", "Большой РАЗГОВОР у хаба"}});
  context.panes.SetOthernets({r50});
  context.panes.Show(1);

  std::string menu;
  test.keyboard.Type(U"разговор").Type(Enter);
  test.keyboard.Then([&] { menu = ScreenText(test.console, 15, 53, 19, 68); });
  test.keyboard.Type(PcKey{'d', 0});
  QueueAnswers("nnn");
  EXPECT_EQ(RunSearch(context), std::nullopt);
  EXPECT_EQ(menu,
            "╓─Search for...╖\n"
            "║ E)cho tag    ║\n"
            "║ D)escription ║\n"
            "║   C)ancel    ║\n"
            "╙──────────────╜");
  EXPECT_EQ(shown, (std::vector<std::string>{"Echo: RU.SYSOP", "Echo: SU.CHAT", "Echo: RU.OFFERED"}));
  EXPECT_TRUE(SaidNoMatches());
  // "c" is Cancel where M is left out.
  test.keyboard.Type(Enter).Type(PcKey{'c', 0});
  EXPECT_EQ(RunSearch(context), std::nullopt);
  EXPECT_EQ(session.windows.Count(), 0);
}

// FidoNet's file echos beside its summary database: their descriptions are
// searched in memory, and the menu offers no moderators (the database's).
TEST_F(ListSearchTest, FidoNetsFileEchosAreSearchedByTheirOwnDescriptions) {
  files.WriteDatabase({testing::Echo("NODEDIFF", "The nodelist echo, not the file echo", "Ward")});
  NetworkPane fileEchos;
  fileEchos.name = "fidonet";
  fileEchos.listFile = "FILEBONE.NA";
  for (const auto& [tag, description] :
       {std::pair{"NODEDIFF", "Nodelist difference files"}, std::pair{"FIDONEWS", "FidoNews weekly"},
        std::pair{"NODELIST", "The weekly NODELIST"}}) {
    fileEchos.echos.Append(tag);
    fileEchos.descriptions.Append(description);
  }
  context.panes.SetFileEchos({fileEchos});
  ASSERT_TRUE(context.panes.Show(0, ListKind::FileEchos));

  std::string menu;
  test.keyboard.Type(U"nodelist").Type(Enter);
  test.keyboard.Then([&] { menu = ScreenText(test.console, 15, 53, 19, 68); });
  test.keyboard.Type(PcKey{'d', 0});
  QueueAnswers("nn");
  EXPECT_EQ(RunSearch(context), std::nullopt);
  EXPECT_EQ(menu.find("M)oderator"), std::string::npos) << menu;
  EXPECT_EQ(shown, (std::vector<std::string>{"Echo: NODEDIFF", "Echo: NODELIST"}));
  EXPECT_TRUE(SaidNoMatches());
}

// No EList anywhere: the window asks whether to go to the echo, Y takes
// the match and the list's cursor lands on it; with an EList that lacks the
// echo's entry, Y still takes it after the notice.
TEST_F(ListSearchTest, AMatchTakenMovesTheCursorAlsoWhereNoEListEntryCanBeShown) {
  std::vector<std::string> lines;
  for (int i = 0; i < 40; ++i) lines.push_back("ECHO" + std::to_string(100 + i) + " Echo number " + std::to_string(i));
  lines[30] = "RU.TEST \x92\xA5\xE1\xE2\xAE\xA2\xA0\xEF \xED\xE5\xA0";
  context.listCharset = TextCharset::Cp866;
  files.WriteFidonetNa(lines);
  const auto highlighted = [&] {
    for (int row = 1; row <= 17; ++row) {
      if (test.console.At(3 + row, 6).attr == 0x1F) return ScreenText(test.console, 3 + row, 6, 3 + row, 25);
    }
    return std::string();
  };
  std::vector<std::string> cursor;
  test.keyboard.Type(AltS).Type(U"ТЕСТОВАЯ").Type(Enter).Type(PcKey{'d', 0});
  QueueAnswers("y");
  test.keyboard.Then([&] { cursor.push_back(highlighted()); });
  // An EList without the echo: "No EList info found!" closes at a key.
  test.keyboard.Then([&] { files.WriteEList({"ECHO100"}); });
  test.keyboard.Type(AltS).Type(Enter).Type(PcKey{'d', 0}).Type(platform::keys::Home);
  QueueAnswers("y");
  test.keyboard.Type(PcKey{'x', 0});
  test.keyboard.Then([&] { cursor.push_back(highlighted()); });
  test.keyboard.Type(Escape);
  RunEchoList(context);
  EXPECT_EQ(questions, (std::vector<std::string>{kTakeQuestion, kElistQuestion}));
  EXPECT_EQ(shown, (std::vector<std::string>{"Echo: RU.TEST", "Echo: RU.TEST"}));
  EXPECT_EQ(cursor, (std::vector<std::string>{"RU.TEST", "RU.TEST"}));
  EXPECT_FALSE(context.takeMatchWithoutEList);
}

}  // namespace
}  // namespace zorblin
