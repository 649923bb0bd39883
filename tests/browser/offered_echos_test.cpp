// Echos only a hub offers join the list after the index: each once, the
// first hub's offer counting, none the index holds in any letter case.
#include "browser/offered_echos.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "areafix/journal_records.h"
#include "tests/browser/browser_fixture.h"

namespace zorblin {
namespace {

// The order of these hubs' lists in the journal decides which offer counts for a tag both hubs
// list.
const FidoAddress kFirstHub{1, 234, 5, 0};
const FidoAddress kSecondHub{2, 250, 12, 0};

// A hub's list in the journal, answering request `serial`.
void AppendList(RequestJournal& journal, std::uint32_t serial, const FidoAddress& hub,
                const std::vector<std::string>& tags) {
  // A List record counting the tags, then one Offered record per tag, all appended in one batch
  // under the same serial.
  std::vector<JournalLine> records{journal::List{serial, hub, {2026, 12, 14, 8, 0, 0}, tags.size()}.Line()};
  for (const std::string& tag : tags) records.push_back(journal::Offered{serial, hub, tag, "An area"}.Line());
  journal.Append(records);
}

std::vector<std::string> ListTags(const BrowserContext& context) {
  std::vector<std::string> tags;
  const EchoTagList& echos = context.Shown().echos;
  // Tags come back as stored, trailing blanks included, so expectations spell "PLAIN " with its
  // blank.
  for (int index = 0; index < echos.Count(); ++index) tags.emplace_back(echos.Tag(index));
  return tags;
}

TEST(OfferedEchosTest, WithoutAnOfferTheIndexStaysAsItIs) {
  testing::BrowserFixture f;
  f.SetEchos({"PLAIN ", "ECHO_A "});
  AddOfferedEchos(f.context);
  EXPECT_EQ(ListTags(f.context), (std::vector<std::string>{"PLAIN ", "ECHO_A "}));
  EXPECT_EQ(IndexLastIndex(f.context), 1);
  EXPECT_TRUE(f.context.Shown().offered.empty());
  EXPECT_FALSE(IsOfferedEntry(f.context, 1));
}

// Worked through: of the first hub's six tags, linked_one, echo_a and the 24-character tag match
// index tags in another case, and hub_only repeats HUB_ONLY, so HUB_ONLY and Second are added. Of
// the second hub's four, only THIRD is new, since SECOND repeats Second and PLAIN is in the index.
// That gives three additions at entries 4 to 6, with entry 3 still the last of the index.
TEST(OfferedEchosTest, EachTagOnceInTheHubsOrderAndNoneTheIndexHolds) {
  testing::BrowserFixture f;
  f.SetEchos({"PLAIN ", "Linked_One ", "ECHO_A", "A_TAG_OF_TWENTY_FOUR_CHA"});
  AppendList(f.context.journal, 0x10, kFirstHub,
             {"linked_one", "HUB_ONLY", "hub_only", "echo_a", "Second", "a_tag_of_twenty_four_cha"});
  AppendList(f.context.journal, 0x11, kSecondHub, {"HUB_ONLY", "THIRD", "PLAIN", "SECOND"});
  AddOfferedEchos(f.context);
  EXPECT_EQ(ListTags(f.context), (std::vector<std::string>{"PLAIN ", "Linked_One ", "ECHO_A", "A_TAG_OF_TWENTY_FOUR_CHA",
                                                           "HUB_ONLY", "Second", "THIRD"}));
  EXPECT_EQ(IndexLastIndex(f.context), 3);
  ASSERT_EQ(f.context.Shown().offered.size(), 3u);
  EXPECT_EQ(f.context.Shown().offered[0].hub, kFirstHub) << "the first hub's offer counts";
  EXPECT_EQ(f.context.Shown().offered[1].echo.tag, "Second");
  EXPECT_EQ(f.context.Shown().offered[2].hub, kSecondHub);
  EXPECT_FALSE(IsOfferedEntry(f.context, 3));
  EXPECT_TRUE(IsOfferedEntry(f.context, 4));
  EXPECT_TRUE(IsOfferedEntry(f.context, 6));

  // A newer list of the first hub replaces its older one; the additions of
  // the earlier reading go first, the index stays whole.
  AppendList(f.context.journal, 0x12, kFirstHub, {"NEWER", "THIRD"});
  // Runs again on a list that already holds earlier additions: the index part must not grow.
  AddOfferedEchos(f.context);
  // Second is gone because the first hub no longer offers it, and SECOND now appears in the second
  // hub's spelling.
  EXPECT_EQ(ListTags(f.context), (std::vector<std::string>{"PLAIN ", "Linked_One ", "ECHO_A", "A_TAG_OF_TWENTY_FOUR_CHA",
                                                           "HUB_ONLY", "THIRD", "SECOND", "NEWER"}));
  ASSERT_EQ(f.context.Shown().offered.size(), 4u);
  EXPECT_EQ(f.context.Shown().offered[1].hub, kSecondHub) << "THIRD: the second hub's list now comes first";
  EXPECT_EQ(f.context.Shown().offered[2].hub, kSecondHub) << "SECOND: only the second hub offers it now";
  EXPECT_EQ(f.context.Shown().offered[3].hub, kFirstHub);
}

}  // namespace
}  // namespace zorblin
