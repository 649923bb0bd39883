#include "common/text/case_folding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zorblin {
namespace {

TEST(CaseFolding, EveryCapitalOfLatin1AndCyrillicMeetsItsSmallLetter) {
  EXPECT_EQ(FoldedText("ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ"), "àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ");
  EXPECT_EQ(FoldedText("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"), "абвгдежзийклмнопрстуфхцчшщъыьэюя");
  EXPECT_EQ(FoldedText("ЀЁЂЃЄЅІЇЈЉЊЋЌЍЎЏҐ"), "ѐёђѓєѕіїјљњћќѝўџґ");
  // Neither × nor ß nor the small letters change.
  EXPECT_EQ(FoldedText("× ß ÿ я ABC"), "× ß ÿ я abc");
}

TEST(CaseFolding, SearchesFindTextInAnyLetterCase) {
  struct Case {
    std::string text;
    std::string wanted;
    bool found;
  };
  const std::vector<Case> cases = {
      {"Общий разговор", "РАЗГОВОР", true},   {"ОБЩИЙ РАЗГОВОР", "общий", true},
      {"Ёлки и ЁЖИКИ", "ёжики", true},        {"Café Zürich", "CAFÉ ZÜRICH", true},
      {"Øresund", "øRESUND", true},           {"Общий разговор", "разговоры", false},
      {"Fans of the band", "BAND", true},     {"Fans of the band", "bend", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ContainsIgnoringCase(c.text, c.wanted), c.found) << c.text << " / " << c.wanted;
}

// A search over a whole database leaves a record's bytes as they stand
// wherever that cannot change the answer: an ASCII wanted text is looked for
// among the ASCII bytes of any charset, one beyond ASCII is never in ASCII.
TEST(CaseFolding, AFinderTellsWithoutConvertingWhereTheBytesBeyondAsciiCannotMatter) {
  struct Case {
    const char* what;
    std::string wanted;  // UTF-8
    std::string bytes;   // a record's bytes, in whatever charset
    std::optional<bool> withoutConverting;
  };
  const std::vector<Case> cases = {
      {"ASCII in ASCII", "band", "Fans of the BAND", true},
      {"ASCII beside code page 437 letters", "zur", "Le CAF\x90 de Z\x81rich", false},
      {"ASCII beside code page 866 letters", "fido", "\x8E\xA1\xE9\xA8\xA9 FidoNet", true},
      {"ASCII beside UTF-8 letters", "caf", "Café", true},
      {"Cyrillic never in ASCII", "разговор", "General talk", false},
      {"Cyrillic in UTF-8 needs the letters", "разговор", "Общий РАЗГОВОР", std::nullopt},
      {"an accented letter in code page 437 needs the letters", "é", "Caf\x82", std::nullopt},
  };
  for (const auto& c : cases) {
    const CaseFreeFinder finder(c.wanted);
    EXPECT_EQ(finder.FoundWithoutConverting(c.bytes), c.withoutConverting) << c.what;
  }
  // The same finder goes on to the next text with nothing left of the last.
  CaseFreeFinder finder("РАЗГОВОР");
  EXPECT_TRUE(finder.FoundIn("Общий разговор сисопов"));
  EXPECT_FALSE(finder.FoundIn("Общий"));
  EXPECT_TRUE(finder.FoundIn("разговор"));
}

}  // namespace
}  // namespace zorblin
