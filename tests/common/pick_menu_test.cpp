/*
 * Tests PickMenu. It draws a MenuRecord's items centred inside the open window and marks the
 * current item in one of four bar styles. It reads keys until one ends the choice, then leaves the
 * chosen item's number, counted from 1, in menu.selection. The test keyboard plays a script of
 * keys, and a Then callback placed before a key sees the screen as that key finds it. ScreenText,
 * RowBytes and RowColours read glyphs and two-hex-digit attributes from the TextConsole for
 * comparison with the expected strings.
 */
#include "common/screen/pick_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/screen_capture.h"

namespace zorblin {
namespace {

using platform::PcKey;
using testing::RowBytes;
using testing::RowColours;
using testing::ScreenText;
namespace keys = platform::keys;

// Builds expected colour strings, with one two-digit attribute per cell. A count of zero or less
// gives an empty string.
std::string Repeat(const std::string& part, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

// Copies the items into menu.items from index 0 and sets count; the other fields keep MenuRecord's
// defaults. The items must fit in the items array.
MenuRecord Menu(std::vector<std::string> items) {
  MenuRecord menu;
  for (std::size_t i = 0; i < items.size(); ++i) menu.items[i] = items[i];
  menu.count = static_cast<int>(items.size());
  return menu;
}

// The one inside row of rows first..last that shows the bar colour; 0 when
// none or more than one does.
int BarRow(const platform::TextConsole& console, int first, int last, int left, int right, std::uint8_t barAttr) {
  int found = 0;
  for (int row = first; row <= last; ++row) {
    for (int column = left; column <= right; ++column) {
      if (console.At(row, column).attr != barAttr) continue;
      // A second row in the bar colour returns 0 at once, so a bar drawn on two rows is caught.
      // Screen rows in these tests start above 0, so 0 cannot be mistaken for a row.
      if (found != 0 && found != row) return 0;
      found = row;
    }
  }
  return found;
}

// The window spans rows 8 to 12 and columns 5 to 24, so the inside is rows 9 to 11 and columns 6
// to 23. From item 1 on row 9, three Downs go to 10, to 11 and back round to 9. Up wraps to 11,
// and Enter picks item 3.
TEST(PickMenu, DrawsCentredItemsAndMovesTheBarWithWrapAround) {
  testing::TestSession t;
  auto& console = t.session.console;
  t.session.windows.Init();
  t.session.windows.Open({.top = 8, .left = 5, .height = 5, .width = 20, .attr = 0x70, .frameAttr = 7,
                          .frameStyle = FrameStyle::Block, .shadowAttr = 8, .shadowKind = ShadowKind::RecolourRight});
  MenuRecord menu = Menu({"System Info    ", "Hub Information", "Quit to DOS"});
  menu.selection = 1;
  menu.barAttr = 0x0A;
  menu.barStyle = BarStyle::AroundText;

  std::vector<int> barRows;
  // One bar row is recorded before the first key and one after each arrow, giving five entries.
  const auto recordBar = [&] { barRows.push_back(BarRow(console, 9, 11, 6, 23, 0x0A)); };
  std::string firstScreen;
  t.test.keyboard.Then([&] {
    firstScreen = ScreenText(console, 8, 5, 12, 24);
    recordBar();
  });
  for (PcKey key : {keys::Down, keys::Down, keys::Down, keys::Up}) t.test.keyboard.Type(key).Then(recordBar);
  t.test.keyboard.Type(keys::Enter);

  PickMenu(t.session, menu);

  // Inside 18 columns: a 15-character item starts in inside column 2, an
  // 11-character one in column 4 (the odd spare column goes to the right).
  EXPECT_EQ(firstScreen,
            "████████████████████\n"
            "█ System Info      █\n"
            "█ Hub Information  █\n"
            "█   Quit to DOS    █\n"
            "████████████████████");
  EXPECT_EQ(barRows, (std::vector<int>{9, 10, 11, 9, 11}));
  EXPECT_EQ(menu.selection, 3);
  // Bar style 2: the text and one cell each side.
  EXPECT_EQ(RowColours(console, 11, 5, 24), "07" + Repeat("70", 2) + Repeat("0A", 13) + Repeat("70", 3) + "07");
  // Once the bar has left row 9, all 18 inside cells are back in the window colour 0x70.
  EXPECT_EQ(RowColours(console, 9, 5, 24), "07" + Repeat("70", 18) + "07");
}

// The inside is rows 3 to 5 and columns 3 to 16, 14 cells wide, so "Echo" has 5 blanks on each
// side. None shows no bar and colours only the hot letter. WholeRow fills all 14 cells. AroundText
// covers the text and one cell on each side. Marker writes two cells left of the text in the bar
// colour and keeps the hot letter's colour.
TEST(PickMenu, EachBarStyleMarksTheCurrentItemItsOwnWay) {
  struct Case {
    BarStyle barStyle;
    std::string row3Glyphs;   // inside columns 1 to 14
    std::string row3Colours;  // frame to frame
  };
  const std::string frame = "07";
  const Case cases[] = {
      {BarStyle::None, "     Echo     ", frame + Repeat("70", 5) + "74" + Repeat("70", 8) + frame},
      {BarStyle::WholeRow, "     Echo     ", frame + Repeat("1F", 14) + frame},
      {BarStyle::AroundText, "     Echo     ", frame + Repeat("70", 4) + Repeat("1F", 6) + Repeat("70", 4) + frame},
      {BarStyle::Marker, "   \xCD\x10" "Echo     ", frame + Repeat("70", 3) + "1F1F" + "74" + Repeat("70", 8) + frame},
  };
  for (const auto& c : cases) {
    testing::TestSession t;
    t.session.windows.Init();
    t.session.windows.Open({.top = 2, .left = 2, .height = 5, .width = 16, .attr = 0x70, .frameAttr = 7});
    MenuRecord menu = Menu({"Echo", "Moderator", "Cancel"});
    menu.barAttr = 0x1F;
    menu.hotLetterAttr = 0x74;
    menu.barStyle = c.barStyle;
    menu.hotLetters = true;
    std::string glyphs;
    std::string colours;
    std::string otherRow;
    t.test.keyboard.Then([&] {
      glyphs = RowBytes(t.session.console, 3, 3, 16);
      colours = RowColours(t.session.console, 3, 2, 17);
      otherRow = RowColours(t.session.console, 4, 2, 17);
    });
    t.test.keyboard.Type(keys::Escape);
    PickMenu(t.session, menu);
    EXPECT_EQ(glyphs, c.row3Glyphs) << "style " << static_cast<int>(c.barStyle);
    EXPECT_EQ(colours, c.row3Colours) << "style " << static_cast<int>(c.barStyle);
    // "Moderator" in 14 columns: two blanks left, three right; its hot letter coloured.
    EXPECT_EQ(RowBytes(t.session.console, 4, 3, 16), "  Moderator   ") << "style " << static_cast<int>(c.barStyle);
    // "Moderator" is not selected and is drawn the same in every style: window colour, with 0x74
    // on its hot letter in inside column 3.
    EXPECT_EQ(otherRow, frame + "7070" + "74" + Repeat("70", 11) + frame) << "style " << static_cast<int>(c.barStyle);
    // The menu starts on item 1 and Escape takes the last item, 3.
    EXPECT_EQ(menu.selection, 3) << "style " << static_cast<int>(c.barStyle);
  }
}

// A selection of 0 or out of range starts at defaultItem, or at 1 when that is 0. The arrows step
// with wrap-around, and other extended keys are ignored. Escape takes the last item. With
// hotLetters, a matching letter or digit ends at once and ignores case; in these items it is the
// first character. Style None never steps, and with hot letters it ignores Enter.
TEST(PickMenu, KeysChooseTheItem) {
  struct Case {
    const char* what;
    bool hotLetters;
    BarStyle barStyle;
    int selection;
    int defaultItem;
    std::vector<PcKey> keys;
    int chosen;
  };
  using enum BarStyle;
  const auto letter = [](char c) { return platform::CharacterKey(static_cast<std::uint8_t>(c)); };
  const Case cases[] = {
      {"enter takes the default", false, WholeRow, 0, 2, {keys::Enter}, 2},
      {"no default starts at 1", false, WholeRow, 0, 0, {keys::Enter}, 1},
      {"a selection given is kept", false, WholeRow, 3, 1, {keys::Enter}, 3},
      {"a selection out of range starts at the default", false, WholeRow, 9, 2, {keys::Enter}, 2},
      {"down wraps to the first", false, WholeRow, 1, 1,
       {keys::Down, keys::Down, keys::Down, keys::Down, keys::Enter}, 1},
      {"up wraps to the last", false, WholeRow, 1, 1, {keys::Up, keys::Enter}, 4},
      {"right and left step too", false, AroundText, 1, 1, {keys::Right, keys::Right, keys::Left, keys::Enter}, 2},
      {"other extended keys are ignored", false, Marker, 1, 1,
       {keys::F(1), keys::PageDown, keys::Down, keys::Enter}, 2},
      {"escape takes the last", false, WholeRow, 1, 1, {keys::Down, keys::Escape}, 4},
      {"letters do nothing without the flag", false, WholeRow, 1, 1, {letter('m'), keys::Enter}, 1},
      {"a hot letter ends at once", true, WholeRow, 1, 1, {letter('m')}, 2},
      {"hot letters ignore case", true, AroundText, 1, 1, {letter('Q')}, 4},
      {"a digit is a hot letter", true, Marker, 1, 1, {letter('2')}, 3},
      {"an unknown letter is ignored", true, WholeRow, 1, 1, {letter('x'), keys::Enter}, 1},
      {"an arrow's scan code is no letter", true, WholeRow, 1, 1, {keys::Up, keys::Enter}, 4},
      {"style 0 with hot letters ignores enter", true, None, 1, 1, {keys::Enter, letter('q')}, 4},
      {"style 0 does not step", false, None, 0, 2, {keys::Down, keys::Up, keys::Down, keys::Enter}, 2},
      {"escape with hot letters", true, None, 1, 1, {keys::Escape}, 4},
  };
  for (const auto& c : cases) {
    testing::TestSession t;
    t.session.windows.Init();
    t.session.windows.Open({.top = 5, .left = 10, .height = 6, .width = 20, .attr = 0x03,
                            .frameStyle = FrameStyle::Double}); 
    MenuRecord menu = Menu({"Hub list", "Moderator", "2) second", "Quit"});
    menu.hotLetters = c.hotLetters;
    menu.barStyle = c.barStyle;
    menu.selection = c.selection;
    menu.defaultItem = c.defaultItem;
    for (PcKey key : c.keys) t.test.keyboard.Type(key);
    PickMenu(t.session, menu);
    EXPECT_EQ(menu.selection, c.chosen) << c.what;
    // Every scripted key must be read; a case that ends too early leaves keys behind.
    EXPECT_TRUE(t.test.keyboard.Exhausted()) << c.what << ": keys left unread";
  }
}

// The inside spans columns 21 to 43, 23 cells. The first item, 20 characters, gets 1 blank on the
// left and 2 on the right. That leaves room for only the right-hand cell of the two-cell marker;
// the left one would fall on the frame and is not drawn. The 17-character items start in column
// 24, so their marker fits in columns 22 and 23.
TEST(PickMenu, TheMarkerLeftOfAWideItemIsCutAtTheFrame) {
  testing::TestSession t;
  auto& console = t.session.console;
  t.session.windows.Init();
  t.session.windows.Open({.top = 8, .left = 20, .height = 5, .width = 25, .attr = 0x70, .frameAttr = 7,
                          .frameStyle = FrameStyle::Block, .shadowAttr = 8, .shadowKind = ShadowKind::RecolourRight});
  MenuRecord menu = Menu({"1) 2:250/12.0       ", "Add New Hub      ", "Quit to Main Menu"});
  menu.selection = 1;
  menu.barAttr = 0x0A;
  menu.hotLetterAttr = 0x71;
  menu.barStyle = BarStyle::Marker;
  menu.hotLetters = true;

  std::string first;
  std::string second;
  std::string secondColours;
  t.test.keyboard.Then([&] { first = ScreenText(console, 9, 20, 11, 44); })
      .Type(keys::Down)
      .Then([&] {
        second = ScreenText(console, 9, 20, 11, 44);
        secondColours = RowColours(console, 10, 20, 44);
      })
      .Type("q");
  PickMenu(t.session, menu);

  const std::string nine(9, ' ');
  EXPECT_EQ(first, "█►1) 2:250/12.0" + nine + "█\n" +
                       "█   Add New Hub" + nine + "█\n" +
                       "█   Quit to Main Menu   █");
  EXPECT_EQ(second, "█ 1) 2:250/12.0" + nine + "█\n" +
                        "█ ═►Add New Hub" + nine + "█\n" +
                        "█   Quit to Main Menu   █");
  // The cells are the frame, one blank, the two marker cells in the bar colour and the hot letter
  // "A" in 0x71. Then come 19 cells in the window colour and the frame.
  EXPECT_EQ(secondColours, "07" + std::string("70") + "0A0A" + "71" + Repeat("70", 19) + "07");
  EXPECT_EQ(menu.selection, 3);
}

}  // namespace
}  // namespace zorblin
