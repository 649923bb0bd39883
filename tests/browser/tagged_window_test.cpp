/*
 * Drives the tagged-list editor through a test fixture. Keys are queued first, and each Check
 * lambda reads the console as it stands after the keys typed before it. Run calls EditTaggedList
 * and then closes the session's window, after which the slots are read back. A list row is console
 * row 3 + row, columns 6 to 25, under the frame on row 3. The tests cover colours, paging keys and
 * the letters equal to their scan codes, undo, unlink marks, typed insertions and FindEchoIndex.
 */
#include "browser/tagged_window.h"

#include <gtest/gtest.h>

#include "tests/browser/browser_fixture.h"

namespace zorblin {
namespace {

using platform::CharacterKey;
using platform::keys::Delete;
using platform::keys::Escape;
using testing::RowBytes;

class TaggedWindowTest : public ::testing::Test {
 protected:
  testing::BrowserFixture f;

  // Fills slots 1..count with "T1 ", "T2 " and so on, each ending in a space as a tag slot does.
  void TagNumbered(int count) {
    for (int i = 1; i <= count; ++i) f.context.Shown().tagged.Append("T" + std::to_string(i) + " ");
  }
  // Trailing blanks are trimmed, so slot text "T1 " reads back as "T1".
  std::string Row(int row) const {
    std::string text = RowBytes(f.Console(), 3 + row, 6, 25);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  // The attribute of the row's first tag column, where the cursor, deleted and plain colours
  // differ.
  std::uint8_t RowColour(int row) const { return f.Console().At(3 + row, 6).attr; }
  std::vector<std::string> Slots() const {
    std::vector<std::string> slots;
    for (int n = 1; n <= f.context.Shown().tagged.Count(); ++n) slots.push_back(f.context.Shown().tagged.Slot(n));
    return slots;
  }
  void Run() {
    EditTaggedList(f.context);
    f.t.session.windows.Close();
  }
};

// With five tags the cursor starts on slot 5; Up then Delete marks slot 4, which stays on screen
// as "->DELETED<-" until the editor returns.
TEST_F(TaggedWindowTest, OpensOverTheListWithItsColours) {
  TagNumbered(5);
  f.Keys().Type(platform::keys::Up).Type(Delete);
  f.Check([&] {
    const auto& console = f.Console();
    EXPECT_EQ(RowBytes(console, 3, 5, 26), "\xC9\xCD\xCD\xCD\xCD" "Tagged Echos" + std::string(4, '\xCD') + "\xBB");
    EXPECT_EQ(console.At(3, 5).attr, 0x01);
    EXPECT_EQ(console.At(3, 10).attr, 0x0A);
    EXPECT_EQ(Row(1), "T1");
    EXPECT_EQ(RowColour(1), 0x03);
    EXPECT_EQ(Row(4), "->DELETED<-");
    EXPECT_EQ(RowColour(4), 0x3B);  // the cursor slot, deleted or not
    EXPECT_EQ(Row(5), "T5");
    EXPECT_EQ(RowColour(5), 0x03);
  });
  f.Keys().Type(platform::keys::Down);
  f.Check([&] {
    EXPECT_EQ(RowColour(4), 0x0D);  // a deleted slot off the cursor
    EXPECT_EQ(RowColour(5), 0x3B);
  });
  f.Keys().Type(Escape);
  Run();
  // Leaving drops the deleted slot and closes the gap, so four slots remain.
  EXPECT_EQ(Slots(), (std::vector<std::string>{"T1 ", "T2 ", "T3 ", "T5 "}));
  EXPECT_EQ(f.context.lastKey, 81);
}

// The page opens at {1, 9}: rows 1 to 17 show T1 to T17, and the cursor is on row 9.
TEST_F(TaggedWindowTest, ThirtyTagsStartOnSlotNineShowingSeventeen) {
  TagNumbered(30);
  f.Check([&] {
    EXPECT_EQ(Row(1), "T1");
    EXPECT_EQ(Row(17), "T17");
    EXPECT_EQ(RowColour(9), 0x3B);
  });
  f.Keys().Type(Escape);
  Run();
}

// The deletions go slot 5 then slot 4, so the first undo brings back slot 4 while slot 5 still
// holds kDeletedMark. The lower-case second undo brings back slot 5.
TEST_F(TaggedWindowTest, UndoRestoresInReverseOrderAndNothingIsLost) {
  TagNumbered(5);
  f.Keys().Type(Delete).Type(platform::keys::Up).Type(Delete);  // slot 5, then slot 4
  f.Keys().Type("U");
  f.Check([&] {
    EXPECT_EQ(f.context.Shown().tagged.Slot(4), "T4 ");
    EXPECT_EQ(f.context.Shown().tagged.Slot(5), kDeletedMark);
  });
  f.Keys().Type("u").Type("U").Type(Escape);  // the third undo has nothing left: beep
  Run();
  EXPECT_EQ(Slots(), (std::vector<std::string>{"T1 ", "T2 ", "T3 ", "T4 ", "T5 "}));
  EXPECT_EQ(f.t.test.speaker.Tones(), (std::vector<platform::RecordingSpeaker::Tone>{{1600, 20}}));
}

// The cursor stays on slot 3 after a deletion, so both deletions hit it. Undoing all of them still
// leaves "T3 ", not the deleted mark.
TEST_F(TaggedWindowTest, UndoAllGivesASlotDeletedTwiceItsFirstText) {
  TagNumbered(3);
  f.Keys().Type(Delete).Type(Delete).Type(platform::keys::CtrlV).Type(Escape);
  Run();
  EXPECT_EQ(Slots(), (std::vector<std::string>{"T1 ", "T2 ", "T3 "}));
}

// Slot 2 is deleted first, then slot 1; leaving with both marked removes them all.
TEST_F(TaggedWindowTest, DeletingEverySlotLeavesAnEmptyList) {
  TagNumbered(2);
  f.Keys().Type(Delete).Type(platform::keys::Up).Type("S").Type(Escape);  // "S" acts as Delete
  Run();
  EXPECT_EQ(f.context.Shown().tagged.Count(), 0);
}

// Twenty tags open at {1, 9}. PgDn gives {4, 20}, and Home and End put the cursor on rows 1 and
// 17. PgUp gives {1, 4}. Three Ups reach slot 1, and the fourth is refused with the only tone.
TEST_F(TaggedWindowTest, CharactersActAsTheScanCodesTheyEqual) {
  TagNumbered(20);
  // "Q" = PgDn, "G" = Home, "O" = End, "I" = PgUp, "v" = Ctrl-PgDn, "H" = Up, "P" = Down
  f.Keys().Type("Q");
  f.Check([&] {
    EXPECT_EQ(Row(1), "T4");
    EXPECT_EQ(RowColour(17), 0x3B);
  });
  f.Keys().Type("G");
  f.Check([&] { EXPECT_EQ(RowColour(1), 0x3B); });
  f.Keys().Type("O");
  f.Check([&] { EXPECT_EQ(RowColour(17), 0x3B); });
  f.Keys().Type("I");
  f.Check([&] {
    EXPECT_EQ(Row(1), "T1");
    EXPECT_EQ(RowColour(4), 0x3B);
  });
  f.Keys().Type("H").Type("H").Type("H").Type("H");  // the fourth beeps at slot 1
  f.Check([&] { EXPECT_EQ(RowColour(1), 0x3B); });
  f.Keys().Type("v");
  f.Check([&] { EXPECT_EQ(Row(17), "T20"); });
  f.Keys().Type(platform::keys::CtrlPageUp);
  f.Check([&] { EXPECT_EQ(RowColour(1), 0x3B); });
  f.Keys().Type(Escape);
  Run();
  EXPECT_EQ(f.t.test.speaker.Tones().size(), 1U);
}

// The cursor goes from slot 5 to 4, then to 2. Deleting 2, moving to 3 and deleting 3 leaves T1,
// T4, T5 only if every typed-ahead key is handled, in order.
TEST_F(TaggedWindowTest, KeysThatArriveTogetherAllActInOrder) {
  TagNumbered(5);
  f.Keys().Type(platform::keys::Up);  // slot 4
  f.Keys().TypeAhead(platform::keys::Up).TypeAhead(platform::keys::Up);  // slot 2
  // "S" deletes, "P" moves down, "S" deletes again.
  f.Keys().TypeAhead(CharacterKey('S')).TypeAhead(CharacterKey('P')).TypeAhead(CharacterKey('S'));
  f.Keys().Type(Escape);
  Run();
  EXPECT_EQ(Slots(), (std::vector<std::string>{"T1 ", "T4 ", "T5 "}));
}

// Each pass first goes to the end, so the key under test has somewhere to go. Its character and
// scan code are printed on a failure to tell which of the three failed.
TEST_F(TaggedWindowTest, CtrlHomeAndItsLetterGoToTheFirstSlotAsCtrlPgUpDoes) {
  TagNumbered(40);
  for (const platform::PcKey key : {platform::keys::CtrlHome, CharacterKey('w'), platform::keys::CtrlPageUp}) {
    f.Keys().Type(platform::keys::CtrlPageDown);
    f.Check([&] { EXPECT_EQ(Row(17), "T40"); });
    f.Keys().Type(key);
    f.Check([&] {
      EXPECT_EQ(Row(1), "T1") << key.character << "/" << key.scan;
      EXPECT_EQ(RowColour(1), 0x3B) << key.character << "/" << key.scan;
    });
  }
  f.Keys().Type(Escape);
  Run();
}

// Exit code 0 and the closing banner on row 1 show that Alt-X ends the whole program from inside
// the window.
TEST_F(TaggedWindowTest, AltXEndsTheProgram) {
  TagNumbered(2);
  f.Keys().Type(platform::keys::AltX);
  EXPECT_EQ(testing::BrowserFixture::ExitCodeOf([&] { EditTaggedList(f.context); }), 0);
  EXPECT_EQ(testing::ScreenText(f.Console(), 1, 1, 1, 80), "Zorblin 1.0");
}

// "-" once shared ALT-X's code and quit at once, every tag lost. It marks
// the cursor slot's echo for unlinking now, refused as in the list.
TEST_F(TaggedWindowTest, MinusMarksTheCursorSlotForUnlinking) {
  using Tone = platform::RecordingSpeaker::Tone;
  const std::string longest(TaggedList::kSlotLength, 'L');  // no room for its "-"
  const std::string indexLongest(24, 'I');  // an index tag has room
  struct Case {
    const char* what;
    std::vector<std::string> slots;  // the cursor starts on the last one
    std::vector<std::string> after;
    std::vector<Tone> tones;
  };
  // The tones tell the refusals apart. {500, 30} is given when the slot cannot be marked: it is
  // already an unlink line, another slot names the echo regardless of case, or there is no room.
  // {1600, 20} is given for a robot command.
  const Case cases[] = {
      {"an echo to link becomes one to unlink", {"ZEC ", "LINUX "}, {"ZEC ", "-LINUX"}, {}},
      {"an unlink line stays: a duplicate", {"ZEC ", "-LINUX"}, {"ZEC ", "-LINUX"}, {{500, 30}}},
      {"another slot names the echo: a duplicate", {"-LINUX", "linux "}, {"-LINUX", "linux "}, {{500, 30}}},
      {"a robot command only beeps", {"ZEC ", "%QUERY"}, {"ZEC ", "%QUERY"}, {{1600, 20}}},
      {"a tag without room for the minus says so", {"ZEC ", longest}, {"ZEC ", longest}, {{500, 30}}},
      {"an index tag of 24 characters has room", {"ZEC ", indexLongest}, {"ZEC ", "-" + indexLongest}, {}},
  };
  // Each case needs a fresh fixture: with two slots the cursor opens on slot 2, the slot "-" acts
  // on.
  for (const auto& c : cases) {
    testing::BrowserFixture g;
    for (const auto& slot : c.slots) g.context.Shown().tagged.Append(slot);
    std::string notice;  // the refusal closes itself after a pause
    // The notice is read from the screen while the clock's delay runs, before it closes.
    g.t.test.clock.OnDelay([&](int) { notice = testing::ScreenText(g.Console()); });
    g.Keys().Type("-").Type(Escape);
    // -1, unlike the 0 that Alt-X gives, shows that "-" did not end the program.
    EXPECT_EQ(testing::BrowserFixture::ExitCodeOf([&] { EditTaggedList(g.context); }), -1) << c.what;
    std::vector<std::string> slots;
    for (int n = 1; n <= g.context.Shown().tagged.Count(); ++n) slots.push_back(g.context.Shown().tagged.Slot(n));
    EXPECT_EQ(slots, c.after) << c.what;
    EXPECT_EQ(g.t.test.speaker.Tones(), c.tones) << c.what;
    // ScreenText joins rows with newlines, so they are removed before searching for the tag cut to
    // 37 characters.
    if (c.slots.back() == longest) {
      std::erase(notice, '\n');
      EXPECT_NE(notice.find(std::string(37, 'L') + "... is too long to unlink from here"), std::string::npos)
          << notice;
    }
  }
}

// Undo gives back the slot's text from before the mark, "LINUX " with its trailing space.
TEST_F(TaggedWindowTest, AnUnlinkMarkIsUndoneAsADeletionIs) {
  f.context.Shown().tagged.Append("ZEC ");
  f.context.Shown().tagged.Append("LINUX ");
  f.Keys().Type("-");
  f.Check([&] { EXPECT_EQ(Row(2), "-LINUX"); });
  f.Keys().Type("U").Type(Escape);
  Run();
  EXPECT_EQ(Slots(), (std::vector<std::string>{"ZEC ", "LINUX "}));
}

// The prompt says what a line may be: a tag, "-TAG" or a robot command.
TEST_F(TaggedWindowTest, InsertAddsATypedTagInCapitalsWithABlankWithoutADuplicateTest) {
  // "R" acts as Insert here, and Backspace edits the line before Enter. The same tag typed twice
  // is added twice.
  TagNumbered(1);
  f.Keys().Type(platform::keys::Insert);
  f.Check([&] {
    EXPECT_EQ(testing::ScreenText(f.Console(), 19, 11, 20, 63),
              "Add an echo tag, -TAG to unlink or %COMMAND (%LIST):\n->");
  });
  f.Keys().Type("zec").Type(platform::keys::Enter);
  f.Keys().Type("R").Type("zeX").Type(platform::keys::Backspace).Type("c").Type(platform::keys::Enter);
  f.Keys().Type(platform::keys::Insert).Type(platform::keys::Enter);  // an empty line adds nothing
  f.Keys().Type(platform::keys::Insert).Type("   ").Type(platform::keys::Enter);  // nor does a blank one
  f.Keys().Type(Escape);
  Run();
  EXPECT_EQ(Slots(), (std::vector<std::string>{"T1 ", "ZEC ", "ZEC "}));
}

// Typed text is trimmed and put in capitals. A tag, with any leading "+" dropped, gets one
// trailing space. An unlink line keeps "-" in front, with no space after it. A "%" command keeps
// its inner spaces. A tag longer than 24 characters is kept whole.
TEST_F(TaggedWindowTest, TypedLinesTakeTheirSlotForm) {
  const struct {
    const char* typed;
    const char* slot;
  } cases[] = {
      {"linux", "LINUX "},
      {"  linux  ", "LINUX "},
      {"+linux", "LINUX "},
      {"-linux ", "-LINUX"},
      {"%list", "%LIST"},
      {"%rescan linux r=10 ", "%RESCAN LINUX R=10"},
      {"a_tag_longer_than_twenty_four_characters", "A_TAG_LONGER_THAN_TWENTY_FOUR_CHARACTERS "},
  };
  for (const auto& c : cases) {
    testing::BrowserFixture g;
    g.context.Shown().tagged.Append("T1 ");
    g.Keys().Type(platform::keys::Insert).Type(c.typed).Type(platform::keys::Enter).Type(Escape);
    EditTaggedList(g.context);
    // ASSERT rather than EXPECT, because slot 2 exists only when exactly one line was added.
    ASSERT_EQ(g.context.Shown().tagged.Count(), 2) << c.typed;
    EXPECT_EQ(g.context.Shown().tagged.Slot(2), c.slot) << c.typed;
  }
}

// Alt-J, F10 and Alt-F3 have no action here.
TEST_F(TaggedWindowTest, HelpKeysAndKeysWithoutAnActionLeaveTheListAlone) {
  TagNumbered(3);
  // ";" = F1: the help screen, closed by "S", which does not go on to delete.
  f.Keys().Type(";").Type("S");
  f.Keys().Type(platform::keys::AltJ).Type(platform::keys::F(10)).Type(platform::keys::AltF(3)).Type(Escape);
  Run();
  EXPECT_EQ(Slots(), (std::vector<std::string>{"T1 ", "T2 ", "T3 "}));
}

// The search starts at index 1 and needs an exact match, case and trailing space included. "ZEC "
// is found at 2, not at 0, and "zec " at 3. "ZEC" without its space is not found, which is given
// as 0.
TEST(FindEchoIndex, ExactMatchesFromIndexOne) {
  testing::BrowserFixture f;
  f.SetEchos({"ZEC ", "AREA ", "ZEC ", "zec "});
  EXPECT_EQ(FindEchoIndex(f.context.Shown().echos, "ZEC "), 2);
  EXPECT_EQ(FindEchoIndex(f.context.Shown().echos, "zec "), 3);
  EXPECT_EQ(FindEchoIndex(f.context.Shown().echos, "ZEC"), 0);
  EXPECT_EQ(FindEchoIndex(f.context.Shown().echos, "MISSING "), 0);
}

}  // namespace
}  // namespace zorblin
