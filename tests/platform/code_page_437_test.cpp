/*
 * Tests for converting between code page 437 bytes and Unicode, one character per byte.
 */
#include "platform/console/code_page_437.h"

#include <gtest/gtest.h>

namespace zorblin::platform {
namespace {

// Every byte, control range included, must map to a distinct character that maps back.
TEST(CodePage437, EveryByteRoundTripsThroughUnicode) {
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t character = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
    const auto back = UnicodeToCp437(character);
    ASSERT_TRUE(back.has_value()) << byte;
    EXPECT_EQ(*back, byte);
  }
}

TEST(CodePage437, KnownGlyphs) {
  EXPECT_EQ(Cp437ToUnicode(0xB1), U'\u2592');
  EXPECT_EQ(Cp437ToUnicode(0xC9), U'\u2554');
  EXPECT_EQ(Cp437ToUnicode(0xCD), U'\u2550');
  EXPECT_EQ(Cp437ToUnicode('A'), U'A');
  EXPECT_EQ(Cp437ToUnicode(0x81), U'\u00FC');
  // Cp437ToUtf8 converts each byte of a string separately.
  EXPECT_EQ(Cp437ToUtf8("\xDB\x10"), "\u2588\u25BA");
}

// A character with no byte gives an empty optional rather than a substitute byte.
TEST(CodePage437, CharactersOutsideTheCodePageHaveNoByte) {
  EXPECT_FALSE(UnicodeToCp437(U'\u20AC').has_value());  // euro sign
  EXPECT_FALSE(UnicodeToCp437(U'\u4E2D').has_value());
  EXPECT_EQ(UnicodeToCp437(U'\u00E9'), 0x82);
}

}  // namespace
}  // namespace zorblin::platform
