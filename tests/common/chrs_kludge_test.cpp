#include "common/fido/chrs_kludge.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/text/carried_text.h"

namespace zorblin {
namespace {

using platform::TextCharset;

TEST(ChrsKludge, TheNamesWritersPutAndTheLevelPassedOver) {
  const std::vector<std::pair<std::string, std::optional<TextCharset>>> cases = {
      {"CP866 2", TextCharset::Cp866},  {"+7_FIDO 2", TextCharset::Cp866}, {"+7_fido", TextCharset::Cp866},
      {"IBMPC 2", TextCharset::Cp437},  {"CP437 2", TextCharset::Cp437},   {"ASCII 1", TextCharset::Cp437},
      {"UTF-8 4", TextCharset::Utf8},   {"UTF-8 2", TextCharset::Utf8},    {"LATIN-1 2", TextCharset::Latin1},
      {"CP850 2", TextCharset::Cp850},  {"CP1251 2", TextCharset::Cp1251}, {"KOI8-R 2", TextCharset::Koi8R},
      {"  cp866   2", TextCharset::Cp866}, {"MAC 2", std::nullopt},       {"CP852 2", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [value, charset] : cases) EXPECT_EQ(CharsetOfKludge(value), charset) << value;
}

TEST(ChrsKludge, EachCharsetIsDeclaredByTheNameItIsReadBy) {
  for (const TextCharset charset : {TextCharset::Cp437, TextCharset::Cp850, TextCharset::Cp866, TextCharset::Cp1251,
                                    TextCharset::Koi8R, TextCharset::Latin1, TextCharset::Utf8}) {
    const auto line = ChrsKludgeLine(charset);
    ASSERT_TRUE(line.has_value());
    ASSERT_TRUE(line->starts_with("\x01" "CHRS: "));
    EXPECT_EQ(CharsetOfKludge(line->substr(7)), charset) << *line;
  }
  EXPECT_EQ(ChrsKludgeLine(TextCharset::Cp866), "\x01" "CHRS: CP866 2");
  EXPECT_EQ(ChrsKludgeLine(TextCharset::Utf8), "\x01" "CHRS: UTF-8 4");
  EXPECT_EQ(ChrsKludgeLine(TextCharset::Auto), std::nullopt);
}

TEST(CarriedText, CodePage437StaysBytesAndEveryOtherCharsetBecomesUtf8) {
  const platform::TextDecoder cp437(TextCharset::Cp437);
  const platform::TextDecoder cp866(TextCharset::Cp866);
  EXPECT_EQ(CarriedText(cp437, "Caf\x82"), "Caf\x82");
  EXPECT_FALSE(IsCarriedUtf8("Caf\x82"));
  // Code page 437 bytes that read as UTF-8 ("├⌐" is C3 A9, é in UTF-8) are
  // converted, so they are never taken for UTF-8.
  EXPECT_EQ(CarriedText(cp437, "\xC3\xA9"), "├⌐");
  EXPECT_EQ(CarriedText(cp866, "\x8C\xA8\xE0"), "Мир");
  EXPECT_TRUE(IsCarriedUtf8("Мир"));
  EXPECT_EQ(CarriedText(cp866, "plain"), "plain");
  EXPECT_EQ(CarriedTextAsUtf8("Caf\x82"), "Café");
  EXPECT_EQ(CarriedTextAsUtf8("Мир"), "Мир");
}

}  // namespace
}  // namespace zorblin
