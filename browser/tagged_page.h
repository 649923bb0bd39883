#pragma once

namespace zorblin {

// Where the tagged echos window stands: slot numbers count from 1, the
// window shows 17 slots from `top`, and pages are 16 slots, so two pages
// share one row. `count` is the number of tags; comparisons with count - 16
// are signed.
struct TaggedPage {
  int top = 1;
  int cursor = 1;
  friend bool operator==(const TaggedPage&, const TaggedPage&) = default;
};

// A fresh window: the first page with the ninth slot highlighted, or the
// last slot when there are fewer.
TaggedPage StartOfTaggedPage(int count);

// Up and Down return false when refused at an end (the caller beeps). At a
// page edge they first turn the page and keep the highlighted slot.
bool TaggedUp(TaggedPage& page);
bool TaggedDown(TaggedPage& page, int count);
void TaggedPageUp(TaggedPage& page);
void TaggedPageDown(TaggedPage& page, int count);
// Home and End work on the page; the list's ends are CtrlPgUp / CtrlPgDn.
void TaggedHome(TaggedPage& page);
void TaggedEnd(TaggedPage& page, int count);
void TaggedFirst(TaggedPage& page);
void TaggedLast(TaggedPage& page, int count);

}  // namespace zorblin
