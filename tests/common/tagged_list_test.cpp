#include "common/tags/tagged_list.h"

#include <gtest/gtest.h>

#include <string>

namespace zorblin {
namespace {

// A hub's tag is kept whole (a cut one names another echo); only a text
// longer than a slot is cut.
TEST(TaggedList, AppendKeepsLongTagsCutsPastASlotAndRefusesTheFiftyFirst) {
  TaggedList list;
  EXPECT_TRUE(list.Append("A_VERY_LONG_ECHO_TAG_OF_30_CHR"));
  EXPECT_EQ(list.Slot(1), "A_VERY_LONG_ECHO_TAG_OF_30_CHR");
  list.SetSlot(1, std::string(TaggedList::kSlotLength + 5, 'X'));
  EXPECT_EQ(list.Slot(1), std::string(TaggedList::kSlotLength, 'X'));
  for (int i = 2; i <= 50; ++i) ASSERT_TRUE(list.Append("T" + std::to_string(i)));
  EXPECT_TRUE(list.Full());
  EXPECT_FALSE(list.Append("ONE_TOO_MANY"));
  EXPECT_EQ(list.Count(), 50);
  EXPECT_EQ(list.Slot(50), "T50");
}

TEST(TaggedList, CompactDropsDeletedSlotsKeepingOrder) {
  TaggedList list;
  for (const char* tag : {"A ", "B ", "C ", "D "}) list.Append(tag);
  list.SetSlot(2, kDeletedMark);
  list.SetSlot(4, kDeletedMark);
  list.Compact();
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Slot(1), "A ");
  EXPECT_EQ(list.Slot(2), "C ");
  EXPECT_EQ(list.Slot(3), "");
}

}  // namespace
}  // namespace zorblin
