/*
 * Tests ShowEListEntry, which finds an echo's entry in ELIST412.TXT and shows it in a framed,
 * scrollable window, running against a scripted console and keyboard. Each test writes a small
 * EchoList with WriteEList, queues keys on a WatchingKeyboard that copies the screen whenever the
 * viewer waits, then calls ShowEListEntry. It then checks those copies, the speaker's tones, the
 * tagged list and any .NFO file written. SnapshotClock keeps the screens of timed notices. Tests
 * that run several cases build a fresh Machine and Session per case so their screen copies stay
 * apart.
 */
#include "index/elist/elist_viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/session.h"
#include "common/tags/tagged_list.h"
#include "platform/doubles/test_machine.h"
#include "tests/index/elist/elist_fixture.h"
#include "tests/index/elist/watching_keyboard.h"
#include "tests/support/golden_screen.h"
#include "tests/support/screen_capture.h"
#include "tests/support/snapshot_clock.h"

namespace zorblin {
namespace {

using platform::CharacterKey;
using platform::TextConsole;
using testing::DosText;
using testing::HeaderLine;
using testing::NumberedLines;
using testing::RowColours;
using testing::ScreenText;
namespace keys = platform::keys;

// Written before and after the entry's lines in every .NFO file.
const std::string kSeparator(55, '=');
// Its length places the expected text so that it ends at column 76 of the bottom frame row.
const std::string kHint = "ENTER, ESC - Exit  SPACE - Tag Echo  W - Write to file";

// The screen's glyphs and colours, for comparing whole screens.
std::string Dump(const TextConsole& console) {
  // Glyphs first, then each row's colour string for columns 1 to 80, so two dumps are equal only
  // when both glyphs and attributes match.
  std::string dump = ScreenText(console);
  for (int row = 1; row <= TextConsole::kRows; ++row) dump += "\n" + RowColours(console, row, 1, 80);
  return dump;
}

// An entry of n lines, the last one ending it.
std::vector<std::string> Entry(int lineCount) {
  auto lines = NumberedLines(lineCount - 1);
  lines.push_back("LAST CHANGED " + std::to_string(lineCount));
  return lines;
}

class EListViewerTest : public ::testing::Test {
 protected:
  platform::TestMachine test;
  testing::WatchingKeyboard keys{test.console};
  testing::SnapshotClock clock{test.console};
  // Members are built in declaration order, so keys and clock exist before machine takes them in
  // place of the TestMachine's own keyboard and clock.
  platform::Machine machine{test.console, keys,         clock,          test.speaker, test.environment,
                            test.files,   test.children, test.exitSteps, test.terminal};
  Session session{machine};
  TaggedList tagged;
  std::string background;

  void SetUp() override {
    SetConfigDefaults(session.config);
    session.windows.Init();
    // Something to cover and give back; row 25 stays blank, as it is under
    // the browser's screen.
    for (int row = 1; row < TextConsole::kRows; ++row) {
      // Rows 1 to 24 get '.' in attribute 0x17, so any cell the viewer leaves uncovered or fails
      // to restore shows up in a Dump.
      for (int column = 1; column <= TextConsole::kColumns; ++column) test.console.Put(row, column, {'.', 0x17});
    }
    // Taken after the fill; ExpectAllClosed and the per-case checks compare against it.
    background = Dump(test.console);
  }

  void WriteEList(const std::vector<std::string>& entry, const std::string& shortName = "ZEC") {
    // The header carries shortName as its last characters, which is where the .NFO file name is
    // read from.
    std::vector<std::string> lines = {"EchoList text, made for the tests", HeaderLine("ZEC", shortName)};
    lines.insert(lines.end(), entry.begin(), entry.end());
    // A second header and end line follow, so the ZEC entry must stop at its own LAST CHANGED line
    // and not run on.
    lines.push_back(HeaderLine("OTHER", "OTHER"));
    lines.push_back("LAST CHANGED");
    test.directory.Write("ELIST412.TXT", DosText(lines));
  }
  // "ZEC " with its blank is the FIDONET.NA form of the tag, and it matches only the ZEC header.
  void Show(std::string_view tag = "ZEC ") { ShowEListEntry(session, tagged, tag); }
  // at() throws if the viewer waited fewer times than the test expects.
  const TextConsole& Seen(std::size_t wait) const { return keys.Screens().at(wait); }
  static std::string Text(const TextConsole& console, int row, int left = 1, int right = 80) {
    return ScreenText(console, row, left, row, right);
  }
  // The bottom-left title of the viewer, whose frame ends on `bottomRow`.
  static std::string BottomLeft(const TextConsole& console, int bottomRow) {
    return Text(console, bottomRow, 3, 18);
  }
  // Every window closed, the dotted background back, and every queued key consumed.
  void ExpectAllClosed() const {
    EXPECT_EQ(session.windows.Count(), 0);
    EXPECT_EQ(Dump(test.console), background);
    EXPECT_TRUE(keys.Exhausted());
  }
};

// An entry of a code page 866 list shows its letters, as the network's
// charset says; in code page 437 (and auto) the same bytes are its glyphs.
TEST_F(EListViewerTest, AnEntryIsShownInTheNetworksCharset) {
  // Raw bytes, followed by a line that ends the entry; the cases below give the text each charset
  // must show for them.
  WriteEList({"\x8E\xA1\xE9\xA8\xA9 \xE0\xA0\xA7\xA3\xAE\xA2\xAE\xE0 \xC9\xCD\xBB", "LAST CHANGED 2"});
  const std::pair<platform::TextCharset, std::string> cases[] = {
      {platform::TextCharset::Cp866, "Общий разговор ╔═╗"},
      {platform::TextCharset::Cp437, "ÄíΘ¿⌐ αáºú«ó«α ╔═╗"},
  };
  // Each charset gets its own keyboard and session, so screens from one run never count for the
  // other.
  for (const auto& [charset, shown] : cases) {
    testing::WatchingKeyboard watch(test.console);
    platform::Machine m{test.console, watch,         clock,          test.speaker, test.environment,
                        test.files,   test.children, test.exitSteps, test.terminal};
    Session fresh{m};
    SetConfigDefaults(fresh.config);
    fresh.windows.Init();
    // Escape closes the viewer at its first wait, so screen 0 is the open viewer.
    watch.Type(keys::Escape);
    ShowEListEntry(fresh, tagged, "ZEC ", charset);
    const TextConsole& seen = watch.Screens().at(0);
    bool found = false;
    // Every row is searched, so the test does not depend on where the window is placed.
    for (int row = 1; row <= TextConsole::kRows; ++row) found = found || Text(seen, row).find(shown) != std::string::npos;
    EXPECT_TRUE(found) << shown << "\n" << ScreenText(seen);
  }
}

TEST_F(EListViewerTest, TheWindowFitsTheEntry) {
  struct Case {
    int lineCount;
    int top;
    int height;
  };
  // Short entries open at row 10 with height lines+2 (1 line gives 3 rows). From 15 lines the
  // window opens at row 3, and its height stops at 19 once there are 17 lines (rows 3 to 21), so
  // 18 and 40 lines also give 19.
  const Case cases[] = {{1, 10, 3}, {2, 10, 4}, {15, 3, 17}, {16, 3, 18}, {17, 3, 19}, {18, 3, 19}, {40, 3, 19}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lineCount);
    testing::WatchingKeyboard watch(test.console);
    platform::Machine pc{test.console, watch, clock, test.speaker, test.environment, test.files, test.children,
                         test.exitSteps, test.terminal};
    Session fresh(pc);
    WriteEList(Entry(c.lineCount));
    watch.Type(keys::Enter);
    ShowEListEntry(fresh, tagged, "ZEC ");
    const TextConsole& seen = watch.Screens().at(0);
    // For 17 lines: 3 + 19 - 1 = 21.
    const int bottom = c.top + c.height - 1;
    EXPECT_EQ(Text(seen, c.top - 1, 1, 1), ".");
    EXPECT_EQ(Text(seen, c.top, 1, 1), "╒");
    EXPECT_EQ(Text(seen, bottom, 1, 1), "╘");
    EXPECT_EQ(Text(seen, c.top, 78, 78), "╕");
    EXPECT_EQ(seen.At(c.top, 1).attr, 0x09);
    EXPECT_EQ(Text(seen, c.top + 1, 2, 77), c.lineCount == 1 ? "LAST CHANGED 1" : "Entry line 1");
    const int shown = std::min(c.lineCount, 17);
    EXPECT_EQ(Text(seen, c.top + shown, 2, 77),
              shown == c.lineCount ? "LAST CHANGED " + std::to_string(shown) : "Entry line " + std::to_string(shown));
    EXPECT_EQ(seen.At(c.top + 1, 2).attr, 0x03);
    // The shadow: two columns on the right and the row below, moved right.
    EXPECT_EQ(seen.At(c.top, 79).attr, 0x08);
    // The shadow row starts two columns right of the frame, so columns 1 and 2 below it stay
    // background.
    EXPECT_EQ(seen.At(bottom + 1, 3).attr, 0x08);
    EXPECT_EQ(Text(seen, bottom + 1, 1, 2), "..");
    EXPECT_EQ(Dump(test.console), background);
  }
}

TEST_F(EListViewerTest, TitlesAndColours) {
  WriteEList(Entry(18));
  keys.Type(keys::Enter);
  Show();
  const TextConsole& seen = Seen(0);
  EXPECT_EQ(Text(seen, 3, 3, 6), "ZEC");
  EXPECT_EQ(RowColours(seen, 3, 3, 6), "0B0B0B0B");
  EXPECT_EQ(Text(seen, 3, 59, 78), "═EList Information═╕");
  EXPECT_EQ(RowColours(seen, 3, 60, 60), "0E");
  EXPECT_EQ(Text(seen, 21, 76 - static_cast<int>(kHint.size()) + 1, 76), kHint);
  EXPECT_EQ(RowColours(seen, 21, 76, 76), "01");
  EXPECT_EQ(BottomLeft(seen, 21), "Top of Info═════");
  EXPECT_EQ(RowColours(seen, 21, 13, 14), "0F09");
  testing::ExpectGoldenScreen(seen, "index/elist_viewer");
  ExpectAllClosed();
}

TEST_F(EListViewerTest, SeventeenLinesFitWithoutTitleAndDownBeeps) {
  WriteEList(Entry(17));
  // With everything on view, Down, Up and 'P' (an alias of Down) each beep, so there are three
  // tones. Seen(3), taken before Enter, equals Seen(0) because nothing scrolled.
  keys.Type(keys::Down).Type(keys::Up).Type(CharacterKey('P')).Type(keys::Enter);
  Show();
  // With no scrolling, the bottom-left title is plain frame line.
  EXPECT_EQ(BottomLeft(Seen(0), 21), "════════════════");
  EXPECT_EQ(RowColours(Seen(0), 21, 3, 18), "09090909090909090909090909090909");
  EXPECT_EQ(Text(Seen(3), 20, 2, 77), "LAST CHANGED 17");
  EXPECT_EQ(Dump(Seen(3)), Dump(Seen(0)));
  const std::vector<platform::RecordingSpeaker::Tone> beeps(3, {1600, 20});
  EXPECT_EQ(test.speaker.Tones(), beeps);
  ExpectAllClosed();
}

TEST_F(EListViewerTest, EighteenLinesScrollByOne) {
  WriteEList(Entry(18));
  // Eighteen lines leave a single step of scrolling, so the second Down is the only beep.
  keys.Type(keys::Down).Type(keys::Down).Type(keys::Up).Type(CharacterKey('P')).Type(CharacterKey('H'));
  keys.Type(keys::Escape);
  Show();
  struct Step {
    std::string bottomLeft;
    std::string topLine;
  };
  const Step steps[] = {
      {"Top of Info═════", "Entry line 1"},      // at the start
      {"End of Info═════", "Entry line 2"},      // Down
      {"End of Info═════", "Entry line 2"},      // Down at the end beeps
      {"Top of Info═════", "Entry line 1"},      // Up
      {"End of Info═════", "Entry line 2"},      // "P" is Down
      {"Top of Info═════", "Entry line 1"},      // "H" is Up
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    EXPECT_EQ(BottomLeft(Seen(i), 21), steps[i].bottomLeft) << i;
    EXPECT_EQ(Text(Seen(i), 4, 2, 77), steps[i].topLine) << i;
  }
  EXPECT_EQ(Text(Seen(1), 20, 2, 77), "LAST CHANGED 18");
  EXPECT_EQ(test.speaker.Tones(), (std::vector<platform::RecordingSpeaker::Tone>{{1600, 20}}));
  ExpectAllClosed();
}

TEST_F(EListViewerTest, EntriesLongerThanFiftyLinesAreHeldWhole) {
  // Sixty lines are all held: after 43 steps down the last one stands at the bottom.
  WriteEList(Entry(60));
  // 60 lines with 17 visible allow 43 steps down; the 44th Down beeps once. Seen(43) is the screen
  // after 43 steps.
  keys.Type(keys::Down, 44).Type(keys::Enter);
  Show();
  EXPECT_EQ(Text(Seen(43), 4, 2, 77), "Entry line 44");
  EXPECT_EQ(Text(Seen(43), 20, 2, 77), "LAST CHANGED 60");
  EXPECT_EQ(BottomLeft(Seen(43), 21), "End of Info═════");
  EXPECT_EQ(test.speaker.Tones().size(), 1u);
}

TEST_F(EListViewerTest, AnEntryBeyondTheLimitEndsWithTheCutMark) {
  // 1200 lines are kept as 1000 plus the cut mark, 1001 rows in all. 1001 - 17 = 984 steps reach
  // the end, so Seen(984) shows the mark on the last row with no beep. The file holds exactly what
  // is viewed.
  WriteEList(Entry(1200));
  keys.Type(keys::Down, 984).Type(CharacterKey('w')).Type(keys::Enter);
  Show();
  EXPECT_EQ(Text(Seen(984), 19, 2, 77), "Entry line 1000");
  EXPECT_EQ(Text(Seen(984), 20, 2, 77), "[Entry cut after 1000 lines]");
  EXPECT_EQ(BottomLeft(Seen(984), 21), "End of Info═════");
  EXPECT_TRUE(test.speaker.Tones().empty());
  std::vector<std::string> written = NumberedLines(1000);
  written.push_back("[Entry cut after 1000 lines]");
  EXPECT_EQ(test.directory.Read("ZEC.NFO"),
            DosText({"EList information for: ZEC ", kSeparator}) + DosText(written) +
                DosText({kSeparator, "ZEC.NFO: product of Zorblin 1.0."}));
}

TEST_F(EListViewerTest, AnEntryOfExactlyTheLimitIsNotMarked) {
  // Here the 1000th line is the entry's own end line, so nothing is cut and no mark is added.
  WriteEList(Entry(1000));
  keys.Type(CharacterKey('W')).Type(keys::Enter);
  Show();
  EXPECT_EQ(test.directory.Read("ZEC.NFO"), DosText({"EList information for: ZEC ", kSeparator}) +
                                                DosText(Entry(1000)) +
                                                DosText({kSeparator, "ZEC.NFO: product of Zorblin 1.0."}));
}

TEST_F(EListViewerTest, LinesAreCutToTheWindowAndEachKeepsItsRow) {
  // 100 characters shrink to the 76 columns between the borders, on screen and in the file alike.
  const std::string wide(100, 'w');
  WriteEList({wide, "next", "LAST CHANGED"});
  keys.Type(CharacterKey('W')).Type(keys::Enter);
  Show();
  EXPECT_EQ(Text(Seen(0), 10, 2, 77), std::string(76, 'w'));
  EXPECT_EQ(Text(Seen(0), 11, 2, 77), "next");
  EXPECT_EQ(Text(Seen(0), 12, 2, 77), "LAST CHANGED");
  EXPECT_EQ(test.directory.Read("ZEC.NFO"),
            DosText({"EList information for: ZEC ", kSeparator, std::string(76, 'w'), "next", "LAST CHANGED",
                     kSeparator, "ZEC.NFO: product of Zorblin 1.0."}));
}

TEST_F(EListViewerTest, WriteShowsTheNoticeAndReturnClosesEverything) {
  struct Case {
    std::uint8_t key;
    std::string shortName;
    std::string fileName;
  };
  // Both cases of W write the file; the hostile short name "C:\\x" becomes C__x.NFO.
  const Case cases[] = {{'W', "ZEC", "ZEC.NFO"}, {'w', "ZEC", "ZEC.NFO"}, {'W', "C:\\x", "C__x.NFO"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileName);
    testing::WatchingKeyboard watch(test.console);
    platform::Machine pc{test.console, watch, clock, test.speaker, test.environment, test.files, test.children,
                         test.exitSteps, test.terminal};
    Session fresh(pc);
    // The 3000-byte file must be wholly overwritten, or the exact comparison below fails.
    test.directory.Write(c.fileName, std::string(3000, '#'));  // replaced
    WriteEList({"Zone echo.", "LAST CHANGED 1995"}, c.shortName);
    // 'x' and Down are swallowed by the "Press Return" notice without closing it; Enter then
    // closes the notice and the viewer. That makes four waits: the viewer, then three at the
    // notice.
    watch.Type(CharacterKey(c.key)).Type(CharacterKey('x')).Type(keys::Down).Type(keys::Enter);
    ShowEListEntry(fresh, tagged, "ZEC ");
    EXPECT_EQ(test.directory.Read(c.fileName),
              "EList information for: ZEC \r\n" + kSeparator + "\r\nZone echo.\r\nLAST CHANGED 1995\r\n" +
                  kSeparator + "\r\n" + c.fileName + ": product of Zorblin 1.0.\r\n");
    ASSERT_EQ(watch.Screens().size(), 4u);
    const std::string message = "EList Info written to file " + c.fileName + ".  Press Return: ";
    for (std::size_t wait = 1; wait < 4; ++wait) {
      // The message is padded to 58 columns between the notice's double borders.
      EXPECT_EQ(Text(watch.Screens()[wait], 9, 10, 69), "║" + message + std::string(58 - message.size(), ' ') + "║");
      EXPECT_EQ(watch.Screens()[wait].At(9, 11).attr, 0x0C);
    }
    EXPECT_EQ(fresh.windows.Count(), 0);
    EXPECT_EQ(Dump(test.console), background);
  }
}

TEST_F(EListViewerTest, SpaceTagsTheEchoEveryTime) {
  WriteEList(Entry(3));
  // Two Spaces append the tag twice, because the list takes duplicates. Each Space shows a
  // one-second notice captured by the clock and sounds an 800 Hz, 30 ms tone.
  keys.Type(keys::Space).Type(keys::Space).Type(keys::Enter);
  Show("ZEC ");
  ASSERT_EQ(tagged.Count(), 2);
  EXPECT_EQ(tagged.Slot(1), "ZEC ");
  EXPECT_EQ(tagged.Slot(2), "ZEC ");
  ASSERT_EQ(clock.screens.size(), 2u);
  EXPECT_EQ(clock.delays, (std::vector<int>{1000, 1000}));
  for (const auto& screen : clock.screens) {
    EXPECT_EQ(ScreenText(screen, 8, 30, 10, 44),
              "┌─────────────┐\n"
              "│Echo tagged! │\n"
              "└─────────────┘");
    EXPECT_EQ(screen.At(9, 31).attr, 0x0A);
  }
  testing::ExpectGoldenScreen(clock.screens.at(0), "index/elist_echo_tagged");
  EXPECT_EQ(test.speaker.Tones(), (std::vector<platform::RecordingSpeaker::Tone>{{800, 30}, {800, 30}}));
  // Seen(1), taken before the second Space, matches Seen(0), so the notice was removed and the
  // viewer redrawn.
  EXPECT_EQ(Dump(Seen(1)), Dump(Seen(0)));  // the notice is gone, the viewer stays
  ExpectAllClosed();
}

TEST_F(EListViewerTest, AFullTaggedListRefusesTheTag) {
  // Fills every slot; the Space must leave the count and the last slot unchanged and show the
  // refusal instead.
  for (int i = 1; i <= TaggedList::kSlots; ++i) tagged.Append("T" + std::to_string(i));
  WriteEList(Entry(3));
  keys.Type(keys::Space).Type(keys::Enter);
  Show();
  EXPECT_EQ(tagged.Count(), TaggedList::kSlots);
  EXPECT_EQ(tagged.Slot(50), "T50");
  ASSERT_EQ(clock.screens.size(), 1u);
  const std::string notice = ScreenText(clock.screens[0]);
  EXPECT_EQ(notice.find("Echo tagged!"), std::string::npos);
  EXPECT_NE(notice.find("No more than 50 echos can be tagged!"), std::string::npos);
  testing::ExpectGoldenScreen(clock.screens[0], "index/elist_tagged_list_full");
  ExpectAllClosed();
}

TEST_F(EListViewerTest, NoEntryShowsTheNoticeAndLeavesTheKey) {
  WriteEList(Entry(3));
  keys.Type(CharacterKey('q'));
  // No header matches "NOPE ", so only the notice appears and the key that dismisses it is left
  // for the caller.
  Show("NOPE ");
  EXPECT_EQ(ScreenText(Seen(0), 20, 10, 22, 59),
            "╔════════════════════════════════════════════════╗\n"
            "║No EList info found!  Press any key, please...  ║\n"
            "╚════════════════════════════════════════════════╝");
  EXPECT_EQ(Seen(0).At(21, 11).attr, 0x0E);
  testing::ExpectGoldenScreen(Seen(0), "index/elist_no_entry");
  EXPECT_EQ(session.windows.Count(), 0);
  EXPECT_EQ(Dump(test.console), background);
  // 'q' is still waiting in the buffer after ShowEListEntry returns.
  ASSERT_TRUE(keys.KeyPressed());
  EXPECT_EQ(keys.ReadKey(), 'q');
}

TEST_F(EListViewerTest, EscDuringTheScanReturnsAtOnce) {
  WriteEList(Entry(3));
  // Escape is already in the buffer while the list is scanned, so the viewer returns before any
  // wait: no screens and no tones.
  keys.TypeAhead(keys::Escape);
  Show();
  EXPECT_TRUE(keys.Screens().empty());
  EXPECT_TRUE(test.speaker.Tones().empty());
  ExpectAllClosed();
}

TEST(EListScanWindow, ShowsTheProgressAndTheWayOut) {
  testing::TestSession t;
  SetConfigDefaults(t.session.config);
  t.test.directory.Write("ELIST412.TXT", DosText({"first line", HeaderLine("ZEC", "ZEC"), "LAST CHANGED"}));
  std::string seen;
  std::string colours;
  // The scripted keyboard's Then step copies the scan window's rows 15 to 17 and their colours
  // when it is reached, before Enter is given.
  t.test.keyboard.TypeAhead(CharacterKey('x'));  // read and dropped by the first key test
  t.test.keyboard.Then([&] {
    seen = ScreenText(t.test.console, 15, 15, 17, 34);
    colours = RowColours(t.test.console, 16, 16, 33) + " " + RowColours(t.test.console, 17, 16, 31);
  });
  t.test.keyboard.Type(keys::Enter);
  TaggedList tagged;
  ShowEListEntry(t.session, tagged, "ZEC ");
  EXPECT_EQ(seen,
            "╒══════════════════╕\n"
            "│Scanning EList... │\n"  // keys are read before the first line: the mark has not turned yet
            "╘═<ESC> to abort═══╛");
  EXPECT_EQ(colours, "040404040404040404040404040404040404" " 0C0F0F0F0F0F0F0F0F0F0F0F0F0F0F0C");
  // Both the typed-ahead 'x' and Enter were consumed.
  EXPECT_TRUE(t.test.keyboard.Exhausted());
}

}  // namespace
}  // namespace zorblin
