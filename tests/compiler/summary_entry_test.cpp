#include "compiler/summary_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace zorblin {
namespace {

// The label that fills the moderator line's first 16 columns.
const std::string kLabel = "MODERATOR     : ";

TEST(SummaryEntry, BuildsTheRecordFromTagDescriptionAndModeratorLines) {
  struct Case {
    std::string tagLine;
    std::string descriptionLine;
    std::string moderatorLine;
    SummaryRecord expected;
  };
  const Case cases[] = {
      {"4DOS", "  The 4DOS command processor", kLabel + "John Smith, 1:234/567",
       {"4DOS", "The 4DOS command processor", "John Smith", {1, 234, 567, 0}}},
      // The tag line keeps its blanks; the name keeps its trailing blank.
      {"  ZEC  ", "Zone echo", kLabel + "   Jane Doe ,  2:250/12",
       {"  ZEC  ", "Zone echo", "Jane Doe ", {2, 250, 12, 0}}},
      {std::string(30, 'T'), std::string(3, ' ') + std::string(80, 'D'), kLabel + std::string(60, 'M') + ",1:1/1",
       {std::string(24, 'T'), std::string(75, 'D'), std::string(50, 'M'), {1, 1, 1, 0}}},
      // Without a comma the name is empty and the address comes from the
      // name text, its letters skipped.
      {"NOCOMMA", "", kLabel + "Jane Doe 1:234/5", {"NOCOMMA", "", "", {1, 234, 5, 0}}},
      // A second comma belongs to the address text.
      {"TWO", "", kLabel + "A, B, 1:2/3", {"TWO", "", "A", {1, 2, 3, 0}}},
      // The name and address start in column 17: shorter lines have neither.
      {"SHORT", "", "MODERATOR : x,1", {"SHORT", "", "", {}}},
      {"SIXTEEN", "", kLabel, {"SIXTEEN", "", "", {}}},
      {"SEVENTEEN", "", kLabel + ",", {"SEVENTEEN", "", "", {}}},
      {"", "", "", {"", "", "", {}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BuildSummaryRecord(c.tagLine, c.descriptionLine, c.moderatorLine), c.expected)
        << "tag [" << c.tagLine << "] moderator line [" << c.moderatorLine << "]";
  }
}

TEST(SummaryEntry, ReadsTheWholeZoneAndThePoint) {
  struct Case {
    std::string text;
    FidoAddress expected;
  };
  const Case cases[] = {
      {"1:234/567", {1, 234, 567, 0}},
      {"1:229/426.12", {1, 229, 426, 12}},
      {"1:234/567@fidonet", {1, 234, 567, 0}},  // the domain is ignored
      {"1:234/567.8@fidonet", {1, 234, 567, 8}},
      {"2:250/0", {2, 250, 0, 0}},
      {"21:1/100", {21, 1, 100, 0}},
      {"65535:65535/65535.65535", {65535, 65535, 65535, 65535}},
      {"65536:1/1", {0, 1, 1, 0}},  // low 16 bits
      {"1:70000/1", {1, 4464, 1, 0}},
      {"1:234/99999999999", {1, 234, 0, 0}},  // not a 32-bit number: 0
      {"1:234", {1, 0, 234, 0}},  // no "/": net 0
      {"234/567", {0, 234, 567, 0}},  // no ":": zone 0
      {"1:2/3/4", {1, 2, 3, 0}},  // a mark out of order ends the address
      {"1:2/3.4.5", {1, 2, 3, 4}},
      {"1:234/ 5 6", {1, 234, 56, 0}},  // other characters are skipped
      {"1:234/567,extra", {1, 234, 567, 0}},
      {"x:1/2", {0, 1, 2, 0}},
      {"1:", {1, 0, 0, 0}},
      {"", {0, 0, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadModeratorAddress(c.text), c.expected) << "[" << c.text << "]";
}

TEST(SummaryEntry, TellsSeparatorAndModeratorLines) {
  EXPECT_TRUE(IsSeparatorLine(std::string(78, '-')));
  EXPECT_TRUE(IsSeparatorLine(std::string(80, '-')));
  EXPECT_TRUE(IsSeparatorLine(std::string(78, '-') + "  "));
  EXPECT_FALSE(IsSeparatorLine(std::string(77, '-')));
  EXPECT_FALSE(IsSeparatorLine(std::string(78, '-') + "x"));
  EXPECT_FALSE(IsSeparatorLine(" " + std::string(78, '-')));
  // One wrong character anywhere among the dashes refuses the line, whether
  // the dashes fill whole words of eight or not, blanks after them or none.
  for (const std::size_t dashes : {78, 79, 80}) {
    for (const std::string_view blanks : {"", "  "}) {
      for (std::size_t at = 0; at < dashes; ++at) {
        std::string line = std::string(dashes, '-') + std::string(blanks);
        line[at] = '=';
        EXPECT_FALSE(IsSeparatorLine(line)) << dashes << " " << at;
      }
    }
  }
  EXPECT_TRUE(IsModeratorLine("Moderator:      Kylie Brennan, 3:633/280"));
  EXPECT_TRUE(IsModeratorLine("  MODERATOR     : Ann, 1:1/1"));
  EXPECT_FALSE(IsModeratorLine("   Moderated chat"));
  EXPECT_FALSE(IsModeratorLine(""));
}

TEST(SummaryEntry, FindsLastChangedInAnyLetterCase) {
  const struct {
    std::string line;
    bool expected;
  } cases[] = {
      {"LAST CHANGED  : 12-Mar-95", true},
      {"last changed: 1995-03-12", true},
      {"    Last Changed", true},
      {"LAST  CHANGED", false},
      {"CHANGED LAST", false},
      {"LLAST CHANGEDx", true},  // a false start just before the mark
      {"LAST CHANGE", false},
      // Long lines, the mark past the first blocks of sixteen.
      {std::string(40, '.') + "Lxxx LastChanged LAST  CHANGED", false},
      {"Moderated list of all the echos, Lxxx xL 1234 " + std::string(20, ' ') + "last Changed: 1995", true},
      {std::string(69, 'x') + "LAST CHANGED", true},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsLastChangedLine(c.line), c.expected) << "[" << c.line << "]";
}

// The mark at every place of lines of every length up to past 80, the line
// ending right after it or not, and the same with one letter wrong: no start
// is passed over at the edges of the blocks a line is searched in.
TEST(SummaryEntry, FindsLastChangedAtEveryPlace) {
  for (std::size_t length = 12; length <= 90; ++length) {
    for (std::size_t at = 0; at + 12 <= length; ++at) {
      std::string line(length, 'l');
      line.replace(at, 12, "Last changed");
      EXPECT_TRUE(IsLastChangedLine(line)) << "[" << line << "]";
      EXPECT_TRUE(IsLastChangedLine(std::string_view(line).substr(0, at + 12))) << "[" << line << "]";
      line[at + 11] = 'x';
      EXPECT_FALSE(IsLastChangedLine(line)) << "[" << line << "]";
      line[at + 11] = 'd';
      line[at + 4] = '_';
      EXPECT_FALSE(IsLastChangedLine(line)) << "[" << line << "]";
    }
  }
}

}  // namespace
}  // namespace zorblin
