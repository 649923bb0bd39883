/*
 * Checks AsciiOfCharacter, which gives each non-ASCII character one ASCII byte, or 0 when it has
 * none: Russian letters follow GOST system B, and letters of other scripts stay one column a
 * letter.
 */
#include "platform/terminal/transliteration.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/utf8_text.h"

namespace zorblin::platform {
namespace {

// ASCII passes through unchanged, and any other character becomes its ASCII byte, or '?' when
// AsciiOfCharacter returns 0.
std::string Transliterated(std::string_view utf8) {
  std::string out;
  std::size_t position = 0;
  while (position < utf8.size()) {
    const char32_t character = NextUtf8Character(utf8, position);
    if (character < 0x80) {
      out += static_cast<char>(character);
      continue;
    }
    const char shown = AsciiOfCharacter(character);
    out += shown != 0 ? shown : '?';
  }
  return out;
}

TEST(Transliteration, EveryRussianLetterIsOneLetterOfGostSystemB) {
  EXPECT_EQ(Transliterated("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"), "ABVGDEYZZIJKLMNOPRSTUFXCCSS`Y`EYY");
  EXPECT_EQ(Transliterated("абвгдеёжзийклмнопрстуфхцчшщъыьэюя"), "abvgdeyzzijklmnoprstufxccss`y`eyy");
}

TEST(Transliteration, DescriptionsStayReadableAndOneColumnALetter) {
  const std::pair<std::string, std::string> cases[] = {
      {"Общий разговор", "Obsij razgovor"},
      {"Ґанок, Їжак, Єнот, Ўсё", "Ganok, Yzak, Ynot, Usy"},
      {"Эха № 5", "Exa N 5"},
      {"Ålborg, Þórr, Ðavið", "Alborg, Torr, David"},
      {"中文", "??"},
  };
  for (const auto& [text, ascii] : cases) {
    EXPECT_EQ(Transliterated(text), ascii) << text;
    // One byte per character keeps a description's width, so the UTF-8 length in characters equals
    // the ASCII length.
    EXPECT_EQ(Utf8Length(text), ascii.size()) << text;
  }
}

}  // namespace
}  // namespace zorblin::platform
