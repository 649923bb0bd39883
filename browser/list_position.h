#pragma once

namespace zorblin {

// Where the echo list stands: the entry on the window's first row and the
// highlighted entry. The window shows 17 rows and keeps the highlight on its
// ninth row while it scrolls. `last` is the index of the list's last entry
// (-1 for an empty list); every comparison is signed.
struct ListPosition {
  int top = 0;
  int cursor = 8;
  friend bool operator==(const ListPosition&, const ListPosition&) = default;
};

// The start of a fresh list: the ninth entry highlighted, or the last one
// when the list is shorter.
ListPosition StartOfList(int last);

// Each move returns false when it is refused at an end of the list (the
// caller beeps); PgUp and PgDn may move and still refuse.
bool MoveUp(ListPosition& position, int last);
bool MoveDown(ListPosition& position, int last);
bool PageDown(ListPosition& position, int last);  // 15 entries
bool PageUp(ListPosition& position, int last);
bool MoveHome(ListPosition& position, int last);
bool MoveEnd(ListPosition& position, int last);

// Highlights entry `index` with the window placed around it (the entry on
// the ninth row where the list allows).
void PlaceWindowAround(ListPosition& position, int index, int last);

}  // namespace zorblin
