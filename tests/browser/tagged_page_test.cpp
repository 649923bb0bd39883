/*
 * Checks the paging arithmetic of the tagged window. A TaggedPage compares as {first slot shown,
 * cursor slot}, and a page holds 17 rows, so a full page ends at top + 16. Each test drives the
 * free functions on one value and compares the whole pair.
 */
#include "browser/tagged_page.h"

#include <gtest/gtest.h>

namespace zorblin {
namespace {

TEST(TaggedPage, StartsOnTheNinthSlotOrTheLast) {
  EXPECT_EQ(StartOfTaggedPage(5), (TaggedPage{1, 5}));
  EXPECT_EQ(StartOfTaggedPage(30), (TaggedPage{1, 9}));
}

// From {1, 9}, 9 + 16 passes 20, so the page goes to the end: top 20 - 16 = 4, cursor 20. Paging
// up gives cursor 4 with the top held at 1, then cursor 1.
TEST(TaggedPage, PagingWithTwentyTags) {
  TaggedPage page = StartOfTaggedPage(20);
  TaggedPageDown(page, 20);
  EXPECT_EQ(page, (TaggedPage{4, 20}));
  TaggedPageUp(page);
  EXPECT_EQ(page, (TaggedPage{1, 4}));
  TaggedPageUp(page);
  EXPECT_EQ(page, (TaggedPage{1, 1}));
}

TEST(TaggedPage, PagingWithFiftyTagsMovesBothBySixteen) {
  TaggedPage page{1, 9};
  TaggedPageDown(page, 50);
  EXPECT_EQ(page, (TaggedPage{17, 25}));
  TaggedPageDown(page, 50);
  EXPECT_EQ(page, (TaggedPage{33, 41}));
  TaggedPageDown(page, 50);  // 41 < 34 fails: to the end
  EXPECT_EQ(page, (TaggedPage{34, 50}));
  TaggedPageUp(page);
  EXPECT_EQ(page, (TaggedPage{18, 34}));
}

// Down on the last row (top + 16) and Up on the first row turn the page and keep the cursor slot;
// only the next press moves the cursor.
TEST(TaggedPage, UpAndDownTurnThePageFirstKeepingTheHighlightedSlot) {
  TaggedPage page{1, 17};
  EXPECT_TRUE(TaggedDown(page, 40));
  EXPECT_EQ(page, (TaggedPage{17, 17}));  // turned: slot 17 now on the first row
  EXPECT_TRUE(TaggedDown(page, 40));
  EXPECT_EQ(page, (TaggedPage{17, 18}));
  page = {17, 17};
  EXPECT_TRUE(TaggedUp(page));
  EXPECT_EQ(page, (TaggedPage{1, 17}));  // turned back: slot 17 on the last row
  EXPECT_TRUE(TaggedUp(page));
  EXPECT_EQ(page, (TaggedPage{1, 16}));
}

TEST(TaggedPage, RefusedMovesAtTheEnds) {
  TaggedPage page{1, 1};
  EXPECT_FALSE(TaggedUp(page));
  EXPECT_EQ(page, (TaggedPage{1, 1}));
  page = {1, 5};
  EXPECT_FALSE(TaggedDown(page, 5));
  EXPECT_EQ(page, (TaggedPage{1, 5}));
}

// Home and End stay on the page (top, or top + 16 capped at the count). Last sets the top to count
// - 16, but not below 1.
TEST(TaggedPage, HomeAndEndWorkOnThePageAndTheListEndsOnCtrlKeys) {
  TaggedPage page{17, 20};
  TaggedHome(page);
  EXPECT_EQ(page, (TaggedPage{17, 17}));
  TaggedEnd(page, 40);
  EXPECT_EQ(page, (TaggedPage{17, 33}));
  TaggedEnd(page, 25);
  EXPECT_EQ(page, (TaggedPage{17, 25}));
  TaggedLast(page, 40);
  EXPECT_EQ(page, (TaggedPage{24, 40}));
  TaggedLast(page, 5);
  EXPECT_EQ(page, (TaggedPage{1, 5}));
  TaggedFirst(page);
  EXPECT_EQ(page, (TaggedPage{1, 1}));
}

}  // namespace
}  // namespace zorblin
