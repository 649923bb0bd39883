#include "index/lists/list_descriptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "index/table/echo_tag_list.h"

namespace zorblin {
namespace {

// "Тест" in code page 866.
const std::string kTestCp866 = "\x92\xA5\xE1\xE2";

// The bytes are held as the list has them and read in its charset only when
// an entry is asked for; held without a charset they are carried already.
TEST(ListDescriptions, BytesAreHeldAsReadAndTurnedIntoTextWhenAsked) {
  ListDescriptions held;
  held.Append(kTestCp866 + " echo");
  held.Append("");
  held.Append("Plain ASCII");
  ASSERT_EQ(held.Count(), 3U);
  EXPECT_EQ(held.Text(0), kTestCp866 + " echo");  // no charset yet: as it stands
  held.ReadIn(platform::TextCharset::Cp866);
  EXPECT_EQ(held.Bytes(0), kTestCp866 + " echo");
  EXPECT_EQ(held.Text(0), "Тест echo");
  EXPECT_EQ(held.Text(1), "");
  EXPECT_EQ(held.Texts(), (std::vector<std::string>{"Тест echo", "", "Plain ASCII"}));
  EXPECT_EQ(held.Block(), kTestCp866 + " echo\n\nPlain ASCII\n");
  EXPECT_EQ(held.Text(3), "") << "outside the list";
  EXPECT_EQ(held.Bytes(99), "");
  EXPECT_TRUE(ListDescriptions().Empty());
}

TEST(ListDescriptions, EachEntryCanBeCutToAPartOfItself) {
  ListDescriptions held;
  for (const char* title : {"SciNet  Physics", "SciNet Chemistry", "SciNet"}) held.Append(title);
  held.ReadIn(platform::TextCharset::Cp437);
  held.KeepOfEach([](std::string_view title) { return title.substr(std::min<std::size_t>(title.size(), 7)); });
  EXPECT_EQ(held.Texts(), (std::vector<std::string>{" Physics", "Chemistry", ""}));
  held.Append("More");
  EXPECT_EQ(held.Block(), " Physics\nChemistry\n\nMore\n");
}

TEST(EchoTagList, EveryTagWithASuffixIsAListOfItsOwn) {
  EchoTagList tags;
  for (const char* tag : {"RU.BINKD", "", "N5020.SYSOP"}) tags.Append(tag);
  const EchoTagList with = tags.WithSuffix(' ');
  ASSERT_EQ(with.Count(), 3);
  EXPECT_EQ(with.Tag(0), "RU.BINKD ");
  EXPECT_EQ(with.Tag(1), " ");
  EXPECT_EQ(with.Tag(2), "N5020.SYSOP ");
  EXPECT_EQ(tags.Tag(2), "N5020.SYSOP");  // the list itself as it was
  EXPECT_EQ(EchoTagList().WithSuffix(' ').Count(), 0);
}

}  // namespace
}  // namespace zorblin
