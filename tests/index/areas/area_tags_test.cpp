/*
 * Checks that AreaTags matches a list tag against the added tags whatever its letter case and
 * trailing blanks, that only a whole tag matches, and that a list tag cut to 24 characters still
 * matches a longer added tag.
 */
#include "index/areas/area_tags.h"

#include <gtest/gtest.h>

namespace zorblin {
namespace {

TEST(AreaTagsTest, ListTagsMatchWhateverTheirCaseAndTrailingBlank) {
  AreaTags tags;
  tags.Add("echo_a");
  tags.Add("ECHO_B  ");
  tags.Add("");
  tags.Add("A_VERY_LONG_ECHO_TAG_OF_30_CHR");  // 30 characters
  struct Case {
    const char* listTag;
    bool linked;
  };
  const Case cases[] = {
      {"ECHO_A", true},
      {"ECHO_A ", true},  // as FIDONET.NA tags are kept
      {"Echo_b", true},
      {"ECHO_AB", false},
      {"ECHO", false},
      {"", false},
      {"A_VERY_LONG_ECHO_TAG_OF_", true},  // the list keeps 24 characters of it
      {"A_VERY_LONG_ECHO_TAG_OF", false},
      {"A_VERY_LONG_ECHO_TAG_OF_30_CHR", true},
  };
  for (const Case& c : cases) EXPECT_EQ(tags.Contains(c.listTag), c.linked) << '"' << c.listTag << '"';
  // Four Add calls leave three tags, because the empty tag is not kept.
  EXPECT_EQ(tags.Size(), 3u);
}

}  // namespace
}  // namespace zorblin
