// The echos the sysop's own tosser carries: their colour in the list, Space
// and "-" on them, the information window's mark and robot lines typed into
// the tagged window.
#include <gtest/gtest.h>

#include <vector>

#include "browser/echo_info.h"
#include "browser/echo_list.h"
#include "browser/echo_tagging.h"
#include "browser/tagged_window.h"
#include "tests/browser/browser_fixture.h"
#include "tests/browser/echo_index_files.h"

namespace zorblin {
namespace {

using platform::RecordingSpeaker;
using platform::keys::Down;
using platform::keys::Enter;
using platform::keys::Escape;
using platform::keys::Home;
using testing::RowBytes;

// Entry attributes: carried in the tosser, not carried, and the cursor bar, which shows instead of
// the linked colour.
constexpr std::uint8_t kLinked = 0x0A, kPlain = 0x07, kCursor = 0x1F;

class LinkedEchosTest : public ::testing::Test {
 protected:
  testing::BrowserFixture f;

  // Gives the tosser a file and the tags it carries; matching ignores case, as "two" against "TWO"
  // shows below.
  void CarryHere(std::initializer_list<std::string_view> tags) {
    f.context.areas.file = "/fido/areas.bbs";
    for (auto tag : tags) f.context.areas.tags.Add(tag);
  }
  // List entries start at console row 4, so entry row 1 is console row 4, at the tag's first cell
  // in column 6.
  std::uint8_t EntryColour(int row) const { return f.Console().At(3 + row, 6).attr; }
  // Slots are numbered from 1 up to Count().
  std::vector<std::string> Slots() const {
    std::vector<std::string> slots;
    const TaggedList& tagged = f.context.Shown().tagged;
    for (int slot = 1; slot <= tagged.Count(); ++slot) slots.push_back(tagged.Slot(slot));
    return slots;
  }
  std::vector<RecordingSpeaker::Tone> Tones() const { return f.t.test.speaker.Tones(); }
};

TEST_F(LinkedEchosTest, LinkedEchosAreLightGreenExceptUnderTheCursor) {
  f.SetEchos({"ONE ", "two ", "THREE ", "FOUR "});
  // The index spells "two" and "FOUR " while the tosser holds "TWO" and "four"; both still show as
  // linked.
  CarryHere({"TWO", "four"});
  f.Keys().Type(Home);
  f.Check([&] {
    EXPECT_EQ(EntryColour(1), kCursor);
    EXPECT_EQ(EntryColour(2), kLinked);
    EXPECT_EQ(EntryColour(3), kPlain);
    EXPECT_EQ(EntryColour(4), kLinked);
    // Only the tag's own characters carry the colour.
    EXPECT_EQ(f.Console().At(5, 10).attr, kPlain);
  });
  f.Keys().Type(Down);
  f.Check([&] { EXPECT_EQ(EntryColour(2), kCursor); });
  f.Keys().Type(Escape);
  RunEchoList(f.context);
}

TEST_F(LinkedEchosTest, WithoutAUsableConfigurationTheListIsTheSameCellForCell) {
  // Draws the list after `configure`, captures all 80 x 25 cells, then closes with Escape; the
  // 2000 cells are compared whole, characters and attributes alike.
  const auto listScreen = [](std::function<void(testing::BrowserFixture&)> configure) {
    testing::BrowserFixture run;
    run.SetEchos({"ONE ", "TWO ", "THREE "});
    configure(run);
    std::vector<platform::Cell> cells;
    run.Check([&] {
      for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column) cells.push_back(run.Console().At(row, column));
    });
    run.Keys().Type(Escape);
    RunEchoList(run.context);
    return cells;
  };
  const auto without = listScreen([](testing::BrowserFixture&) {});
  const auto unusable = listScreen([](testing::BrowserFixture& run) {
    run.context.areas.file = "/fido/areas.bbs";
    run.context.areas.tags.Add("TWO");
    // A problem text makes the tosser configuration unusable, so the carried TWO must not change
    // any cell.
    run.context.areas.problem = "binary junk";
  });
  ASSERT_EQ(without.size(), 2000u);
  EXPECT_TRUE(without == unusable);
}

TEST_F(LinkedEchosTest, SpaceOnALinkedEchoBeepsAndSaysSoInANoticeThatClosesItself) {
  f.SetEchos({"ONE ", "TWO ", "THREE "});
  CarryHere({"TWO"});
  std::string notice;
  // The notice closes itself after a delay, so its text is read from the clock's delay hook while
  // it is still on screen.
  f.t.test.clock.OnDelay([&](int) { notice = RowBytes(f.Console(), 15, 20, 61); });
  f.Keys().Type(Home).Type(Down).Type(" ").Type(Escape);
  RunEchoList(f.context);
  EXPECT_EQ(f.context.Shown().tagged.Count(), 0);
  // One tone of {500, 30} and no tag: Space on a linked echo is refused.
  EXPECT_EQ(Tones(), (std::vector<RecordingSpeaker::Tone>{{500, 30}}));
  EXPECT_NE(notice.find("TWO is linked here already"), std::string::npos) << notice;
  EXPECT_EQ(f.t.session.windows.Count(), 0);
}

TEST_F(LinkedEchosTest, MinusTagsForUnlinkingAndEachEchoIsTaggedOneWayOnly) {
  f.SetEchos({"ONE ", "two ", "THREE "});
  CarryHere({"TWO"});
  // "-" on TWO, then Space and "-" on it again; Space on ONE, then "-" on it.
  f.Keys().Type(Home).Type(Down).Type("-").Type(" ").Type("-");
  f.Keys().Type(Home).Type(" ").Type("-").Type(Escape);
  RunEchoList(f.context);
  // The slot keeps the index's spelling "two" after the "-", and ONE keeps its trailing blank.
  EXPECT_EQ(Slots(), (std::vector<std::string>{"-two", "ONE "}));
  // Space on a linked echo says it is linked; the other three are duplicates.
  const RecordingSpeaker::Tone duplicate{500, 30};
  EXPECT_EQ(Tones(), (std::vector<RecordingSpeaker::Tone>{duplicate, duplicate, duplicate}));
}

// An index tag of 24 characters has room for its "-" (a slot once held no
// more than 24); one a hub offers that fills a slot has none, and is
// refused rather than cut.
TEST_F(LinkedEchosTest, ATagWithNoRoomForItsMinusIsRefusedNotCut) {
  const std::string indexLongest(24, 'L');
  // A tag of kSlotLength characters leaves no room for a leading "-", so "-" on it beeps and adds
  // no slot.
  const std::string slotLongest(TaggedList::kSlotLength, 'H');
  f.SetEchos({indexLongest, slotLongest, "SHORT "});
  f.Keys().Type(Home).Type("-").Type(Down).Type("-").Type(Escape);
  RunEchoList(f.context);
  // Only the 24-character tag is taken, as 25 characters with its "-".
  EXPECT_EQ(Slots(), (std::vector<std::string>{"-" + indexLongest}));
  EXPECT_EQ(Tones(), (std::vector<RecordingSpeaker::Tone>{{500, 30}}));
}

TEST_F(LinkedEchosTest, SlotsNameTheirEchoWhateverTheCaseMinusOrTrailingBlanks) {
  struct Case {
    std::string_view slot, tag;
    bool same;
  };
  // Matching ignores case, one leading "-" and trailing blanks, but not a second "-", a longer tag
  // with the same start, or a command that names the echo.
  for (const Case& c : {Case{"ZEC ", "ZEC ", true}, Case{"zec", "ZEC ", true}, Case{"-ZEC", "ZEC ", true},
                        Case{"ZECHO ", "ZEC ", false}, Case{"%RESCAN ZEC", "ZEC", false},
                        Case{"--ZEC", "ZEC", false}}) {
    EXPECT_EQ(SlotNamesEcho(c.slot, c.tag), c.same) << c.slot << " / " << c.tag;
  }
}

TEST_F(LinkedEchosTest, TheInformationWindowSaysLinkedHereAfterTheTag) {
  testing::EchoIndexFiles files{f.context, f.t.test.directory};
  files.WriteFidonetNa({"ZEC   Zone Echo", "NET   Net talk"});
  CarryHere({"ZEC"});
  const auto tagLine = [&](int index) {
    std::string line;
    // Row 10 from column 13 is the information window's tag line.
    f.Check([&] { line = RowBytes(f.Console(), 10, 13, 60); });
    f.Keys().Type(Enter);
    // The index is the line's place in the written list, so 0 is ZEC.
    ShowFidonetNaInfo(f.context, index);
    return line;
  };
  EXPECT_EQ(tagLine(0).substr(0, 25), "Echo: ZEC   Linked here  ");
  EXPECT_EQ(tagLine(1).substr(0, 25), "Echo: NET                ");
}

TEST_F(LinkedEchosTest, RobotCommandsAndUnlinkLinesTypedInTheTaggedWindowAreKeptAsTyped) {
  f.Tag({"ONE "});
  // Each line follows Insert and is accepted with Enter; the slots keep them upper-cased, with a
  // trailing blank only on the plain tag "new".
  for (const char* typed : {"%query", "-old_echo", "%rescan zec", "new"}) {
    f.Keys().Type(platform::keys::Insert).Type(typed).Type(Enter);
  }
  f.Keys().Type(Escape);
  EditTaggedList(f.context);
  f.t.session.windows.Close();
  EXPECT_EQ(Slots(), (std::vector<std::string>{"ONE ", "%QUERY", "-OLD_ECHO", "%RESCAN ZEC", "NEW "}));
}

}  // namespace
}  // namespace zorblin
