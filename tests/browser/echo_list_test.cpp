/*
 * Tests the echo list window by queueing keys on the fixture and running RunEchoList until Escape,
 * AltX or the key queue ends the run. Checks run while the list waits for a key and read the
 * console by window row, where window row r is console row r + 3. A cell with attribute 0x1F marks
 * the highlighted entry. Other tests check the outcome after the run returns, through the tagged
 * list, the speaker's recorded tones, the clock's delays and lastKey. Many tests rely on the
 * cursor starting at index 8 in a long list and on the last entry in a short one.
 */
#include "browser/echo_list.h"

#include <gtest/gtest.h>

#include "tests/browser/browser_fixture.h"

namespace zorblin {
namespace {

using platform::CharacterKey;
using platform::keys::AltC;
using platform::keys::AltX;
using platform::keys::Down;
using platform::keys::Escape;
using platform::keys::PageDown;
using testing::RowBytes;
using testing::SegmentHasColour;

// Each test gets its own fixture, so tags, tones and queued keys never carry over from one test to
// the next.
class EchoListTest : public ::testing::Test {
 protected:
  testing::BrowserFixture f;

  // The text of window row `row` (1..17) of the list.
  std::string ListRow(int row) const { return RowBytes(f.Console(), 3 + row, 6, 25); }
  // The row (1..17) whose entry is highlighted, 0 when none.
  int HighlightedRow() const {
    // Only column 6, the first cell inside the frame, is sampled. That is enough because the
    // highlight always starts at an entry's first character.
    for (int row = 1; row <= 17; ++row) {
      if (f.Console().At(3 + row, 6).attr == 0x1F) return row;
    }
    return 0;
  }
  // This spans 22 columns, from the left corner at column 5 to the right corner at column 26. The
  // speed-search text starts 2 bytes in, at column 7.
  std::string BottomFrame() const { return RowBytes(f.Console(), 21, 5, 26); }
};

TEST_F(EchoListTest, TheListWindowWithItsFrameTitleShadowAndHighlight) {
  f.SetNumberedEchos(40);
  f.Check([&] {
    const auto& console = f.Console();
    EXPECT_TRUE(console.FullScreen());
    EXPECT_EQ(console.Cursor().shape, platform::CursorShape::Hidden);
    // The top frame is built from a corner, one horizontal, the 15-byte title, four horizontals
    // and a corner, which takes 22 columns. That is why the title colour check covers columns 7 to
    // 21.
    EXPECT_EQ(RowBytes(console, 3, 5, 26), "\xC9\xCD" "Available Echos" + std::string(4, '\xCD') + "\xBB");
    EXPECT_TRUE(SegmentHasColour(console, 3, 7, 21, 0x09));
    EXPECT_EQ(console.At(3, 5).attr, 0x07);
    EXPECT_EQ(RowBytes(console, 21, 5, 26), "\xC8" + std::string(20, '\xCD') + "\xBC");
    EXPECT_EQ(console.At(12, 5).glyph, 0xBA);
    // The shadow to the right darkens the shade blocks without replacing them.
    EXPECT_EQ(console.At(10, 27).glyph, 0xB1);
    // The shadow is two columns wide at 27 and 28. Only column 28 takes attribute 0x08, and column
    // 29 is back to 0x07.
    EXPECT_EQ(console.At(10, 28).attr, 0x08);
    EXPECT_EQ(console.At(10, 29).attr, 0x07);
    EXPECT_EQ(console.At(22, 28).attr, 0x08);
    EXPECT_EQ(ListRow(1), "ECHO000             ");
    EXPECT_EQ(ListRow(17), "ECHO016             ");
    // With 40 entries the window shows indices 0 to 16, and the cursor starts at index 8, which is
    // row 9.
    EXPECT_EQ(HighlightedRow(), 9);
    // Only the entry's own characters carry the highlight.
    EXPECT_TRUE(SegmentHasColour(console, 12, 6, 13, 0x1F));
    EXPECT_TRUE(SegmentHasColour(console, 12, 14, 25, 0x07));
  });
  f.Keys().Type(Escape);
  RunEchoList(f.context);
  EXPECT_EQ(f.t.session.windows.Count(), 0);
  EXPECT_EQ(f.context.lastKey, 27);
}

// The first echo of FIDONET.NA is entry 0: the search once began at entry 1
// and never found it.
TEST_F(EchoListTest, SpeedSearchMovesToTheFirstMatchFromTheFirstEchoAndShowsTheText) {
  // All 19 entries fit in the window, so each row number is the entry's index plus 1.
  f.SetEchos({"AREA0 ", "ZECHO ", "AREA2 ", "ZEC ", "ZED ", "MORE1 ", "MORE2 ", "MORE3 ", "MORE4 ", "MORE5 ",
              "MORE6 ", "MORE7 ", "MORE8 ", "MORE9 ", "MORE10 ", "MORE11 ", "MORE12 ", "MORE13 ", "ZEC "});
  f.Keys().Type("ze");
  f.Check([&] {
    EXPECT_EQ(f.context.lastKey, 'e');
    EXPECT_EQ(HighlightedRow(), 2);  // "ZECHO " at index 1, the first to start with "ZE"
    // The typed text is shown upper-cased on the bottom frame in colour 0x0F.
    EXPECT_EQ(BottomFrame().substr(2, 2), "ZE");
    EXPECT_TRUE(SegmentHasColour(f.Console(), 21, 7, 8, 0x0F));
  });
  f.Keys().Type("c");
  f.Check([&] { EXPECT_EQ(HighlightedRow(), 4) << "ZEC typed whole: ZEC at index 3, not ZECHO"; });
  f.Keys().Type("x");
  f.Check([&] {
    EXPECT_EQ(HighlightedRow(), 4);  // "ZECX" matches nothing: the cursor stays
    EXPECT_EQ(BottomFrame().substr(2, 4), "ZECX");
  });
  // Down moves the cursor from index 3 to index 4 and also clears the search text from the frame.
  f.Keys().Type(Down);
  f.Check([&] {
    EXPECT_EQ(HighlightedRow(), 5);  // the extended key also acts
    EXPECT_EQ(BottomFrame(), "\xC8" + std::string(20, '\xCD') + "\xBC");
  });
  // After Down the text is empty, so "M" starts a fresh search. Backspace then removes the "M"
  // before "a" searches on its own.
  f.Keys().Type("M");
  f.Check([&] { EXPECT_EQ(ListRow(HighlightedRow()), "MORE1               "); });
  f.Keys().Type(platform::keys::Backspace).Type("a");
  f.Check([&] { EXPECT_EQ(HighlightedRow(), 1) << "AREA0, the list's first echo"; });
  f.Keys().Type(Escape);
  RunEchoList(f.context);
}

// A hub's echos follow the index in the hub's order: ECHO_A typed whole once
// landed on ECHO_ADS, listed before it, and Space tagged that.
TEST_F(EchoListTest, ATagTypedWholeFindsThatEchoBeforeALongerOne) {
  // ECHO_A sits at index 3, after ECHO_ADS and ECHO_AB, which share its prefix. The exact whole
  // match is preferred over both.
  f.SetEchos({"LINUX ", "ECHO_ADS", "ECHO_AB", "ECHO_A", "ECHO_B"});
  f.Keys().Type("echo_a");
  f.Check([&] { EXPECT_EQ(ListRow(HighlightedRow()), "ECHO_A              "); });
  // Space tags the highlighted entry and ends the search. "echo_" then matches no entry whole, so
  // the first entry with that prefix wins.
  f.Keys().Type(" ").Type("echo_");
  f.Check([&] { EXPECT_EQ(ListRow(HighlightedRow()), "ECHO_ADS            ") << "no whole match: the first"; });
  f.Keys().Type(Escape);
  RunEchoList(f.context);
  ASSERT_EQ(f.context.Shown().tagged.Count(), 1);
  // The slot holds the entry exactly as listed, which for this entry means no trailing space.
  EXPECT_EQ(f.context.Shown().tagged.Slot(1), "ECHO_A");
}

// R50 tags hold dots, othernets' digits, '!' and '&': the speed search once
// dropped the dot, so "RU.BINKD" searched "RUBINKD" and Space tagged
// RU.FREEBSD. Each text lands on its echo, and Space after a tag typed whole
// tags exactly that echo.
TEST_F(EchoListTest, TagsWithDotsDigitsAndSignsAreTypedWholeAndTaggedExactly) {
  struct Case {
    const char* typed;
    const char* lands;   // the highlighted entry, as the window shows it
    const char* tagged;  // what Space then tags
  };
  const Case cases[] = {
      {"ru.binkd", "RU.BINKD", "RU.BINKD"},
      {"ru.f", "RU.FIDONET", "RU.FIDONET"},
      {"su.fidotech", "SU.FIDOTECH", "SU.FIDOTECH"},
      {"mo.test", "MO.TEST", "MO.TEST"},
      {"n5020.sysop", "N5020.SYSOP", "N5020.SYSOP"},
      {"n5020.", "N5020.HOBBY", "N5020.HOBBY"},
      {"2600_hacks", "2600_HACKS", "2600_HACKS"},
      {"agn!news", "AGN!NEWS", "AGN!NEWS"},
      {"r&d", "R&D", "R&D"},
      {"r&d.", "R&D.TALK", "R&D.TALK"},
      {"fsx.", "FSX.GEN", "FSX.GEN"},
      {"x+y=z", "X+Y=Z", "X+Y=Z"},
      {"(old)~1", "(OLD)~1", "(OLD)~1"},
      {"a/b,c", "A/B,C", "A/B,C"},
      {"#$%*", "#$%*", "#$%*"},
  };
  // A new fixture is made for each case, so every case starts with no tags and the cursor in its
  // starting place.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    testing::BrowserFixture list;
    list.SetEchos({"RU.BINKD", "RU.FIDONET", "RU.FREEBSD", "RUBINKD", "SU.FIDOTECH", "SU.TRAVEL", "MO.FIDONET.TODAY",
                   "MO.TEST", "N5020.HOBBY", "N5020.SYSOP", "N5020SYSOP", "2600_HACKS", "2600HACKS", "AGN!NEWS",
                   "AGNNEWS", "R&D.TALK", "R&D", "RD", "FSXGEN", "FSX.GEN", "X+Y=Z", "XY", "(OLD)~1", "A/B,C",
                   "AB", "#$%*"});
    std::string landed;
    list.Keys().Type(c.typed);
    list.Check([&] {
      for (int row = 1; row <= 17; ++row) {
        if (list.Console().At(3 + row, 6).attr == 0x1F) landed = RowBytes(list.Console(), 3 + row, 6, 25);
      }
    });
    list.Keys().Type(" ").Type(Escape);
    RunEchoList(list.context);
    // The window pads each entry to 20 columns, so the expected text is padded the same way.
    EXPECT_EQ(landed, c.lands + std::string(20 - std::string_view(c.lands).size(), ' '));
    ASSERT_EQ(list.context.Shown().tagged.Count(), 1);
    EXPECT_EQ(list.context.Shown().tagged.Slot(1), c.tagged);
  }
}

// "-" during a speed search once neither ended it nor, to the eye, acted:
// the letters after it went on growing the old text.
TEST_F(EchoListTest, MinusDuringASpeedSearchTagsForUnlinkingAndEndsTheSearch) {
  // The "-" tags the highlighted entry, "GOLDED ", as "-GOLDED", without its trailing space.
  f.SetEchos({"X ", "GOLDED ", "LINUX ", "LINUXNEWS "});
  f.Keys().Type("gol-");
  f.Check([&] {
    EXPECT_EQ(BottomFrame(), "\xC8" + std::string(20, '\xCD') + "\xBC") << "the tag cleared the text";
    ASSERT_EQ(f.context.Shown().tagged.Count(), 1);
    EXPECT_EQ(f.context.Shown().tagged.Slot(1), "-GOLDED");
  });
  f.Keys().Type("linuxn");
  f.Check([&] {
    EXPECT_EQ(ListRow(HighlightedRow()), "LINUXNEWS           ") << "a new search";
    EXPECT_EQ(BottomFrame().substr(2, 6), "LINUXN");
  });
  f.Keys().Type(Escape);
  RunEchoList(f.context);
}

// Insert in the list: a robot command needs no tagged echo (a request of
// %LIST alone), and the prompt says what the line may hold.
TEST_F(EchoListTest, InsertAddsARequestLineWithNothingTagged) {
  // The prompt takes up rows 19 and 20, between columns 11 and 63.
  f.SetEchos({"X ", "GOLDED "});
  f.Keys().Type(platform::keys::Insert);
  f.Check([&] {
    EXPECT_EQ(testing::ScreenText(f.Console(), 19, 11, 20, 63),
              "Add an echo tag, -TAG to unlink or %COMMAND (%LIST):\n->");
  });
  // The line is stored upper-cased, so "%list" becomes the slot "%LIST".
  f.Keys().Type("%list").Type(platform::keys::Enter).Type(Escape);
  RunEchoList(f.context);
  ASSERT_EQ(f.context.Shown().tagged.Count(), 1);
  EXPECT_EQ(f.context.Shown().tagged.Slot(1), "%LIST");
}

TEST_F(EchoListTest, SpeedSearchPlacesTheWindowAroundMatchesNearTheEnd) {
  // The window shows the last 17 of the 60 entries, indices 43 to 59, which puts ECHO058 on row
  // 16.
  f.SetNumberedEchos(60);
  f.Keys().Type("ECHO058");
  f.Check([&] {
    EXPECT_EQ(ListRow(1), "ECHO043             ");  // window from N - 16
    EXPECT_EQ(ListRow(HighlightedRow()), "ECHO058             ");
  });
  f.Keys().Type(Escape);
  RunEchoList(f.context);
}

TEST_F(EchoListTest, APastedTextLandsOnItsFirstMatch) {
  // ZEC appears at both index 0 and index 3. The first whole match, index 0, is chosen even though
  // the "e" and "c" arrived together.
  f.SetEchos({"ZEC ", "ZEBRA ", "ZED ", "ZEC ", "ZECHO ", "ZEC2 "});
  // "e" and "c" arrive while "z" is being handled.
  f.Keys().Type("z").TypeAhead(CharacterKey('e')).TypeAhead(CharacterKey('c')).Type(" ");
  f.Check([&] {
    EXPECT_EQ(HighlightedRow(), 1);  // index 0, ZEC whole
    EXPECT_EQ(BottomFrame(), "\xC8" + std::string(20, '\xCD') + "\xBC") << "Space ended the search";
  });
  f.Keys().Type(Escape);
  RunEchoList(f.context);
  ASSERT_EQ(f.context.Shown().tagged.Count(), 1);
  // Space tags the entry with its trailing space, giving "ZEC ".
  EXPECT_EQ(f.context.Shown().tagged.Slot(1), "ZEC ");
}

// Keys that arrive together (a held key, a paste, a fast typist over ssh)
// are all acted on, in order.
TEST_F(EchoListTest, KeysThatArriveTogetherAllActInOrder) {
  // One Down plus nine typed ahead makes ten moves, taking the cursor from index 8 to index 18.
  f.SetNumberedEchos(40);
  f.Keys().Type(Down);
  for (int i = 0; i < 9; ++i) f.Keys().TypeAhead(Down);
  f.Check([&] { EXPECT_EQ(ListRow(HighlightedRow()), "ECHO018             "); });  // ten down from index 8
  // Another Down reaches index 19. Each Space then tags the current entry before the Down that
  // follows it, so indices 19, 20 and 21 are tagged.
  f.Keys().Type(Down);
  for (int i = 0; i < 3; ++i) f.Keys().TypeAhead(platform::keys::Space).TypeAhead(Down);
  f.Keys().Type(Escape);
  RunEchoList(f.context);
  ASSERT_EQ(f.context.Shown().tagged.Count(), 3);
  EXPECT_EQ(f.context.Shown().tagged.Slot(1), "ECHO019 ");
  EXPECT_EQ(f.context.Shown().tagged.Slot(3), "ECHO021 ");
}

// The "y" queued together with AltC is dropped, so the question stays open for the "n" typed next
// and the single tag survives.
TEST_F(EchoListTest, AYesThatArrivesWithAltCDoesNotAnswerItsQuestion) {
  f.SetNumberedEchos(30);
  f.Keys().Type(" ").Type(AltC).TypeAhead(CharacterKey('y'));
  f.Check([&] { EXPECT_NE(testing::ScreenText(f.Console()).find("Are you sure?"), std::string::npos); });
  f.Keys().Type("n").Type(Escape);
  RunEchoList(f.context);
  EXPECT_EQ(f.context.Shown().tagged.Count(), 1);
}

// These snapshots are taken before any typing. They let the test confirm later that a long search
// text paints nothing beyond the frame or on the row below it.
TEST_F(EchoListTest, ALongSpeedSearchShowsWhatFitsOnTheFrameAndSearchesWithAllOfIt) {
  // The two long entries differ only at their 18th letter. Landing on the "...QR" entry shows that
  // all 18 typed letters take part in the search, not only the 16 that are displayed.
  f.SetEchos({"X ", "ABCDEFGHIJKLMNOPQZ ", "ABCDEFGHIJKLMNOPQR ", "Y "});
  std::string rowAfterFrame;
  std::string coloursAfterFrame;
  std::string rowBelow;
  f.Check([&] {
    rowAfterFrame = RowBytes(f.Console(), 21, 27, 80);
    coloursAfterFrame = testing::RowColours(f.Console(), 21, 27, 80);
    rowBelow = testing::RowColours(f.Console(), 22, 1, 80);
  });
  // The frame shows 16 letters in columns 7 to 22. Three horizontals and the corner then complete
  // its 22 columns.
  const std::string frameWithText = "\xC8\xCD" "ABCDEFGHIJKLMNOP" "\xCD\xCD\xCD\xBC";
  f.Keys().Type("abcdefghijklmnopqr");
  f.Check([&] {
    EXPECT_EQ(ListRow(HighlightedRow()), "ABCDEFGHIJKLMNOPQR  ");
    EXPECT_EQ(BottomFrame(), frameWithText);
  });
  // The text is now 26 letters long and matches nothing. The cursor stays where it was and the
  // frame still shows only the first 16 letters.
  f.Keys().Type("stuvwxyz");
  f.Check([&] {
    EXPECT_EQ(ListRow(HighlightedRow()), "ABCDEFGHIJKLMNOPQR  ");
    EXPECT_EQ(BottomFrame(), frameWithText);
    EXPECT_TRUE(testing::SegmentHasColour(f.Console(), 21, 7, 22, 0x0F));
    EXPECT_EQ(f.Console().At(21, 23).attr, 0x07);
    EXPECT_EQ(RowBytes(f.Console(), 21, 27, 80), rowAfterFrame);
    EXPECT_EQ(testing::RowColours(f.Console(), 21, 27, 80), coloursAfterFrame);
    EXPECT_EQ(testing::RowColours(f.Console(), 22, 1, 80), rowBelow);
  });
  f.Keys().Type(Down);
  f.Check([&] { EXPECT_EQ(BottomFrame(), "\xC8" + std::string(20, '\xCD') + "\xBC"); });
  f.Keys().Type(Escape);
  RunEchoList(f.context);
}

// Typed letters are compared as capitals, so the entry "lower " at index 1 is skipped and "LOWER "
// at index 2 is found.
TEST_F(EchoListTest, LowerCaseTypingSearchesCapitalsAndLowerCaseEntriesAreNeverFound) {
  f.SetEchos({"X ", "lower ", "LOWER ", "Y "});
  f.Keys().Type("lo");
  f.Check([&] { EXPECT_EQ(ListRow(HighlightedRow()), "LOWER               "); });
  f.Keys().Type(Escape);
  RunEchoList(f.context);
}

// The list starts on THREE at index 3. Up moves to "TWO " and Space tags it. Up moves to "two ",
// and tagging that is refused with a single beep.
TEST_F(EchoListTest, SpaceTagsOnceAndADuplicateInAnyCaseOnlyBeeps) {
  f.SetEchos({"ONE ", "two ", "TWO ", "THREE "});
  f.Keys().Type(platform::keys::Up).Type(" ").Type(platform::keys::Up).Type(" ");
  f.Keys().Type(Escape);
  RunEchoList(f.context);  // starts on the last entry of this short list
  ASSERT_EQ(f.context.Shown().tagged.Count(), 1);
  EXPECT_EQ(f.context.Shown().tagged.Slot(1), "TWO ");
  EXPECT_EQ(f.t.test.speaker.Tones(), (std::vector<platform::RecordingSpeaker::Tone>{{500, 30}}));
}

TEST_F(EchoListTest, AFiftyFirstTagIsRefusedWithTheBeepAndANotice) {
  f.SetNumberedEchos(60);
  // 51 rounds of Space and Down try to tag indices 0 to 50. The 51st try is refused, which leaves
  // ECHO049 in slot 50.
  f.Keys().Type(platform::keys::Home);
  for (int i = 0; i < 51; ++i) f.Keys().Type(" ").Type(Down);
  f.Keys().Type(Escape);
  RunEchoList(f.context);
  EXPECT_EQ(f.context.Shown().tagged.Count(), 50);
  EXPECT_EQ(f.context.Shown().tagged.Slot(50), "ECHO049 ");
  EXPECT_EQ(f.t.test.speaker.Tones().back(), (platform::RecordingSpeaker::Tone{500, 30}));
  EXPECT_EQ(f.t.test.clock.Delays().back(), 1000);
}

TEST_F(EchoListTest, MovesBeyondTheEndsBeep) {
  f.SetNumberedEchos(20);
  // Down at the end, PageDown at the end and Up at the top each beep. End and Home do not.
  f.Keys().Type(platform::keys::End).Type(Down).Type(PageDown).Type(platform::keys::Home).Type(platform::keys::Up);
  f.Keys().Type(Escape);
  RunEchoList(f.context);
  const platform::RecordingSpeaker::Tone refused{1600, 20};
  EXPECT_EQ(f.t.test.speaker.Tones(), (std::vector<platform::RecordingSpeaker::Tone>{refused, refused, refused}));
}

// With no entries nothing is highlighted, and the first row is blank.
TEST_F(EchoListTest, AnEmptyIndexShowsAnEmptyWindowAndRefusesEverything) {
  f.SetEchos({});
  f.Check([&] {
    EXPECT_EQ(HighlightedRow(), 0);
    EXPECT_EQ(ListRow(1), std::string(20, ' '));
  });
  // These keys produce three tones in all, and none of them adds a tag.
  f.Keys().Type(Down).Type(PageDown).Type(platform::keys::End).Type(" ").Type("A").Type(Escape);
  RunEchoList(f.context);
  EXPECT_EQ(f.context.Shown().tagged.Count(), 0);
  EXPECT_EQ(f.t.test.speaker.Tones().size(), 3U);
}

TEST_F(EchoListTest, LongEntriesAreCutSoEveryRowStaysInItsPlace) {
  // The first entry is 24 bytes and is cut to the window's 20 columns.
  f.SetEchos({"SYSOPS_OF_THE_NORTH_WOOD", "NEXT "});
  f.Check([&] {
    EXPECT_EQ(ListRow(1), "SYSOPS_OF_THE_NORTH_");
    EXPECT_EQ(ListRow(2), "NEXT                ");
  });
  f.Keys().Type(Escape);
  RunEchoList(f.context);
}

TEST_F(EchoListTest, AKeyThatClosesAHelpScreenDoesNotActInTheList) {
  f.SetNumberedEchos(30);
  // F1 opens help, and the Space that closes it is used up there, so nothing is tagged.
  f.Keys().Type(platform::keys::F(1)).Type(" ").Type(Escape);
  RunEchoList(f.context);
  EXPECT_EQ(f.context.Shown().tagged.Count(), 0);
}

// A rebuild after a program run once dropped every tag; nothing here needs
// that, so the tagged list stays slot for slot.
TEST_F(EchoListTest, ARebuildKeepsTheTaggedList) {
  f.SetNumberedEchos(30);
  f.Tag({"OLD ", "-GONE", "%QUERY"});
  // restartList makes the run rebuild the list. The flag has to come back false, and the three
  // slots have to come back unchanged.
  f.context.restartList = true;
  f.Keys().Type(Escape);
  RunEchoList(f.context);
  ASSERT_EQ(f.context.Shown().tagged.Count(), 3);
  EXPECT_EQ(f.context.Shown().tagged.Slot(1), "OLD ");
  EXPECT_EQ(f.context.Shown().tagged.Slot(2), "-GONE");
  EXPECT_EQ(f.context.Shown().tagged.Slot(3), "%QUERY");
  EXPECT_FALSE(f.context.restartList);
}

// "golded", Space, "linux" once searched "GOLDEDLINUX", and Backspace did
// nothing.
TEST_F(EchoListTest, SpaceEndsASpeedSearchAndBackspaceShortensIt) {
  // Space tags the matched "GOLDED " with its trailing space and clears the search text.
  f.SetEchos({"X ", "GOLDED ", "GOLDWARE ", "LINUX ", "LINEAR ", "LINUXNEWS "});
  f.Keys().Type("golded ");
  f.Check([&] {
    EXPECT_EQ(BottomFrame(), "\xC8" + std::string(20, '\xCD') + "\xBC") << "the tag cleared the text";
    ASSERT_EQ(f.context.Shown().tagged.Count(), 1);
    EXPECT_EQ(f.context.Shown().tagged.Slot(1), "GOLDED ");
  });
  f.Keys().Type("linuxn");
  f.Check([&] {
    EXPECT_EQ(ListRow(HighlightedRow()), "LINUXNEWS           ");
    EXPECT_EQ(BottomFrame().substr(2, 6), "LINUXN");
  });
  f.Keys().Type(platform::keys::Backspace);
  f.Check([&] {
    EXPECT_EQ(ListRow(HighlightedRow()), "LINUX               ") << "back to the shorter text's match";
    // Backspace removes the last letter of the frame text and puts back the horizontal it was
    // covering.
    EXPECT_EQ(BottomFrame().substr(2, 6), "LINUX\xCD");
  });
  // Two more Backspaces leave "LIN", and "e" makes it "LINE", which matches LINEAR at index 4.
  f.Keys().Type(platform::keys::Backspace).Type(platform::keys::Backspace).Type("e");  // "LINE"
  f.Check([&] { EXPECT_EQ(ListRow(HighlightedRow()), "LINEAR              "); });
  // Down to "L" (LINUX), then the empty text leaves the cursor, and a
  // Backspace more does nothing.
  for (int i = 0; i < 5; ++i) f.Keys().Type(platform::keys::Backspace);
  f.Check([&] {
    EXPECT_EQ(BottomFrame(), "\xC8" + std::string(20, '\xCD') + "\xBC");
    EXPECT_EQ(ListRow(HighlightedRow()), "LINUX               ");
  });
  f.Keys().Type(Escape);
  RunEchoList(f.context);
  EXPECT_EQ(f.context.Shown().tagged.Count(), 1);
}

// With no tags, "?" gives one tone and a 1000 delay for the notice, and no window opens.
TEST_F(EchoListTest, QuestionMarkWithoutTagsShowsTheNotice) {
  f.SetNumberedEchos(30);
  f.Keys().Type("?");
  f.Keys().Type(Escape);
  RunEchoList(f.context);
  EXPECT_EQ(f.t.test.speaker.Tones(), (std::vector<platform::RecordingSpeaker::Tone>{{800, 20}}));
  EXPECT_EQ(f.t.test.clock.Delays(), std::vector<int>{1000});
}

TEST_F(EchoListTest, QuestionMarkOpensTheTaggedWindowAndTheListGoesOn) {
  f.SetNumberedEchos(30);
  // Space tags ECHO008, and "?" opens the tagged window with that slot on its first row.
  f.Keys().Type(" ").Type("?");
  f.Check([&] { EXPECT_EQ(RowBytes(f.Console(), 4, 6, 13), "ECHO008 "); });
  f.Keys().Type(Escape);  // leaves the tagged window
  // After Escape only the list window is open, and its title is drawn again.
  f.Check([&] {
    EXPECT_EQ(f.context.lastKey, 81);
    EXPECT_EQ(f.t.session.windows.Count(), 1);
    EXPECT_EQ(RowBytes(f.Console(), 3, 7, 21), "Available Echos");
  });
  f.Keys().Type(Escape);
  RunEchoList(f.context);
  EXPECT_EQ(f.context.Shown().tagged.Count(), 1);
}

TEST_F(EchoListTest, AltXEndsTheProgramWithExitCodeZero) {
  f.SetNumberedEchos(30);
  // The tag made here does not change the exit code: the run still ends with 0, and the closing
  // banner leaves the name on row 1.
  f.Keys().Type(" ").Type(AltX);
  EXPECT_EQ(testing::BrowserFixture::ExitCodeOf([&] { RunEchoList(f.context); }), 0);
  EXPECT_EQ(testing::ScreenText(f.Console(), 1, 1, 1, 80), "Zorblin 1.0");
}

TEST_F(EchoListTest, AltCAsksBeforeClearingTheTags) {
  f.SetNumberedEchos(30);
  // The first AltC, answered "n", keeps both tags. The second, answered "y", clears them.
  f.Keys().Type(" ").Type(Down).Type(" ").Type(AltC).Type("n").Type(AltC).Type("y");
  f.Keys().Type(Escape);
  RunEchoList(f.context);
  EXPECT_EQ(f.context.Shown().tagged.Count(), 0);
}

}  // namespace
}  // namespace zorblin
