#include "common/text/case_folding.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zorblin
