/*
 * Tests the small text helpers: address writing, cutting blanks or given characters from the ends
 * of a string_view, splitting at blanks, number parsing and printing, ASCII upper-casing, adding a
 * backslash, padding and wrapping at blanks. The cases pin down the edges: empty and all-blank
 * input, tabs against spaces, overflow, and bytes above 127.
 */
#include "common/text/text_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorblin {
namespace {

// The four numbers are written as a:b/c.d, and the point is written even when it is 0.
TEST(AddressText, AlwaysWritesThePoint) {
  EXPECT_EQ(AddressText({2, 250, 0, 0}), "2:250/0.0");
  EXPECT_EQ(AddressText({65535, 1, 2, 3}), "65535:1/2.3");
  EXPECT_EQ(AddressText({1, 234, 5, 0}), "1:234/5.0");
}

// Only spaces are cut, so a leading tab stops the cut.
TEST(TrimLeadingBlanks, RemovesOnlyLeadingSpaces) {
  EXPECT_EQ(TrimLeadingBlanks("   ECHO  TAG"), "ECHO  TAG");
  EXPECT_EQ(TrimLeadingBlanks("\tTAB"), "\tTAB");
  EXPECT_EQ(TrimLeadingBlanks("    "), "");
  EXPECT_EQ(TrimLeadingBlanks(""), "");
}

// Each cut keeps what the others cut: leading blanks, trailing blanks, and
// tabs only where they are white space for the reader.
TEST(BlankCuts, EachCutsOnlyItsOwnEndAndItsOwnCharacters) {
  // The leading, trailing and outer cuts remove spaces only. The trailing white-space cut also
  // removes tabs, as "TAG \t " shows. A leading tab survives every one of them.
  struct Case {
    std::string_view text;
    std::string_view leading, trailing, outer, trailingWhite;
  };
  const Case cases[] = {
      {"  TAG  ", "TAG  ", "  TAG", "TAG", "  TAG"},
      {"TAG \t ", "TAG \t ", "TAG \t", "TAG \t", "TAG"},
      {"\tTAG", "\tTAG", "\tTAG", "\tTAG", "\tTAG"},
      {"A  B", "A  B", "A  B", "A  B", "A  B"},
      {"    ", "", "", "", ""},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithoutLeadingBlanks(c.text), c.leading) << '"' << c.text << '"';
    EXPECT_EQ(WithoutTrailingBlanks(c.text), c.trailing) << '"' << c.text << '"';
    EXPECT_EQ(WithoutOuterBlanks(c.text), c.outer) << '"' << c.text << '"';
    EXPECT_EQ(WithoutTrailingWhiteSpace(c.text), c.trailingWhite) << '"' << c.text << '"';
  }
  // A part of the text, not a copy.
  const std::string_view text = "  TAG  ";
  // The cut returns a view into the same characters, two bytes in, with nothing copied.
  EXPECT_EQ(WithoutOuterBlanks(text).data(), text.data() + 2);
}

// The cuts by a set of characters: a tosser's " \t\r" around a field, a
// line's white space before its words.
TEST(CharacterCuts, CutOnlyTheCharactersGivenAtTheirOwnEnds) {
  // Only the characters in the set are cut, so "-TAG-" is unchanged, and a text made only of set
  // characters becomes empty.
  struct Case {
    std::string_view text;
    std::string_view leading, trailing, outer;
  };
  const Case cases[] = {
      {" \tTAG \r", "TAG \r", " \tTAG", "TAG"},
      {"\r A B\t", "A B\t", "\r A B", "A B"},
      {"-TAG-", "-TAG-", "-TAG-", "-TAG-"},
      {" \t\r", "", "", ""},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithoutLeading(c.text, " \t\r"), c.leading) << '"' << c.text << '"';
    EXPECT_EQ(WithoutTrailing(c.text, " \t\r"), c.trailing) << '"' << c.text << '"';
    EXPECT_EQ(WithoutOuter(c.text, " \t\r"), c.outer) << '"' << c.text << '"';
  }
  // Blanks and tabs are cut, but the cut stops at '\r'.
  EXPECT_EQ(WithoutLeadingWhiteSpace(" \t\rTAG "), "\rTAG ");
}

// Runs of blanks and tabs count as one break and give no empty words; a blank-only or empty text
// gives no words.
TEST(SplitAtBlanks, GivesTheWordsBetweenBlanksAndTabs) {
  EXPECT_EQ(SplitAtBlanks("vi"), (std::vector<std::string>{"vi"}));
  EXPECT_EQ(SplitAtBlanks("  emacs -nw\t--no-splash  "), (std::vector<std::string>{"emacs", "-nw", "--no-splash"}));
  EXPECT_EQ(SplitAtBlanks("a\t\tb"), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(SplitAtBlanks(" \t ").empty());
  EXPECT_TRUE(SplitAtBlanks("").empty());
}

// Only the value's last two digits are kept, with a zero in front when needed: 2026 gives "26",
// and 7 gives "07".
TEST(TwoDigits, TheLastTwoDigitsWithALeadingZero) {
  EXPECT_EQ(TwoDigits(0), "00");
  EXPECT_EQ(TwoDigits(7), "07");
  EXPECT_EQ(TwoDigits(59), "59");
  EXPECT_EQ(TwoDigits(2026), "26");
}

// Leading blanks are allowed but trailing ones are not. A sign or a '$' hex prefix in either case
// is accepted. Any text that is not a number, or does not fit in 32 bits, gives 0, so 0 is also
// the answer for bad text. The lowest 32-bit value is still accepted.
TEST(TextToInt, AcceptsDecimalAndHexadecimalAndNothingElse) {
  struct Case {
    const char* text;
    std::int32_t value;
  };
  const Case cases[] = {
      {" 42", 42},     {"42 ", 0},          {"$1F", 31},          {"$1f", 31},
      {"", 0},         {"-7", -7},          {"+8", 8},            {"abc", 0},
      {"-", 0},        {"$", 0},            {"2147483647", 2147483647},
      {"2147483648", 0}, {"-2147483648", -2147483647 - 1},       {"70000", 70000},
      {"12a", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(IntToText, SignedDecimal) {
  EXPECT_EQ(IntToText(0), "0");
  EXPECT_EQ(IntToText(-12), "-12");
  EXPECT_EQ(IntToText(65535), "65535");
}

TEST(UpperText, OnlyAsciiLettersChange) {
  EXPECT_EQ(UpperText("c:\\elist\\elist412.txt"), "C:\\ELIST\\ELIST412.TXT");
  EXPECT_EQ(UpperText("\x81" "ber"), "\x81" "BER");
}

// All 256 byte values are checked, so bytes above 127, such as "\x81" above, stay as they are.
TEST(UpperCharacter, OnlyTheTwentySixSmallLettersChange) {
  constexpr std::string_view kSmall = "abcdefghijklmnopqrstuvwxyz";
  constexpr std::string_view kCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    const std::size_t letter = kSmall.find(c);
    EXPECT_EQ(UpperCharacter(c), letter == std::string_view::npos ? c : kCapitals[letter]) << byte;
  }
}

// A backslash is added only when the last character is not one. An empty text stays empty, and a
// trailing '/' does not count.
TEST(AddBackslash, AppendsOnlyWhenMissing) {
  EXPECT_EQ(AddBackslash("C:\\FD\\NETMAIL"), "C:\\FD\\NETMAIL\\");
  EXPECT_EQ(AddBackslash("C:\\"), "C:\\");
  EXPECT_EQ(AddBackslash(""), "");
  EXPECT_EQ(AddBackslash("/home/fido/"), "/home/fido/\\");
}

// Longer text is cut to the length and shorter text is filled with the given character.
TEST(PadText, CutsOrFillsToTheLength) {
  EXPECT_EQ(PadText("Zone:  1", ' ', 21), "Zone:  1" + std::string(13, ' '));
  EXPECT_EQ(PadText(std::string(30, 'x'), ' ', 20), std::string(20, 'x'));
  EXPECT_EQ(PadText("", '-', 3), "---");
}

// A journal notice once broke "remembered" into "rememb" and "ered".
TEST(WrapAtBlanks, BreaksBetweenWordsAndOnlyAWordTooLongForALineInside) {
  // Lines break at blanks, and a run of blanks at a break is dropped. A word longer than the width
  // is cut at the width, as "longer" at 4 gives "long" and "er". The cut-off rest joins the next
  // words, as ".bad2 set" does. Empty text gives one empty line.
  struct Case {
    const char* text;
    std::size_t width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"short", 10, {"short"}},
      {"the request is remembered", 16, {"the request is", "remembered"}},
      {"exactly ten and more", 10, {"exactly", "ten and", "more"}},
      {"two  blanks between", 7, {"two", "blanks", "between"}},
      {"a word longer", 4, {"a", "word", "long", "er"}},
      {"ZORBLIN.JNL.bad2 set aside", 11, {"ZORBLIN.JNL", ".bad2 set", "aside"}},
      {"", 10, {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapAtBlanks(c.text, c.width), c.lines) << c.text;
}

}  // namespace
}  // namespace zorblin
