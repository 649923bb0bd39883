/*
 * Tests TextDecoder, which turns bytes in a given TextCharset into UTF-8, marking undecodable
 * bytes with U+FFFD. It also tests ResolveTextCharset, which settles Auto by checking the whole
 * text. The name functions TextCharsetNamed and TextCharsetName must agree with each other.
 * Utf8Length and Utf8Prefix count characters, not bytes.
 */
#include "platform/console/text_charset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/utf8_text.h"

namespace zorblin::platform {
namespace {

// Both ends are included, and each value is cast to one char.
std::string BytesFrom(int first, int last) {
  std::string bytes;
  for (int byte = first; byte <= last; ++byte) bytes += static_cast<char>(byte);
  return bytes;
}

TEST(TextCharset, EveryByteOfCodePage866sUpperHalfOnce) {
  // Sixteen bytes a row, 0x80 to 0xFF.
  const std::vector<std::string> rows = {
      "АБВГДЕЖЗИЙКЛМНОП", "РСТУФХЦЧШЩЪЫЬЭЮЯ", "абвгдежзийклмноп", "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",
      "└┴┬├─┼╞╟╚╔╩╦╠═╬╧", "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀", "рстуфхцчшщъыьэюя", "ЁёЄєЇїЎў°∙·√№¤■\u00A0",
  };
  const TextDecoder decoder(TextCharset::Cp866);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    // Row r covers 0x80 + 16r through 0x8F + 16r; row 3, for instance, starts at 0xB0.
    const int first = 0x80 + static_cast<int>(row) * 16;
    EXPECT_EQ(decoder.ToUtf8(BytesFrom(first, first + 15)), rows[row]) << "row " << std::hex << first;
  }
}

struct DecodeCase {
  TextCharset charset;
  std::string bytes;
  std::string text;
};

// Several literals are split so that a following hex-digit letter such as 'b' or 'a' is not
// absorbed into the \x escape. The UTF-8 rows show one U+FFFD for a truncated lead byte, one per
// stray continuation byte, two for an overlong form and three for an encoded surrogate.
TEST(TextCharset, ListLinesOfEachCharset) {
  const std::vector<DecodeCase> cases = {
      {TextCharset::Cp437, "Caf\x82 \xB0\xB1\xB2", "Café ░▒▓"},
      {TextCharset::Cp437, "\x01 and \x7F", "☺ and ⌂"},
      {TextCharset::Cp850, "K\x9B" "benhavn \xD5", "København ı"},
      {TextCharset::Cp866, "\x8F\xE0\xA8\xA2\xA5\xE2, \xAC\xA8\xE0!", "Привет, мир!"},
      {TextCharset::Cp1251, "\xCF\xF0\xE8\xE2\xE5\xF2 \xA8\xB8 \xB9", "Привет Ёё №"},
      {TextCharset::Cp1251, "gap \x98", "gap \uFFFD"},
      {TextCharset::Koi8R, "\xF0\xD2\xC9\xD7\xC5\xD4 \xB3\xA3", "Привет Ёё"},
      {TextCharset::Latin1, "Fran\xE7" "ais \xC3\xD8\xFF\xA0.", "Français ÃØÿ\u00A0."},
      {TextCharset::Utf8, "Привет, Zürich", "Привет, Zürich"},
      {TextCharset::Utf8, "cut \xD0", "cut \uFFFD"},
      {TextCharset::Utf8, "stray \x80\xBF end", "stray \uFFFD\uFFFD end"},
      {TextCharset::Utf8, "overlong \xC0\xAF", "overlong \uFFFD\uFFFD"},
      {TextCharset::Utf8, "surrogate \xED\xA0\x80", "surrogate \uFFFD\uFFFD\uFFFD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextDecoder(c.charset).ToUtf8(c.bytes), c.text) << TextCharsetName(c.charset) << ": " << c.bytes;
  }
}

struct AutoCase {
  std::string text;
  TextCharset fallback;
  TextCharset resolved;
};

// Auto picks UTF-8 only when the text has non-ASCII bytes and every sequence is valid. Pure ASCII,
// empty text, one foreign line or a sequence cut at the end all give the fallback. An encoded
// U+FFFD counts as valid.
TEST(TextCharset, AutoTakesUtf8OnlyWhenTheWholeTextIsUtf8BeyondAscii) {
  const std::vector<AutoCase> cases = {
      {"Plain ASCII only\n", TextCharset::Cp437, TextCharset::Cp437},
      {"Plain ASCII only\n", TextCharset::Cp866, TextCharset::Cp866},
      {"RU.FIDO Привет\n", TextCharset::Cp437, TextCharset::Utf8},
      {"Zürich\nПривет\n", TextCharset::Cp866, TextCharset::Utf8},
      // One CP866 line among UTF-8 ones: the text is not UTF-8.
      {"Привет\n\x8F\xE0\xA8\xA2\xA5\xE2\n", TextCharset::Cp866, TextCharset::Cp866},
      {"Caf\x82\n", TextCharset::Cp437, TextCharset::Cp437},
      {"cut at the end \xD0", TextCharset::Latin1, TextCharset::Latin1},
      {"\xEF\xBF\xBD written out", TextCharset::Cp437, TextCharset::Utf8},
      {"", TextCharset::Cp437, TextCharset::Cp437},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResolveTextCharset(TextCharset::Auto, c.text, c.fallback), c.resolved) << c.text;
  }
  // A charset other than Auto is returned as given, whatever the text.
  EXPECT_EQ(ResolveTextCharset(TextCharset::Latin1, "Привет", TextCharset::Cp437), TextCharset::Latin1);
}

TEST(TextCharset, NamesAsTheyAreWrittenAndRead) {
  const std::vector<std::pair<std::string, TextCharset>> names = {
      {"cp437", TextCharset::Cp437},  {"CP850", TextCharset::Cp850},  {"Cp866", TextCharset::Cp866},
      {"cp1251", TextCharset::Cp1251}, {"KOI8-R", TextCharset::Koi8R}, {"koi8r", TextCharset::Koi8R},
      {"latin-1", TextCharset::Latin1}, {"ISO-8859-1", TextCharset::Latin1}, {"utf-8", TextCharset::Utf8},
      {"UTF8", TextCharset::Utf8},    {"auto", TextCharset::Auto},
  };
  // Lookup accepts any letter case and several spellings, and every canonical name must read back
  // as its own charset.
  for (const auto& [name, charset] : names) {
    EXPECT_EQ(TextCharsetNamed(name), charset) << name;
    EXPECT_EQ(TextCharsetNamed(TextCharsetName(charset)), charset) << name;
  }
  EXPECT_EQ(TextCharsetNamed("cp1252"), std::nullopt);
  EXPECT_EQ(TextCharsetNamed(""), std::nullopt);
  EXPECT_EQ(TextCharsetName(TextCharset::Koi8R), "koi8-r");
}

TEST(Utf8Text, LengthAndPrefixCountCharactersNotBytes) {
  EXPECT_EQ(Utf8Length("Привет"), 6U);
  EXPECT_EQ(Utf8Prefix("Привет", 3), "При");
  EXPECT_EQ(Utf8Prefix("ab", 5), "ab");
  // The lone lead byte at the end still counts as one character.
  EXPECT_EQ(Utf8Length("a\xD0"), 2U);
}

}  // namespace
}  // namespace zorblin::platform
