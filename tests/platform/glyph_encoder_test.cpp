/*
 * Checks how GlyphEncoder turns code page 437 glyph bytes, and characters outside that code page,
 * into terminal bytes for each output charset: raw code page 437, UTF-8, plain ASCII, ASCII with a
 * terminal's alternate character set, and named locale codesets. Append and AppendCell share a
 * caller-held flag that records whether line drawing is switched on, and Leave closes the set at
 * the end. Other tests read Text per glyph or TextOf and TextOfUtf8 over whole strings.
 */
#include "platform/terminal/glyph_encoder.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console/code_page_437.h"

namespace zorblin::platform {
namespace {

// Casts each char through uint8_t so that bytes above 127 stay 128..255 rather than turning
// negative. The flag starts false and is handed to Leave, so results such as the xterm ones end
// with the switch back.
std::string Encoded(const GlyphEncoder& encoder, std::string_view glyphs) {
  std::string out;
  bool alternate = false;
  for (char c : glyphs) encoder.Append(out, static_cast<std::uint8_t>(c), alternate);
  encoder.Leave(out, alternate);
  return out;
}

// xterm's entry: ESC ( 0 and ESC ( B, the VT100 names as they stand.
const AlternateCharacterSet kXtermAcs{"``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~", "\x1b(0", "\x1b(B", ""};

// Runs over all 256 bytes. Each glyph must be exactly one byte. The seven bytes a terminal acts on
// (NUL, BEL, BS, TAB, LF, CR, ESC) must become a byte at or above space, and every other byte,
// including the remaining controls, passes through unchanged.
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
  // Box glyphs and an accented letter go out byte for byte, so Append over a run matches Text per
  // glyph and Leave adds nothing here.
  EXPECT_EQ(Encoded(encoder, "\xC9\xCD\xBB \x82"), "\xC9\xCD\xBB \x82");
  EXPECT_EQ(encoder.Text(0x10), "\x10");  // the right-pointing triangle is shown, not acted on
  EXPECT_EQ(encoder.Text(0x1B), "<");     // ESC would start a sequence
}

// Every glyph gives one printable byte in 0x20..0x7E, and printable ASCII maps to itself.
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
  // Each character goes through UnicodeToCp437 first, so one without a code page 437 glyph fails
  // the ASSERT instead of testing the mapping. Accents drop to the base letter, lines become - |
  // +, light shades become :, dark shade and blocks become #, arrows point their way, and symbols
  // with no near letter become ?.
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

// The title run shows that switches happen only where the line state changes: the top-left corner
// and two double lines go as lqq after one enter string, and the title follows one exit string.
TEST(GlyphEncoder, AsciiDrawsLinesWithTheAlternateSetSwitchedOnlyAtTheEndsOfARun) {
  const GlyphEncoder encoder = GlyphEncoder::AsciiWith(kXtermAcs);
  // A double box line with a title: one switch in, one out, on each side.
  EXPECT_EQ(Encoded(encoder, "\xC9\xCD\xCD[ T\x82 ]\xCD\xBB"), "\x1b(0lqq\x1b(B[ Te ]\x1b(0qk\x1b(B");
  // The three shades all become name a, while the full block has no name and falls back to # after
  // leaving the set.
  EXPECT_EQ(Encoded(encoder, "\xB0\xB1\xB2\xDB"), "\x1b(0aaa\x1b(B#");
  EXPECT_EQ(Encoded(encoder, "\xC3\xB4\xC2\xC1\xC5\xB3\xDA\xBF\xC0\xD9"), "\x1b(0tuwvnxlkmj\x1b(B");
  // Enable is empty because the entry's fourth field is empty. The loop ties InAlternateSet to
  // LineDrawingNameOf for every glyph, so with a full pair table a glyph uses the set exactly when
  // it has a VT100 name.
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
  // Here the pairs map each VT100 name to a different character, so the encoder must send the
  // pair's second character: l gives T, q gives R, k gives U. With no pair for a, the shade falls
  // back to : after SI.
  EXPECT_EQ(Encoded(encoder, "\xDA\xC4\xBF\xB1"), "\x0eTRU\x0f:");
  // Enable returns the entry's fourth field.
  EXPECT_EQ(encoder.Enable(), "\x1b)0");

  // Without smacs, rmacs or acsc: plain ASCII.
  for (const auto& acs : {AlternateCharacterSet{kXtermAcs.pairs, "", "\x1b(B", ""},
                          AlternateCharacterSet{"", "\x1b(0", "\x1b(B", ""}}) {
    // Without either the enter string or the pair table, line drawing is not used at all, and the
    // encoder sends the plain ASCII forms with no switch strings.
    EXPECT_EQ(Encoded(GlyphEncoder::AsciiWith(acs), "\xC9\xCD\xBB\xB1"), "+-+:");
  }
}

TEST(GlyphEncoder, TextKeepsItsLineEndsAndTabsAndShowsEveryOtherControlAsItsGlyph) {
  using namespace std::string_literals;
  // The s suffix keeps the embedded NUL inside the string, so TextOf sees all of it.
  const std::string text = "\xC9\xCD\xBB Ren\x82\r\n\tx\x1b[2J\x07\x00\r\n"s;
  struct Case {
    GlyphEncoder encoder;
    std::string shown;
  };
  // CR, LF and TAB pass through in every charset, while ESC, BEL and NUL become visible
  // characters.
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

// Spaces go through Append as glyph bytes, and the rest go through AppendCharacter. UTF-8 passes
// everything through, Cp437 sends ? for each, Ascii transliterates, and each codeset sends its own
// single bytes for Cyrillic but ASCII for Ã and Ø.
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
      {GlyphEncoder::ForCodeset("KOI8-R"), "\xED\xC9\xD2 \xB3\xD6 AO"},
      {GlyphEncoder::ForCodeset("CP1251"), "\xCC\xE8\xF0 \xA8\xE6 AO"},
      {GlyphEncoder::ForCodeset("IBM866"), "\x8C\xA8\xE0 \xF0\xA6 AO"},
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

// After the line cell the flag is true. A cell carrying its own character must send the exit
// string before that character's ASCII form, and must leave the flag false.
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

namespace zorblin::platform {
namespace {

// The frame, shade and block glyphs of the screens, an accented letter, and
// two mixed corners (╓ ╕).
const std::string kScreenGlyphs =
    "\xC9\xCD\xBB\xBA\xC8\xBC\xDA\xC4\xBF\xB3\xC0\xD9\xC3\xB4\xB0\xB1\xB2\xDB\xDC\xDF\xFE\x82\xD6\xB8";

// Each codeset maps the screen glyphs to its own box and block bytes where it has them, and to
// ASCII otherwise, while Charset reports LocaleCodeset. The loop then requires one printable byte
// per glyph, never DEL or 0x9B.
TEST(GlyphEncoder, ACyrillicCodesetDrawsWithItsOwnBoxesWhereItHasThem) {
  struct Case {
    const char* codeset;
    std::string shown;
  };
  const Case cases[] = {
      // KOI8-R has single and double lines, shades and blocks; no é.
      {"KOI8-R", "\xA5\xA0\xA8\xA1\xAB\xAE\x82\x80\x83\x81\x84\x85\x86\x87\x90\x91\x92\x8D\x8C\x8B\x94" "e\xA4\xA6"},
      // KOI8-U gave some mixed corners to its letters: those are single.
      {"KOI8-U", "\xA5\xA0\xA8\xA1\xAB\xAE\x82\x80\x83\x81\x84\x85\x86\x87\x90\x91\x92\x8D\x8C\x8B\x94" "e\x82\x83"},
      // Code page 866 shares code page 437's whole box and block half.
      {"IBM866", "\xC9\xCD\xBB\xBA\xC8\xBC\xDA\xC4\xBF\xB3\xC0\xD9\xC3\xB4\xB0\xB1\xB2\xDB\xDC\xDF\xFE" "e\xD6\xB8"},
      // Code page 1251 has none of them: the ASCII forms.
      {"CP1251", "+-+|+++-+|++++::#####e++"},
  };
  for (const auto& c : cases) {
    const GlyphEncoder encoder = GlyphEncoder::ForCodeset(c.codeset);
    EXPECT_EQ(encoder.Charset(), OutputCharset::LocaleCodeset) << c.codeset;
    EXPECT_EQ(Encoded(encoder, kScreenGlyphs), c.shown) << c.codeset;
    // One byte a cell, never a control byte below 128.
    for (int glyph = 0; glyph < 256; ++glyph) {
      const std::string& text = encoder.Text(static_cast<std::uint8_t>(glyph));
      ASSERT_EQ(text.size(), 1U) << c.codeset << " " << glyph;
      EXPECT_TRUE(static_cast<unsigned char>(text[0]) >= 0x20 && text[0] != 0x7F) << c.codeset << " " << glyph;
      EXPECT_NE(static_cast<unsigned char>(text[0]), 0x9B) << c.codeset << " " << glyph << ": CSI on an 8-bit terminal";
    }
  }
}

// An unknown name gives the ASCII forms.
TEST(GlyphEncoder, AnUnknownCodesetFallsBackToAscii) {
  const GlyphEncoder encoder = GlyphEncoder::ForCodeset("NO-SUCH-CODESET");
  EXPECT_EQ(Encoded(encoder, "\xC9\xCD\xBB\x82"), "+-+e");
  // With LocaleCodeset and a name, TextOfUtf8 decodes UTF-8 input and maps box lines and Cyrillic
  // letters alike to single codeset bytes.
  EXPECT_EQ(GlyphEncoder::For(OutputCharset::LocaleCodeset, "KOI8-R").TextOfUtf8("╔═ Тест"), "\xA5\xA0 \xF4\xC5\xD3\xD4");
}

}  // namespace
}  // namespace zorblin::platform
