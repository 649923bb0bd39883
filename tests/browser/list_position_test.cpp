/*
 * Tests the list cursor arithmetic. A ListPosition holds the top entry of the visible window and
 * the cursor entry. Each move function takes the index of the last entry, -1 for an empty list,
 * and returns whether the key was taken. The window is 17 rows, so top ranges from 0 to last - 16.
 * Press maps a key to its move so that one table covers all six keys.
 */
#include "browser/list_position.h"

#include <gtest/gtest.h>

namespace zorblin {
namespace {

enum class Key { Up, Down, PageUp, PageDown, Home, End };

// The final return covers a value outside the enum; none of the listed keys reaches it.
bool Press(Key key, ListPosition& p, int last) {
  switch (key) {
    case Key::Up: return MoveUp(p, last);
    case Key::Down: return MoveDown(p, last);
    case Key::PageUp: return PageUp(p, last);
    case Key::PageDown: return PageDown(p, last);
    case Key::Home: return MoveHome(p, last);
    case Key::End: return MoveEnd(p, last);
  }
  return false;
}

struct MoveCase {
  const char* what;
  int last;
  ListPosition before;
  Key key;
  ListPosition after;
  bool accepted;
};

// Worked case: PageDown from {0, 0} with last 100 moves the cursor 15, to 15, and sets top to keep
// it on row 8, so 15 - 8 = 7. A false result can still move the cursor, as when PageDown near the
// end lands on the last entry and beeps.
TEST(ListPosition, MovesAsTheKeyTableSays) {
  const MoveCase cases[] = {
      {"down inside the first rows", 100, {0, 3}, Key::Down, {0, 4}, true},
      {"down from the ninth row scrolls", 100, {0, 8}, Key::Down, {1, 9}, true},
      {"down near the end stops scrolling", 100, {84, 92}, Key::Down, {84, 93}, true},
      {"down on the last entry beeps", 100, {84, 100}, Key::Down, {84, 100}, false},
      {"up from the ninth row scrolls back", 100, {20, 28}, Key::Up, {19, 27}, true},
      {"up near the top moves the highlight", 100, {0, 5}, Key::Up, {0, 4}, true},
      {"up on entry 0 beeps", 100, {0, 0}, Key::Up, {0, 0}, false},
      {"pgdn from 0 jumps 15", 100, {0, 0}, Key::PageDown, {7, 15}, true},
      {"pgdn close to the end shows the last page", 100, {70, 80}, Key::PageDown, {84, 95}, true},
      {"pgdn at the end goes to N and beeps", 100, {80, 88}, Key::PageDown, {84, 100}, false},
      {"pgdn in a short list keeps entry 0 on top", 10, {0, 3}, Key::PageDown, {0, 10}, false},
      {"pgup jumps 15", 100, {40, 48}, Key::PageUp, {25, 33}, true},
      {"pgup landing low puts the window at 0", 100, {10, 20}, Key::PageUp, {0, 5}, true},
      {"pgup near the top goes to 0 and beeps", 100, {3, 12}, Key::PageUp, {0, 0}, false},
      {"home", 100, {40, 48}, Key::Home, {0, 0}, true},
      {"end", 100, {0, 8}, Key::End, {84, 100}, true},
      {"end in a short list keeps entry 0 on top", 10, {0, 3}, Key::End, {0, 10}, true},
      {"an empty list refuses down", -1, {0, 0}, Key::Down, {0, 0}, false},
      {"an empty list refuses pgdn", -1, {0, 0}, Key::PageDown, {0, 0}, false},
      {"an empty list refuses end", -1, {0, 0}, Key::End, {0, 0}, false},
      {"an empty list refuses up", -1, {0, 0}, Key::Up, {0, 0}, false},
  };
  for (const auto& c : cases) {
    ListPosition p = c.before;
    EXPECT_EQ(Press(c.key, p, c.last), c.accepted) << c.what;
    EXPECT_EQ(p, c.after) << c.what << ": top " << p.top << " cursor " << p.cursor;
  }
}

TEST(ListPosition, HoldingDownWalksTheHighlightToTheNinthRowThenScrollsThenToTheBottom) {
  // With last = 40, the cursor walks rows 0..8 at top 0, stays on row 8 while top scrolls, then
  // runs to 40 once top reaches 40 - 16 = 24.
  const int last = 40;
  // StartOfList puts the cursor on entry 8 when the list is long enough, and on the last entry
  // when it is shorter.
  ListPosition p = StartOfList(last);
  EXPECT_EQ(p, (ListPosition{0, 8}));
  p = {0, 0};
  while (MoveDown(p, last)) {
    const int row = p.cursor - p.top;
    if (p.cursor <= 8) {
      EXPECT_EQ(p.top, 0);
    } else if (p.cursor < last - 7) {
      EXPECT_EQ(row, 8) << p.cursor;
    } else {
      EXPECT_EQ(p.top, last - 16) << p.cursor;
    }
  }
  EXPECT_EQ(p, (ListPosition{24, 40}));
}

TEST(ListPosition, StartAndPlacement) {
  EXPECT_EQ(StartOfList(5), (ListPosition{0, 5}));
  EXPECT_EQ(StartOfList(-1), (ListPosition{0, 0}));
  ListPosition p;
  // PlaceWindowAround keeps the cursor on row 8 where it can, so 50 gives top 42; near the start
  // top stays 0, and near the end it is held at last - 16 = 84.
  PlaceWindowAround(p, 3, 100);
  EXPECT_EQ(p, (ListPosition{0, 3}));
  PlaceWindowAround(p, 98, 100);
  EXPECT_EQ(p, (ListPosition{84, 98}));
  PlaceWindowAround(p, 50, 100);
  EXPECT_EQ(p, (ListPosition{42, 50}));
  PlaceWindowAround(p, 9, 10);
  EXPECT_EQ(p, (ListPosition{0, 9}));
}

}  // namespace
}  // namespace zorblin
