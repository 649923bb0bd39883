/*
 * Moves the echo list's window top and highlight for each cursor key. The highlight stays on the
 * ninth row (index 8) except near either end, where the window stops at the first page or at the
 * last page (top = last - 16).
 */
#include "browser/list_position.h"

#include <algorithm>

namespace zorblin {

namespace {
constexpr int kPageJump = 15;
constexpr int kCursorRow = 8;  // the ninth row, counted from 0
constexpr int kLastRow = 16;

int LastPageTop(int last) { return std::max(last - kLastRow, 0); }
}  // namespace

// With an empty list (last = -1) the clamp gives cursor 0.
ListPosition StartOfList(int last) { return {0, std::clamp(kCursorRow, 0, std::max(last, 0))}; }

bool MoveUp(ListPosition& p, int last) {
  if (last < 0 || p.cursor <= 0) return false;
  --p.cursor;
  // Example: top 10, cursor 18 → 17; 17 < 18, so top becomes 9 and the highlight stays on row 8.
  if (p.cursor >= kCursorRow && p.cursor < p.top + kCursorRow) --p.top;
  return true;
}

bool MoveDown(ListPosition& p, int last) {
  if (p.cursor >= last) return false;
  ++p.cursor;
  // The top stops once the cursor reaches last - 7. With last 100, cursor 92 has top 84, which is
  // LastPageTop.
  if (p.top + kCursorRow < p.cursor && p.cursor < last - 7) ++p.top;
  return true;
}

bool PageDown(ListPosition& p, int last) {
  if (last < 0) return false;
  if (p.cursor < last - kLastRow) {
    p.cursor += kPageJump;
    // Example with last 100: cursor 8 → 23 and top 15; cursor 80 → 95, and 95 is not below 85, so
    // top 84.
    p.top = p.cursor < last - kPageJump ? p.cursor - kCursorRow : last - kLastRow;
    return true;
  }
  p.cursor = last;
  p.top = LastPageTop(last);
  return false;
}

bool PageUp(ListPosition& p, int last) {
  if (last < 0) return false;
  if (p.cursor > kPageJump) {
    p.cursor -= kPageJump;
    // Example: cursor 20 → 5, and top 0.
    p.top = p.cursor > kPageJump ? p.cursor - kCursorRow : 0;
    return true;
  }
  p.cursor = 0;
  p.top = 0;
  return false;
}

bool MoveHome(ListPosition& p, int last) {
  if (last < 0) return false;
  p = {0, 0};
  return true;
}

bool MoveEnd(ListPosition& p, int last) {
  if (last < 0) return false;
  p = {LastPageTop(last), last};
  return true;
}

void PlaceWindowAround(ListPosition& p, int index, int last) {
  p.cursor = index;
  if (index < kCursorRow) {
    p.top = 0;
  } else if (index > last - kCursorRow) {
    p.top = LastPageTop(last);
  } else {
    p.top = index - kCursorRow;
  }
}

}  // namespace zorblin
