#include "index/elist/elist_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/index/elist/elist_fixture.h"

namespace zorblin {
namespace {

using testing::HeaderLine;

TEST(EListHeaderLine, BeginsWithTheTagAndIsLongerThan75) {
  struct Case {
    std::string line;
    std::string tag;
    bool header;
  };
  const Case cases[] = {
      {HeaderLine("ZEC", "ZEC", 76), "ZEC", true},
      {HeaderLine("ZEC", "ZEC", 75), "ZEC", false},  // 75 characters are not enough
      {HeaderLine("ZEC", "ZEC", 255), "ZEC", true},
      {HeaderLine("ZEC", "ZEC"), "ZEC ", true},       // a FIDONET.NA tag with its blank
      {HeaderLine("ZECHO", "ZECHO"), "ZEC ", false},  // ... does not match a longer tag
      {HeaderLine("ZECHO", "ZECHO"), "ZEC", true},    // a database tag does
      {HeaderLine("zec", "ZEC"), "ZEC", false},       // compared case-sensitively
      {HeaderLine("ZEC", "ZEC"), "zec", false},
      {" " + HeaderLine("ZEC", "ZEC"), "ZEC", false},  // only at position 1
      {"ZEC short line", "ZEC", false},
      {HeaderLine("MUFFIN", "MUFFIN"), "ZEC", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsHeaderLine(c.line, c.tag), c.header) << "tag '" << c.tag << "' line (" << c.line.size()
                                                     << ") '" << c.line << "'";
  }
}

TEST(EListEntryEnd, LastChangedInAnyCase) {
  struct Case {
    std::string line;
    bool ends;
  };
  const Case cases[] = {
      {"LAST CHANGED: 12 Mar 1995", true},
      {"   Last changed 1995-03-12", true},
      {"entry last CHANGED", true},
      {"LAST  CHANGED", false},
      {"LASTCHANGED", false},
      {"LAST CHANGE", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(EndsEntry(c.line), c.ends) << c.line;
}

TEST(NfoName, LastNineCharactersWithoutLeadingBlanksCutToEight) {
  struct Case {
    std::string header;
    std::string name;
  };
  const Case cases[] = {
      {HeaderLine("ZEC", " ZEC"), "ZEC"},             // shorter name after a blank
      {HeaderLine("ZEC", "ZECHOLIS"), "ZECHOLIS"},    // eight characters after a blank
      {HeaderLine("ZEC", "ABCDEFGHI"), "ABCDEFGH"},   // no blank in the last nine
      {HeaderLine("ZEC", "A B"), "A B"},              // inner blanks stay
      {std::string(80, 'x') + "  ab", "xxxxx  a"},  // blanks inside the nine stay
      {HeaderLine("ZEC", "LINUX   "), "LINUX"},     // trailing blanks go, as under DOS
      {HeaderLine("ZEC", "A B   "), "A B"},         // only the trailing ones
      {std::string(76, 'x') + " LINUX   x", "LINUX"},  // a name cut to eight loses its blanks too
      {HeaderLine("ZEC", "         "), "NONAME"},  // nothing but blanks
  };
  for (const auto& c : cases) EXPECT_EQ(NfoNameOf(c.header), c.name) << c.header;
}

TEST(NfoName, HostileNamesNeverChooseWhereWeWrite) {
  struct Case {
    std::string ending;  // the header's last characters
    std::string name;
  };
  const Case cases[] = {
      {"../../etc", "______et"},
      {"..\\..\\x", "______x"},
      {"C:\\x", "C__x"},
      {"/tmp/", "_tmp_"},
      {"a..b", "a__b"},
      {"...", "___"},
      {"a.b", "a.b"},  // a single dot is an ordinary character
      {std::string("a\x01") + "b\tc" + "\x7F", "a_b_c_"},
      {"", "NONAME"},  // nothing left after the blanks
  };
  for (const auto& c : cases) {
    const std::string header = std::string(70, 'h') + " " + std::string(9 - c.ending.size(), ' ') + c.ending;
    EXPECT_EQ(NfoNameOf(header), c.name) << c.ending;
    EXPECT_EQ(NfoFileName(NfoNameOf(header)), c.name + ".NFO") << c.ending;
  }
  EXPECT_EQ(SafeNfoName(""), "NONAME");
  EXPECT_EQ(SafeNfoName(".."), "__");
}

}  // namespace
}  // namespace zorblin
