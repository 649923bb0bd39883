#include "platform/terminal/glyph_encoder.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console/code_page_437.h"

namespace zorblin::platform {
namespace {

std::string Encoded(const GlyphEncoder& encoder, std::string_view glyphs) {
  std::string out;
  bool alternate = false;
  for (char c : glyphs) encoder.Append(out, static_cast<std::uint8_t>(c), alternate);
  encoder.Leave(out, alternate);
  return out;
}

// xterm's entry: ESC ( 0 and ESC ( B, the VT100 names as they stand.
const AlternateCharacterSet kXtermAcs{"``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~", "\x1b(0", "\x1b(B", ""};

TEST(GlyphEncoder, CodePage437SendsEachGlyphAsItsByteButTheControlsTerminalsActOn) {
  const GlyphEncoder encoder = GlyphEncoder::For(OutputCharset::Cp437);
  for (int glyph = 0; glyph < 256; ++glyph) {
    const std::string& text = encoder.Text(static_cast<std::uint8_t>(glyph));
    ASSERT_EQ(text.size(), 1U) << glyph;
    const bool acts = glyph == 0 || glyph == 7 || glyph == 8 || glyph == 9 || glyph == 10 || glyph == 13 || glyph == 27;
    if (acts) {
      EXPECT_GE(text[0], 0x20) << glyph;  // a printable stand-in
    } else {
      EXPECT_EQ(static_cast<std::uint8_t>(text[0]), glyph);
    }
  }
  EXPECT_EQ(Encoded(encoder, "\xC9\xCD\xBB \x82"), "\xC9\xCD\xBB \x82");
  EXPECT_EQ(encoder.Text(0x10), "\x10");  // the right-pointing triangle is shown, not acted on
  EXPECT_EQ(encoder.Text(0x1B), "<");     // ESC would start a sequence
}

TEST(GlyphEncoder, AsciiNeverSendsAByteAbove127AndMapsToTheNearestCharacter) {
  const GlyphEncoder encoder = GlyphEncoder::For(OutputCharset::Ascii);
  for (int glyph = 0; glyph < 256; ++glyph) {
    const std::string& text = encoder.Text(static_cast<std::uint8_t>(glyph));
    ASSERT_EQ(text.size(), 1U) << glyph;
    EXPECT_GE(text[0], 0x20) << glyph;
    EXPECT_LT(text[0], 0x7F) << glyph;
    if (glyph >= 0x20 && glyph < 0x7F) {
      EXPECT_EQ(text[0], glyph);
    }
  }
  struct Case {
    char32_t character;
    char ascii;
  };
  const Case cases[] = {
      {U'é', 'e'}, {U'Ç', 'C'}, {U'ü', 'u'}, {U'Ñ', 'N'}, {U'ß', 's'},  {U'═', '-'}, {U'─', '-'},
      {U'║', '|'}, {U'│', '|'}, {U'╔', '+'}, {U'╝', '+'}, {U'┼', '+'},  {U'╟', '+'}, {U'░', ':'},
      {U'▒', ':'}, {U'▓', '#'}, {U'█', '#'}, {U'▀', '#'}, {U'►', '>'},  {U'↓', 'v'}, {U'∞', '?'},
      {U'☺', '?'}, {U'⌂', '?'}, {U'½', '?'}, {U'\0', ' '},
  };
  for (const auto& c : cases) {
    const auto glyph = UnicodeToCp437(c.character);
    ASSERT_TRUE(glyph) << static_cast<std::uint32_t>(c.character);
    EXPECT_EQ(encoder.Text(*glyph), std::string(1, c.ascii)) << static_cast<std::uint32_t>(c.character);
  }
}

TEST(GlyphEncoder, AsciiDrawsLinesWithTheAlternateSetSwitchedOnlyAtTheEndsOfARun) {
  const GlyphEncoder encoder = GlyphEncoder::AsciiWith(kXtermAcs);
  // A double box line with a title: one switch in, one out, on each side.
  EXPECT_EQ(Encoded(encoder, "\xC9\xCD\xCD[ T\x82 ]\xCD\xBB"), "\x1b(0lqq\x1b(B[ Te ]\x1b(0qk\x1b(B");
  EXPECT_EQ(Encoded(encoder, "\xB0\xB1\xB2\xDB"), "\x1b(0aaa\x1b(B#");
  EXPECT_EQ(Encoded(encoder, "\xC3\xB4\xC2\xC1\xC5\xB3\xDA\xBF\xC0\xD9"), "\x1b(0tuwvnxlkmj\x1b(B");
  EXPECT_TRUE(encoder.Enable().empty());
  for (int glyph = 0; glyph < 256; ++glyph) {
    const auto g = static_cast<std::uint8_t>(glyph);
    EXPECT_EQ(encoder.InAlternateSet(g), LineDrawingNameOf(g) != 0) << glyph;
  }
}

TEST(GlyphEncoder, TheTerminalsOwnCharactersAndMissingLinesFromItsAcsc) {
  // A terminal whose set has its lines elsewhere and lacks shading, switched
  // by SO and SI after enabling.
  const AlternateCharacterSet odd{"qRxSlTkUmVjWtXuYwZv[n\\", "\x0e", "\x0f", "\x1b)0"};
  const GlyphEncoder encoder = GlyphEncoder::AsciiWith(odd);
  EXPECT_EQ(Encoded(encoder, "\xDA\xC4\xBF\xB1"), "\x0eTRU\x0f:");
  EXPECT_EQ(encoder.Enable(), "\x1b)0");

  // Without smacs, rmacs or acsc: plain ASCII.
  for (const auto& acs : {AlternateCharacterSet{kXtermAcs.pairs, "", "\x1b(B", ""},
                          AlternateCharacterSet{"", "\x1b(0", "\x1b(B", ""}}) {
    EXPECT_EQ(Encoded(GlyphEncoder::AsciiWith(acs), "\xC9\xCD\xBB\xB1"), "+-+:");
  }
}

TEST(GlyphEncoder, TextKeepsItsLineEndsAndTabsAndShowsEveryOtherControlAsItsGlyph) {
  using namespace std::string_literals;
  const std::string text = "\xC9\xCD\xBB Ren\x82\r\n\tx\x1b[2J\x07\x00\r\n"s;
  struct Case {
    GlyphEncoder encoder;
    std::string shown;
  };
  const Case cases[] = {
      {GlyphEncoder::For(OutputCharset::Utf8), "╔═╗ René\r\n\tx←[2J• \r\n"},
      {GlyphEncoder::For(OutputCharset::Cp437), "\xC9\xCD\xBB Ren\x82\r\n\tx<[2J* \r\n"},
      {GlyphEncoder::For(OutputCharset::Ascii), "+-+ Rene\r\n\tx<[2J* \r\n"},
      // Line drawing switched off before each line ends.
      {GlyphEncoder::AsciiWith(kXtermAcs), "\x1b(0lqk\x1b(B Rene\r\n\tx<[2J* \r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.encoder.TextOf(text), c.shown);
  EXPECT_EQ(GlyphEncoder::For(OutputCharset::Ascii).TextOf("\xC9\xCD"), "+-");
}

}  // namespace
}  // namespace zorblin::platform

namespace zorblin::platform {
namespace {

TEST(GlyphEncoder, CharactersBeyondCodePage437AsEachTerminalShowsThem) {
  const std::u32string text = U"Мир Ёж ÃØ";
  struct Case {
    GlyphEncoder encoder;
    std::string shown;
  };
  const Case cases[] = {
      {GlyphEncoder::For(OutputCharset::Utf8), "Мир Ёж ÃØ"},
      {GlyphEncoder::For(OutputCharset::Cp437), "??? ?? ??"},
      {GlyphEncoder::For(OutputCharset::Ascii), "Mir Yz AO"},
  };
  for (const auto& c : cases) {
    std::string out;
    bool alternate = false;
    for (const char32_t character : text) {
      if (character == U' ') {
        c.encoder.Append(out, ' ', alternate);
      } else {
        c.encoder.AppendCharacter(out, character, alternate);
      }
    }
    EXPECT_EQ(out, c.shown);
  }
}

TEST(GlyphEncoder, ACharacterAfterLineDrawingLeavesTheAlternateSet) {
  const GlyphEncoder encoder = GlyphEncoder::AsciiWith(kXtermAcs);
  std::string out;
  bool alternate = false;
  encoder.AppendCell(out, Cell{0xC4, 0x07}, alternate);
  encoder.AppendCell(out, Cell{'?', 0x07, U'Ж'}, alternate);
  EXPECT_EQ(out, "\x1b(0q\x1b(BZ");
  EXPECT_FALSE(alternate);
}

}  // namespace
}  // namespace zorblin::platform
