#include "platform/terminal/glyph_encoder.h"

#include <algorithm>
#include <utility>

#include "platform/console/code_page_437.h"
#include "platform/terminal/transliteration.h"
#include "platform/text/codeset_upper_half.h"
#include "platform/text/utf8_text.h"

namespace zorblin::platform {

namespace {

// Box and shade glyphs of code page 437 by their VT100 line drawing names.
// The VT100 set has single lines only: double and mixed lines take the
// single line of the same shape.
struct LineDrawing {
  std::uint8_t glyph;
  char name;
};
constexpr std::array<LineDrawing, 43> kLineDrawing = {{
    {0xB0, 'a'}, {0xB1, 'a'}, {0xB2, 'a'},                                            // shades
    {0xB3, 'x'}, {0xBA, 'x'},                                                         // vertical
    {0xC4, 'q'}, {0xCD, 'q'},                                                         // horizontal
    {0xDA, 'l'}, {0xC9, 'l'}, {0xD5, 'l'}, {0xD6, 'l'},                               // top left
    {0xBF, 'k'}, {0xBB, 'k'}, {0xB7, 'k'}, {0xB8, 'k'},                               // top right
    {0xC0, 'm'}, {0xC8, 'm'}, {0xD3, 'm'}, {0xD4, 'm'},                               // bottom left
    {0xD9, 'j'}, {0xBC, 'j'}, {0xBD, 'j'}, {0xBE, 'j'},                               // bottom right
    {0xC3, 't'}, {0xCC, 't'}, {0xC6, 't'}, {0xC7, 't'},                               // tee right
    {0xB4, 'u'}, {0xB9, 'u'}, {0xB5, 'u'}, {0xB6, 'u'},                               // tee left
    {0xC2, 'w'}, {0xCB, 'w'}, {0xD1, 'w'}, {0xD2, 'w'},                               // tee down
    {0xC1, 'v'}, {0xCA, 'v'}, {0xCF, 'v'}, {0xD0, 'v'},                               // tee up
    {0xC5, 'n'}, {0xCE, 'n'}, {0xD7, 'n'}, {0xD8, 'n'},                               // cross
}};

// The nearest ASCII character of the glyphs above 127 and of the pictures
// in the control range: letters without accents, arrows as < > ^ v.
struct Nearest {
  char32_t character;
  char ascii;
};
constexpr std::array<Nearest, 86> kNearest = {{
    {U'Ç', 'C'}, {U'ü', 'u'}, {U'é', 'e'}, {U'â', 'a'}, {U'ä', 'a'}, {U'à', 'a'}, {U'å', 'a'}, {U'ç', 'c'},
    {U'ê', 'e'}, {U'ë', 'e'}, {U'è', 'e'}, {U'ï', 'i'}, {U'î', 'i'}, {U'ì', 'i'}, {U'Ä', 'A'}, {U'Å', 'A'},
    {U'É', 'E'}, {U'ô', 'o'}, {U'ö', 'o'}, {U'ò', 'o'}, {U'û', 'u'}, {U'ù', 'u'}, {U'ÿ', 'y'}, {U'Ö', 'O'},
    {U'Ü', 'U'}, {U'¢', 'c'}, {U'£', 'L'}, {U'¥', 'Y'}, {U'₧', 'P'}, {U'ƒ', 'f'}, {U'á', 'a'}, {U'í', 'i'},
    {U'ó', 'o'}, {U'ú', 'u'}, {U'ñ', 'n'}, {U'Ñ', 'N'}, {U'ª', 'a'}, {U'º', 'o'}, {U'¡', '!'}, {U'«', '<'},
    {U'»', '>'}, {U'α', 'a'}, {U'ß', 's'}, {U'Γ', 'G'}, {U'π', 'p'}, {U'Σ', 'S'}, {U'σ', 's'}, {U'µ', 'u'},
    {U'τ', 't'}, {U'Φ', 'F'}, {U'Ω', 'O'}, {U'δ', 'd'}, {U'φ', 'f'}, {U'ε', 'e'}, {U'≡', '='}, {U'≥', '>'},
    {U'≤', '<'}, {U'÷', '/'}, {U'≈', '~'}, {U'°', 'o'}, {U'∙', '.'}, {U'·', '.'}, {U'ⁿ', 'n'}, {U'²', '2'},
    {U'\u00A0', ' '}, {U'⌐', '-'}, {U'¬', '-'},
    {U'█', '#'}, {U'▄', '#'}, {U'▌', '#'}, {U'▐', '#'}, {U'▀', '#'}, {U'■', '#'},
    {U'►', '>'}, {U'◄', '<'}, {U'↑', '^'}, {U'↓', 'v'}, {U'→', '>'}, {U'←', '<'}, {U'▲', '^'}, {U'▼', 'v'},
    {U'↕', '|'}, {U'↔', '-'}, {U'•', '*'}, {U'○', 'o'}, {U'▬', '-'},
}};

char AsciiOfLineDrawing(char name) {
  switch (name) {
    case 'q': return '-';
    case 'x': return '|';
    case 'a': return ':';
    default: return '+';
  }
}

// Code page 437 glyphs in the control range that a BBS terminal acts on
// rather than shows (NUL, BEL, BS, HT, LF, CR, ESC; SyncTERM's CTerm manual,
// "C0 Control characters"): written as their nearest ASCII character.
bool IsActedOnControl(std::uint8_t byte) {
  switch (byte) {
    case 0x00:
    case 0x07:
    case 0x08:
    case 0x09:
    case 0x0A:
    case 0x0D:
    case 0x1B: return true;
    default: return false;
  }
}

// CSI as one byte, which a terminal reading 8-bit controls acts on.
constexpr std::size_t kEightBitCsi = 0x9B;

// The single-line box character of a VT100 line drawing name (shading as
// the medium shade).
char32_t SingleLineOf(char name) {
  constexpr std::array<std::pair<char, char32_t>, 12> kSingle = {{{'q', U'─'}, {'x', U'│'}, {'l', U'┌'}, {'k', U'┐'},
                                                                   {'m', U'└'}, {'j', U'┘'}, {'t', U'├'}, {'u', U'┤'},
                                                                   {'w', U'┬'}, {'v', U'┴'}, {'n', U'┼'}, {'a', U'▒'}}};
  for (const auto& [n, character] : kSingle) {
    if (n == name) return character;
  }
  return 0;
}

// The VT100 name's character in the terminal's alternate set (acsc), or 0.
char AlternateCharacter(const std::string& pairs, char name) {
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    if (pairs[i] == name) return pairs[i + 1];
  }
  return 0;
}

}  // namespace

char LineDrawingNameOf(std::uint8_t glyph) {
  for (const auto& entry : kLineDrawing) {
    if (entry.glyph == glyph) return entry.name;
  }
  return 0;
}

char AsciiOf(std::uint8_t glyph) {
  if (glyph == 0) return ' ';
  if (glyph == 0xB2) return '#';  // the dark shade
  if (const char name = LineDrawingNameOf(glyph)) return AsciiOfLineDrawing(name);
  const char32_t character = Cp437ToUnicode(glyph);
  if (character >= 0x20 && character < 0x7F) return static_cast<char>(character);
  for (const auto& entry : kNearest) {
    if (entry.character == character) return entry.ascii;
  }
  return '?';
}

GlyphEncoder::GlyphEncoder() {
  for (std::size_t i = 0; i < text_.size(); ++i) {
    const char32_t c = Cp437ToUnicode(static_cast<std::uint8_t>(i));
    AppendUtf8(text_[i], c == 0 ? U' ' : c);
  }
}

GlyphEncoder GlyphEncoder::For(OutputCharset charset) {
  GlyphEncoder encoder;
  encoder.charset_ = charset;
  for (std::size_t i = 0; i < encoder.text_.size(); ++i) {
    const auto glyph = static_cast<std::uint8_t>(i);
    switch (charset) {
      case OutputCharset::Utf8: break;
      case OutputCharset::Cp437:
        encoder.text_[i] = std::string(1, IsActedOnControl(glyph) ? AsciiOf(glyph) : static_cast<char>(glyph));
        break;
      case OutputCharset::Ascii:
      case OutputCharset::LocaleCodeset: encoder.text_[i] = std::string(1, AsciiOf(glyph)); break;
    }
  }
  return encoder;
}

GlyphEncoder GlyphEncoder::AsciiWith(const AlternateCharacterSet& acs) {
  GlyphEncoder encoder = For(OutputCharset::Ascii);
  if (acs.enter.empty() || acs.leave.empty() || acs.pairs.empty()) return encoder;
  bool used = false;
  for (const auto& entry : kLineDrawing) {
    const char shown = AlternateCharacter(acs.pairs, entry.name);
    // Only a 7-bit printable character can be sent.
    if (shown <= 0x20 || shown >= 0x7F) continue;
    encoder.text_[entry.glyph] = std::string(1, shown);
    encoder.alternate_[entry.glyph] = true;
    used = true;
  }
  if (!used) return encoder;
  encoder.enter_ = acs.enter;
  encoder.leave_ = acs.leave;
  encoder.enable_ = acs.enable;
  return encoder;
}

GlyphEncoder GlyphEncoder::For(OutputCharset charset, std::string_view localeCodeset) {
  return charset == OutputCharset::LocaleCodeset ? ForCodeset(localeCodeset) : For(charset);
}

GlyphEncoder GlyphEncoder::ForCodeset(std::string_view codeset) {
  GlyphEncoder encoder = For(OutputCharset::Ascii);
  const auto upper = CodesetUpperHalf(std::string(codeset).c_str());
  if (!upper) return encoder;
  encoder.charset_ = OutputCharset::LocaleCodeset;
  for (std::size_t i = 0; i < upper->size(); ++i) {
    // 0x9B is CSI to a terminal that reads 8-bit controls (the Linux console
    // outside UTF-8): KOI8's ⌡ there is left to the ASCII form.
    if ((*upper)[i] == 0 || i + 0x80 == kEightBitCsi) continue;
    encoder.codesetBytes_.emplace_back((*upper)[i], static_cast<char>(0x80 + i));
  }
  std::ranges::sort(encoder.codesetBytes_);
  for (std::size_t i = 1; i < encoder.text_.size(); ++i) {
    const auto glyph = static_cast<std::uint8_t>(i);
    const char32_t character = Cp437ToUnicode(glyph);
    if (character < 0x80) continue;  // ASCII stays itself
    char shown = encoder.CodesetByteOf(character);
    if (shown == 0) shown = encoder.CodesetByteOf(SingleLineOf(LineDrawingNameOf(glyph)));
    if (shown != 0) encoder.text_[i] = std::string(1, shown);
  }
  return encoder;
}

char GlyphEncoder::CodesetByteOf(char32_t character) const {
  if (character == 0) return 0;
  const auto found = std::ranges::lower_bound(codesetBytes_, character, {}, &std::pair<char32_t, char>::first);
  return found != codesetBytes_.end() && found->first == character ? found->second : 0;
}

void GlyphEncoder::Append(std::string& out, std::uint8_t glyph, bool& alternate) const {
  const bool wanted = alternate_[glyph];
  if (wanted != alternate) {
    out += wanted ? enter_ : leave_;
    alternate = wanted;
  }
  out += text_[glyph];
}

void GlyphEncoder::AppendCharacter(std::string& out, char32_t character, bool& alternate) const {
  Leave(out, alternate);
  switch (charset_) {
    case OutputCharset::Utf8: AppendUtf8(out, character); return;
    case OutputCharset::Cp437: out += static_cast<char>(UnicodeToCp437(character).value_or('?')); return;
    case OutputCharset::LocaleCodeset:
      if (const char byte = CodesetByteOf(character)) {
        out += byte;
        return;
      }
      [[fallthrough]];
    case OutputCharset::Ascii: {
      const char shown = AsciiOfCharacter(character);
      out += shown != 0 ? shown : '?';
      return;
    }
  }
}

std::string GlyphEncoder::TextOf(std::string_view text) const {
  std::string out;
  out.reserve(text.size());
  bool alternate = false;
  for (const char c : text) {
    if (c == '\r' || c == '\n' || c == '\t') {
      Leave(out, alternate);
      out += c;
      continue;
    }
    Append(out, static_cast<std::uint8_t>(c), alternate);
  }
  Leave(out, alternate);
  return out;
}

std::string GlyphEncoder::TextOfUtf8(std::string_view utf8) const {
  std::string out;
  out.reserve(utf8.size());
  bool alternate = false;
  std::size_t position = 0;
  while (position < utf8.size()) {
    const char32_t character = NextUtf8Character(utf8, position);
    if (character == U'\r' || character == U'\n' || character == U'\t') {
      Leave(out, alternate);
      out += static_cast<char>(character);
    } else if (const auto glyph = UnicodeToCp437(character)) {
      Append(out, *glyph, alternate);
    } else {
      AppendCharacter(out, character, alternate);
    }
  }
  Leave(out, alternate);
  return out;
}

void GlyphEncoder::Leave(std::string& out, bool& alternate) const {
  if (!alternate) return;
  out += leave_;
  alternate = false;
}

}  // namespace zorblin::platform
