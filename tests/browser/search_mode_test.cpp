/*
 * Drives RunSearch, the echo-list search, from a scripted keyboard and checks what it returns,
 * what it draws, what text it remembers and how it signals that nothing matched. The fixture
 * stacks a test machine, a snapshot clock over its console, a Session and a BrowserContext, and
 * writes index files into the test directory. Keys queued with Type and checks queued with Then
 * are consumed in queue order as the code under test reads the keyboard, so each test queues
 * everything before it calls RunSearch or RunEchoList. RunSearch yields the position of the taken
 * echo in the list, or nothing when none was taken.
 */
#include "browser/search_mode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "browser/browser_context.h"
#include "browser/echo_list.h"
#include "common/config/config_record.h"
#include "common/keyboard/key_input.h"
#include "platform/exit/program_exit.h"
#include "tests/browser/echo_index_files.h"
#include "tests/support/golden_screen.h"
#include "tests/support/screen_capture.h"
#include "tests/support/snapshot_clock.h"

namespace zorblin {
namespace {

using platform::PcKey;
using platform::RecordingSpeaker;
using platform::TextConsole;
using platform::keys::AltS;
using platform::keys::Enter;
using platform::keys::Escape;
using testing::Echo;
using testing::ExpectGoldenScreen;
using testing::RowColours;
using testing::ScreenText;

class SearchModeTest : public ::testing::Test {
 protected:
  // Runs before every test body; the table test relies on the window count starting from what Init
  // leaves, since it expects zero windows after each search.
  SearchModeTest() {
    SetConfigDefaults(session.config);
    session.windows.Init();
    StartKeyboardUnit(session);
  }

  // Members are built in declaration order and each one refers to those above it: the clock wraps
  // test.console, machine borrows test parts and the clock, session takes machine, context takes
  // session and files takes context. Reordering them would hand a constructor a member that is not
  // yet built.
  platform::TestMachine test;
  testing::SnapshotClock clock{test.console};
  platform::Machine machine{test.console, test.keyboard, clock,          test.speaker, test.environment,
                            test.files,   test.children, test.exitSteps, test.terminal};
  Session session{machine};
  BrowserContext context{session};
  testing::EchoIndexFiles files{context, test.directory};

  // Echos whose tags, moderators and descriptions overlap in the ways a
  // search has to tell apart.
  void WriteEchos(bool database) {
    // Chosen so a search must tell cases apart: "ZEC" is a prefix of "ZEC_CHAT", "zecho" holds
    // "zec" only in lower case, one moderator appears in two spellings of case, "net" sits in
    // descriptions in several cases ("planet" included), and CAFE carries bytes above 0x7F.
    const std::vector<SummaryRecord> echos = {
        Echo("ZEC", "Zone Echo Coordinator conference", "Dale Hargrove"),
        Echo("NET_DEV", "Network software development", "Ola Brekke"),
        Echo("ZEC_CHAT", "Chat of the zone echo coordinators", "Dale Hargrove"),
        Echo("FIDONEWS", "The weekly FidoNet newsletter", "Ward Ellison"),
        Echo("INTERNET", "Gateways to the INTERNET", "dale hargrove"),
        Echo("zecho", "planet talk", "Someone"),
        Echo("CAFE", "Le CAF\x90 de Z\x9Arich", "Ren\x82 Dupont"),
    };
    // The database form keeps tag, description and moderator; the FIDONET.NA form keeps only tag
    // and description, joined by three blanks.
    if (database) {
      files.WriteDatabase(echos);
    } else {
      std::vector<std::string> lines;
      for (const auto& echo : echos) lines.push_back(echo.tag + "   " + echo.description);
      files.WriteFidonetNa(lines);
    }
    std::vector<std::string> tags;
    for (const auto& echo : echos) tags.push_back(echo.tag);
    // The EList is written in both forms with every tag, so the viewer that a 'y' answer opens has
    // the taken echo to show.
    files.WriteEList(tags);
  }

  // True only when both the last recorded tone and the last clock delay equal what the no-matches
  // notice produces; the table test resets both lists before each case, so an earlier case cannot
  // make this true.
  bool SaidNoMatches() const {
    return !test.speaker.Tones().empty() && test.speaker.Tones().back() == RecordingSpeaker::Tone{500, 30} &&
           !clock.delays.empty() && clock.delays.back() == 750;
  }
};

// One row of the table test; result is the taken echo's position among the seven written echos
// (ZEC 0, NET_DEV 1, ZEC_CHAT 2, FIDONEWS 3, INTERNET 4, zecho 5, CAFE 6), or nullopt.
struct SearchCase {
  const char* name;
  bool database;
  std::string lastSearch;            // offered as the default
  std::vector<PcKey> editKeys;       // typed into the search text field
  char field;                        // the hot letter in "Search for...", 0 when no menu shows
  std::string answers;               // one per match shown: 'n', '\r' decline, 'y' takes
  std::vector<std::string> shown;    // the tags shown, in order
  std::optional<int> result;
  std::string remembered;            // the last search text afterwards
  bool noMatches;
};

// Makes one key per character with scan code 0, then appends the closing key; Typed("") yields
// Enter alone, which the empty-text case uses to cancel.
std::vector<PcKey> Typed(std::string_view text, PcKey last = Enter) {
  std::vector<PcKey> keys;
  // Casting through uint8_t keeps bytes above 0x7F from turning negative where char is signed,
  // which the accented and Cyrillic inputs depend on.
  for (char c : text) keys.push_back(PcKey{static_cast<std::uint8_t>(c), 0});
  keys.push_back(last);
  return keys;
}

TEST_F(SearchModeTest, SearchesByFieldAnswerAndLastText) {
  // Worked case two: "zec" by tag shows ZEC, declined with 'n', then ZEC_CHAT, taken with 'y', so
  // the result is 2 and "ZEC" is remembered upper-cased. In case one the same search over
  // FIDONET.NA never shows "zecho"; in case five "zecho" is shown because its description holds
  // "net".
  const SearchCase cases[] = {
      {"tags of FIDONET.NA contain the text; lower-case tags are not found", false, "", Typed("zec"), 'e', "nn",
       {"ZEC", "ZEC_CHAT"}, std::nullopt, "ZEC", true},
      {"tags of the database, the second match taken", true, "", Typed("zec"), 'e', "ny", {"ZEC", "ZEC_CHAT"}, 2,
       "ZEC", false},
      {"moderators in any case, the match at index 0 taken", true, "", Typed("hargrove"), 'm', "y", {"ZEC"}, 0,
       "HARGROVE", false},
      {"moderators, every match declined", true, "", Typed("dale"), 'M', "n\rn", {"ZEC", "ZEC_CHAT", "INTERNET"},
       std::nullopt, "DALE", true},
      {"descriptions holding net, Net, NET or net", true, "", Typed("net"), 'd', "nnnn",
       {"NET_DEV", "FIDONEWS", "INTERNET", "zecho"}, std::nullopt, "NET", true},
      {"an empty text cancels without a message", true, "", Typed(""), 0, "", {}, std::nullopt, "", false},
      {"ESC repeats the last search", true, "FIDO", {Escape}, 'E', "y", {"FIDONEWS"}, 3, "FIDO", false},
      {"a typed character replaces the offered text", false, "ZEC", Typed("net"), 'e', "ny",
       {"NET_DEV", "INTERNET"}, 4, "NET", false},
      {"Cancel in the field menu", true, "", Typed("zec"), 'c', "", {}, std::nullopt, "ZEC", false},
      {"ESC in the field menu cancels", true, "", Typed("zec"), 27, "", {}, std::nullopt, "ZEC", false},
      {"no match at all", true, "", Typed("nothing"), 'd', "", {}, std::nullopt, "NOTHING", true},
      {"accented letters in either case", true, "", Typed("caf\x82 de z\x81rich"), 'd', "y", {"CAFE"}, 6,
       "CAF\x82 DE Z\x81RICH", false},
      {"a moderator's accented letter in capitals", true, "", Typed("REN\x90"), 'm', "y", {"CAFE"}, 6, "REN\x90",
       false},
  };
  // The fixture is reused across cases, so files, the speaker, the clock's delays and the last
  // search text are all reset here.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteEchos(c.database);
    test.speaker = RecordingSpeaker();
    clock.delays.clear();
    context.lastSearchText = c.lastSearch;
    for (const auto& key : c.editKeys) test.keyboard.Type(key);
    // The field key is queued only when a menu is expected; an empty text cancels before any menu
    // appears.
    if (c.field != 0) test.keyboard.Type(PcKey{static_cast<std::uint8_t>(c.field), 0});
    std::vector<std::string> shown;
    for (char answer : c.answers) {
      // Runs when the next key is read, that is while a match is on screen; row 10 from column 19
      // skips the six characters of "Echo: " written from column 13, leaving only the tag.
      test.keyboard.Then([&] {
        std::string row = ScreenText(test.console, 10, 19, 10, 42);
        shown.push_back(row);
      });
      test.keyboard.Type(PcKey{static_cast<std::uint8_t>(answer), 0});
      // A 'y' opens the EList viewer on the match, and RunSearch returns only after that viewer is
      // left.
      if (answer == 'y') test.keyboard.Type(Escape);  // closes the EList viewer
    }
    const std::optional<int> result = RunSearch(context);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(context.lastSearchText, c.remembered);
    EXPECT_EQ(SaidNoMatches(), c.noMatches);
    // After every case the search must leave no window open, consume every queued key and hide the
    // cursor.
    EXPECT_EQ(session.windows.Count(), 0);
    EXPECT_TRUE(test.keyboard.Exhausted());
    EXPECT_EQ(test.console.Cursor().shape, platform::CursorShape::Hidden);
  }
}

// Follows one search step by step: the text window, the field menu, a match under the walk's
// progress mark, and the no-matches notice.
TEST_F(SearchModeTest, TheSearchWindowTheFieldMenuAndTheWalk) {
  WriteEchos(true);
  test.keyboard.Then([&] {
    EXPECT_EQ(ScreenText(test.console, 19, 30, 22, 69),
              "╔═Search Mode══════════════════════════╗\n"
              "║Enter Search String:                  ║\n"
              "║->                                    ║\n"
              "╚════════════════════════ENTER cancels═╝");
    // RowColours gives two hex digits per cell, so columns 30 to 33 yield eight digits.
    EXPECT_EQ(RowColours(test.console, 19, 30, 33), "0C0C0404");  // light red frame, red title
    EXPECT_EQ(RowColours(test.console, 22, 55, 56), "0F0F");
    ExpectGoldenScreen(test.console, "browser/search_window");
  });
  // "chat" by description matches only ZEC_CHAT, the one match the later 'n' declines.
  test.keyboard.Type("chat").Type(Enter);
  test.keyboard.Then([&] {
    EXPECT_EQ(ScreenText(test.console, 15, 53, 20, 68),
              "╓─Search for...╖\n"
              "║ E)cho tag    ║\n"
              "║ M)oderator   ║\n"
              "║ D)escription ║\n"
              "║   C)ancel    ║\n"
              "╙──────────────╜");
    EXPECT_EQ(RowColours(test.console, 15, 53, 54), "0404");
    EXPECT_EQ(RowColours(test.console, 16, 55, 57), "4F4F4F");  // the bar, white on red
    EXPECT_EQ(RowColours(test.console, 17, 55, 56), "0C07");  // hot letter
    ExpectGoldenScreen(test.console, "browser/search_field_menu");
  });
  test.keyboard.Type(PcKey{'d', 0});
  test.keyboard.Then([&] {
    // Under the information window the walk shows its progress mark.
    EXPECT_EQ(ScreenText(test.console, 19, 30, 22, 69),
              "╔═Search Mode══════════════════════════╗\n"
              "║Searching...-                         ║\n"
              "║                                      ║\n"
              "╚══════════════════════════════════════╝");
    EXPECT_EQ(RowColours(test.console, 20, 31, 31), "0F");
    EXPECT_EQ(RowColours(test.console, 20, 43, 43), "0C");  // the mark takes the blank
    EXPECT_EQ(ScreenText(test.console, 10, 13, 10, 40), "Echo: ZEC_CHAT");
    ExpectGoldenScreen(test.console, "browser/search_match");
  });
  test.keyboard.Type(PcKey{'n', 0});
  EXPECT_EQ(RunSearch(context), std::nullopt);
  // The notice has left the screen by the time RunSearch returns; clock.screens holds the copies
  // the snapshot clock kept, the last of them showing the notice.
  ASSERT_FALSE(clock.screens.empty());
  EXPECT_EQ(ScreenText(clock.screens.back(), 19, 30, 22, 69),
            "╔═Search Mode══════════════════════════╗\n"
            "║NO MATCHES FOUND!                     ║\n"
            "║                                      ║\n"
            "╚══════════════════════════════════════╝");
  ExpectGoldenScreen(clock.screens.back(), "browser/search_no_matches");
}

// A format that is neither index, with no database written, ends in the no-matches notice rather
// than in an error.
TEST_F(SearchModeTest, AnEmptyIndexReadsNothingAndFindsNothing) {
  context.session.config.indexFormat = 200;  // and no database at all
  test.keyboard.Type("zec").Type(Enter).Type(PcKey{'m', 0});
  EXPECT_EQ(RunSearch(context), std::nullopt);
  EXPECT_TRUE(SaidNoMatches());
}

// The file is cut to its first three 160-byte records: the cut file is expected to raise DOS error
// 100 and, on the second round, the removed file error 2.
TEST_F(SearchModeTest, ADatabaseGoneOrCutShortIsARuntimeError) {
  WriteEchos(true);
  const std::string bytes = test.directory.Read("ZORBLIN.SDB");
  test.directory.Write("ZORBLIN.SDB", bytes.substr(0, 3 * 160));
  for (const auto& [cut, number] : {std::pair{true, 100}, std::pair{false, 2}}) {
    if (!cut) std::filesystem::remove(test.directory.Path() / "ZORBLIN.SDB");
    test.keyboard.Type("nobody").Type(Enter).Type(PcKey{'m', 0});
    try {
      RunSearch(context);
      ADD_FAILURE() << "no run-time error";
    } catch (const platform::DosError& error) {
      EXPECT_EQ(error.Number(), number);
    }
    // The error leaves the search's windows open; closing them lets the second round start from
    // none.
    session.windows.CloseAll();
  }
}

// A list in Cyrillic is searched with Cyrillic typed on a terminal that
// sends it: the field shows the letters, the walk compares without regard to
// case, and the text offered next time is the one typed.
TEST_F(SearchModeTest, CyrillicTypedIntoTheFieldFindsADescriptionInEitherCase) {
  // Both texts are in the source's UTF-8; the description holds the search word in capitals, so a
  // match needs a comparison that ignores case.
  files.WriteDatabase({Echo("RU.SYSOP", "Общий РАЗГОВОР сисопов", "Иван Петров"), Echo("NET_DEV", "Network", "Ola")});
  files.WriteEList({"RU.SYSOP", "NET_DEV"});
  // Types code points as a terminal would send them, not PC key bytes.
  test.keyboard.Type(std::u32string_view(U"разговор"));
  std::string field;
  test.keyboard.Then([&] { field = ScreenText(test.console, 21, 31, 21, 68); });
  test.keyboard.Type(Enter).Type(PcKey{'d', 0});
  std::string shown;
  test.keyboard.Then([&] { shown = ScreenText(test.console, 10, 13, 10, 40); });
  test.keyboard.Type(PcKey{'y', 0}).Type(Escape);
  EXPECT_EQ(RunSearch(context), 0);
  EXPECT_EQ(field, "-> разговор");
  EXPECT_EQ(shown, "Echo: RU.SYSOP");
  EXPECT_EQ(context.lastSearchText, "разговор");
  // Offered again, a letter taken off and an ASCII one put in its place.
  test.keyboard.Type(platform::keys::End).Type(platform::keys::Backspace).Type("x");
  test.keyboard.Then([&] { field = ScreenText(test.console, 21, 31, 21, 68); });
  test.keyboard.Type(Enter).Type(PcKey{'m', 0});
  EXPECT_EQ(RunSearch(context), std::nullopt);
  EXPECT_EQ(field, "-> разговоx");
  EXPECT_EQ(context.lastSearchText, "разговоX");  // upper-casing touches ASCII letters only
  EXPECT_TRUE(SaidNoMatches());
}

// A database compiled from a summary in code page 866, the network's
// charset: its texts are read in it, by the search and by the window.
TEST_F(SearchModeTest, ADatabaseInTheNetworksCharsetIsSearchedAndShownInIt) {
  // Makes the search and the information window read the database texts in code page 866, so typed
  // Cyrillic can match bytes stored in it.
  context.listCharset = platform::TextCharset::Cp866;
  // "Общий РАЗГОВОР", moderator "Иван" in code page 866.
  files.WriteDatabase({Echo("RU.SYSOP", "\x8E\xA1\xE9\xA8\xA9 \x90\x80\x87\x83\x8E\x82\x8E\x90", "\x88\xA2\xA0\xAD",
                            {2, 5020, 1, 0}),
                       Echo("NET_DEV", "Network", "Ola")});
  files.WriteEList({"RU.SYSOP", "NET_DEV"});
  test.keyboard.Type(std::u32string_view(U"иван"));
  test.keyboard.Type(Enter).Type(PcKey{'m', 0});
  std::string shown;
  test.keyboard.Then([&] { shown = ScreenText(test.console, 10, 13, 12, 40); });
  test.keyboard.Type(PcKey{'y', 0}).Type(Escape);
  EXPECT_EQ(RunSearch(context), 0);
  // The moderator's address {2, 5020, 1, 0} is shown as zone:net/node.point, "(2:5020/1.0)".
  EXPECT_EQ(shown, "Echo: RU.SYSOP\nОбщий РАЗГОВОР\nModerator: Иван (2:5020/1.0)");
}

// A netmail to a match's moderator does not end the search, but the list
// ends right after it and is built anew.
TEST_F(SearchModeTest, AModeratorNetmailDuringTheSearchLetsItGoOnAndRebuildsTheList) {
  // Starts from the echo list with ALT-S, so the list's own loop runs around the search.
  WriteEchos(true);
  session.config.sysopName = "Demo Sysop";
  session.config.ownAddress = {1, 234, 56, 0};
  session.config.netmailDir = ".\\NETMAIL\\";
  session.config.editorPath = "nano";
  std::filesystem::create_directory(test.directory.Path() / "netmail");
  // The editor child writes the message body into the file named by its last argument.
  test.children.SetAction([](const platform::RecordingChildRunner::Call& call) {
    std::ofstream(call.arguments.back(), std::ios::binary) << "Hello moderator\r\n";
  });
  test.keyboard.Type(AltS).Type("dale").Type(Enter).Type(PcKey{'m', 0});
  // ALT-M on the first match (ZEC) writes a netmail to its moderator; the subject and a second
  // Enter follow.
  test.keyboard.Type(platform::keys::AltM).Type("Your echo").Type(Enter).Type(Enter);  // subject, no crash
  // A key without a meaning in the information window closes the notice
  // that confirms the netmail.
  test.keyboard.TypeAhead(platform::keys::F(5));
  // After the netmail the walk has gone on to the second match, ZEC_CHAT; the two 'n' answers then
  // decline it and INTERNET.
  test.keyboard.Then([&] { EXPECT_EQ(ScreenText(test.console, 10, 13, 10, 40), "Echo: ZEC_CHAT"); });
  test.keyboard.Type(PcKey{'n', 0}).Type(PcKey{'n', 0});
  RunEchoList(context);  // ends by itself after the search
  EXPECT_TRUE(SaidNoMatches());
  // The list ended by itself: its last key is ESC (27) and it asks to be rebuilt.
  EXPECT_EQ(context.lastKey, 27);
  EXPECT_TRUE(context.restartList);
  EXPECT_EQ(test.children.Calls().size(), 1U);
  // Exactly one editor run and one netmail file, so the netmail was not written twice.
  ASSERT_EQ(std::distance(std::filesystem::directory_iterator(test.directory.Path() / "netmail"),
                          std::filesystem::directory_iterator()),
            1);
}

// The list moves its cursor to the match taken, the first echo included.
TEST_F(SearchModeTest, AltSInTheListPutsTheCursorOnTheMatchTaken) {
  WriteEchos(true);
  // Finds the list row (screen rows 4 to 20) whose cell at column 6 has the highlight attribute
  // 0x1F and returns that row's text; empty when none is highlighted.
  const auto highlighted = [&] {
    for (int row = 1; row <= 17; ++row) {
      if (test.console.At(3 + row, 6).attr == 0x1F) return ScreenText(test.console, 3 + row, 6, 3 + row, 25);
    }
    return std::string();
  };
  // "hargrove" by moderator matches only ZEC, the first echo, which the cursor must still reach.
  test.keyboard.Type(AltS).Type("hargrove").Type(Enter).Type(PcKey{'m', 0}).Type(PcKey{'y', 0}).Type(Escape);
  test.keyboard.Then([&] { EXPECT_EQ(highlighted(), "ZEC"); });
  test.keyboard.Type(AltS).Type("dale").Type(Enter).Type(PcKey{'m', 0});
  // Declines ZEC and ZEC_CHAT, takes INTERNET.
  test.keyboard.Type(PcKey{'n', 0}).Type(PcKey{'n', 0}).Type(PcKey{'y', 0}).Type(Escape);
  test.keyboard.Then([&] { EXPECT_EQ(highlighted(), "INTERNET"); });
  // Both tag matches declined: the cursor stays on INTERNET from the previous search.
  test.keyboard.Type(AltS).Type("zec").Type(Enter).Type(PcKey{'e', 0}).Type(PcKey{'n', 0}).Type(PcKey{'n', 0});
  test.keyboard.Then([&] { EXPECT_EQ(highlighted(), "INTERNET"); });  // nothing taken: the cursor stays
  test.keyboard.Type(Escape);
  RunEchoList(context);
}

}  // namespace
}  // namespace zorblin
