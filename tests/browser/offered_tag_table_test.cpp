// The table the hubs' offers are looked up in: it must find exactly the tags
// the list calls equal (letters in any case, trailing blanks ignored) for
// every tag length, however a tag's letters fall into its eight-letter words.
#include "browser/offered_tag_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text/text_helpers.h"

namespace zorblin {
namespace {

// How the list has always compared tags.
bool ListCallsEqual(std::string_view a, std::string_view b) {
  while (!a.empty() && a.back() == ' ') a.remove_suffix(1);
  while (!b.empty() && b.back() == ' ') b.remove_suffix(1);
  return UpperText(a) == UpperText(b);
}

TEST(OfferedTagTableTest, FindsWhatTheListCallsEqualAndNothingElse) {
  // Pairs that differ in one byte the case-fold must keep apart (the
  // neighbours of a-z and A-Z, code page letters), plus case and blanks.
  std::vector<std::string> tags{"ECHO_A", "echo_a", "Echo_A   ", "ECHO_A_", " ECHO_A", "ECHO[", "ECHO{", "ECHO@",
                                "ECHO`", "ECHO\x82", "ECHO\x90", "ECHO\xE1", "echo\xC1", "A", "a", "B", "", "   ",
                                "Z", "z", "\x7F", "\xFF", "ECHO A", "echo a"};
  // Every length from 1 to 40, so each way of splitting a tag into words
  // and a tail is met: the tag, with a blank, its lower-case twin, and one
  // letter changed at the start, in the middle and at the end.
  for (std::size_t length = 1; length <= 40; ++length) {
    std::string tag;
    for (std::size_t i = 0; i < length; ++i) tag += static_cast<char>('A' + (i * 7) % 26);
    tags.push_back(tag);
    tags.push_back(tag + " ");
    std::string lower = tag;
    for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
    tags.push_back(lower + "  ");
    for (const std::size_t at : {std::size_t{0}, length / 2, length - 1}) {
      std::string changed = tag;
      changed[at] = changed[at] == 'Q' ? 'R' : 'Q';
      tags.push_back(changed);
    }
  }

  OfferedTagTable table(1);  // grows as it fills
  std::vector<std::uint32_t> numberOf;
  std::uint32_t next = 0;
  for (const std::string& tag : tags) {
    std::optional<std::uint32_t> equal;
    for (std::size_t i = 0; i < numberOf.size() && !equal; ++i) {
      if (ListCallsEqual(tags[i], tag)) equal = numberOf[i];
    }
    const auto found = table.FindOrAdd(tag);
    EXPECT_EQ(found, equal) << "'" << tag << "'";
    numberOf.push_back(found ? *found : next++);
  }
  EXPECT_EQ(table.Size(), next);
  for (std::size_t i = 0; i < tags.size(); ++i) {
    EXPECT_EQ(table.Find(tags[i]), numberOf[i]) << "'" << tags[i] << "'";
  }
  for (const char* absent : {"ECHO_B", "ECHO", "ECHO_AA", "ECHO]", "C"}) {
    EXPECT_EQ(table.Find(absent), std::nullopt) << absent;
  }
}

TEST(OfferedTagTableTest, ManyTagsKeepTheirNumbersAsTheTableGrows) {
  std::vector<std::string> tags;
  for (int i = 0; i < 20000; ++i) tags.push_back("HUB_ECHO_" + std::to_string(i));
  OfferedTagTable table(10);
  for (const std::string& tag : tags) EXPECT_EQ(table.FindOrAdd(tag), std::nullopt);
  for (std::size_t i = 0; i < tags.size(); ++i) {
    ASSERT_EQ(table.Find(tags[i]), i);
    ASSERT_EQ(table.FindOrAdd("hub_echo_" + std::to_string(i) + " "), i);
  }
  EXPECT_EQ(table.Find("HUB_ECHO_20000"), std::nullopt);
  EXPECT_EQ(table.Size(), tags.size());
}

}  // namespace
}  // namespace zorblin
