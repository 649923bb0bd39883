/*
 * Moves the tagged window's top slot and highlighted slot for each cursor key, turning by pages of
 * 16 and never putting the top below slot 1.
 */
#include "browser/tagged_page.h"

#include <algorithm>

namespace zorblin {

namespace {
constexpr int kPage = 16;

// With 40 tags this gives 24, which shows slots 24 to 40; with 10 tags it gives 1.
int LastPageTop(int count) { return std::max(count - kPage, 1); }
}  // namespace

TaggedPage StartOfTaggedPage(int count) { return {1, std::max(1, std::min(9, count))}; }

bool TaggedUp(TaggedPage& page) {
  const bool accepted = page.cursor > 1;
  if (accepted) --page.cursor;
  if (page.cursor < page.top) {
    const int firstRowSlot = page.top;
    page.top = std::max(page.top - kPage, 1);
    // For example, with the top at 17 and the cursor at 17, the cursor drops to 16, the top turns
    // back to 1 and the cursor returns to 17, the row both pages share.
    page.cursor = firstRowSlot;
  }
  return accepted;
}

bool TaggedDown(TaggedPage& page, int count) {
  const bool accepted = page.cursor < count;
  if (accepted) ++page.cursor;
  if (page.cursor > page.top + kPage) {
    page.top += kPage;
    // For example, with the top at 1 and the cursor at 17, the cursor goes to 18, the top becomes
    // 17 and the cursor goes back to 17.
    page.cursor = page.top;
  }
  return accepted;
}

void TaggedPageUp(TaggedPage& page) {
  if (page.cursor > kPage) {
    page.cursor -= kPage;
    page.top = std::max(page.top - kPage, 1);
  } else {
    page = {1, 1};
  }
}

void TaggedPageDown(TaggedPage& page, int count) {
  if (page.cursor < count - kPage) {
    page.cursor += kPage;
    page.top += kPage;
  } else {
    page.cursor = count;
    page.top = LastPageTop(count);
  }
}

void TaggedHome(TaggedPage& page) { page.cursor = page.top; }

void TaggedEnd(TaggedPage& page, int count) { page.cursor = std::min(page.top + kPage, count); }

void TaggedFirst(TaggedPage& page) { page = {1, 1}; }

void TaggedLast(TaggedPage& page, int count) { page = {LastPageTop(count), count}; }

}  // namespace zorblin
