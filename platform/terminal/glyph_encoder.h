#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/console/cell.h"
#include "platform/terminal/terminal_profile.h"

namespace zorblin::platform {

// The terminal's alternate character set (the VT100 line drawing set) as
// its terminfo entry describes it: acsc, smacs, rmacs, enacs.
struct AlternateCharacterSet {
  std::string pairs;  // acsc: VT100 name, then the terminal's character, for each
  std::string enter;  // smacs
  std::string leave;  // rmacs
  std::string enable; // enacs (sent once, before the first use)
};

// Turns a code page 437 glyph into the bytes the terminal shows it by, in
// the charset of the terminal's profile. Box and shade glyphs in ASCII use the
// alternate character set when the terminal has one: whether it is switched
// on travels with the output (`alternate`), so that switches are sent only
// where a run of line drawing begins and ends.
class GlyphEncoder {
 public:
  // UTF-8.
  GlyphEncoder();
  static GlyphEncoder For(OutputCharset charset);
  // The same, with the locale's codeset for OutputCharset::LocaleCodeset.
  static GlyphEncoder For(OutputCharset charset, std::string_view localeCodeset);
  // An 8-bit codeset as the system's converter knows it (KOI8-R, CP1251,
  // IBM866...): each glyph and character as its own byte there; a box line
  // the codeset lacks as its single-line form when it has that (KOI8-U's
  // double corners), else as in ASCII. ASCII when there is no converter.
  static GlyphEncoder ForCodeset(std::string_view codeset);
  // ASCII with the terminal's alternate character set (where usable).
  static GlyphEncoder AsciiWith(const AlternateCharacterSet& acs);

  OutputCharset Charset() const { return charset_; }
  // Appends what shows `glyph`, switching the alternate set on or off first
  // as the glyph needs.
  void Append(std::string& out, std::uint8_t glyph, bool& alternate) const;
  // Appends what shows a character of text beyond code page 437 (a cell's
  // `character`): itself in UTF-8, '?' on a code page 437 terminal, its
  // ASCII letter (AsciiOfCharacter) or '?' on a 7-bit one; on an 8-bit
  // codeset's terminal its byte there, else as on a 7-bit one.
  void AppendCharacter(std::string& out, char32_t character, bool& alternate) const;
  // Appends what shows a cell: its character when it holds one, else its glyph.
  void AppendCell(std::string& out, const Cell& cell, bool& alternate) const {
    if (cell.character != 0) {
      AppendCharacter(out, cell.character, alternate);
    } else {
      Append(out, cell.glyph, alternate);
    }
  }
  // Appends the switch back to the normal set when the alternate one is on.
  void Leave(std::string& out, bool& alternate) const;
  // Code page 437 text (lines of a file) as a terminal is to show it: CR, LF
  // and TAB act as they do on the PC, every other byte is its glyph, so no
  // byte of the text is ever taken for a control or an escape sequence.
  std::string TextOf(std::string_view text) const;
  // UTF-8 text the same way: a character code page 437 has as its glyph,
  // any other as AppendCharacter writes it.
  std::string TextOfUtf8(std::string_view utf8) const;
  // Sent once when the screen is taken (enacs), else empty.
  const std::string& Enable() const { return enable_; }
  // The glyph's bytes alone (without any switch).
  const std::string& Text(std::uint8_t glyph) const { return text_[glyph]; }
  bool InAlternateSet(std::uint8_t glyph) const { return alternate_[glyph]; }

 private:
  OutputCharset charset_ = OutputCharset::Utf8;
  std::array<std::string, 256> text_{};
  std::array<bool, 256> alternate_{};
  // The codeset's bytes 128..255 by their characters, sorted (LocaleCodeset).
  std::vector<std::pair<char32_t, char>> codesetBytes_;
  char CodesetByteOf(char32_t character) const;
  std::string enter_;
  std::string leave_;
  std::string enable_;
};

// The VT100 line drawing name of a box or shade glyph (q for a horizontal
// line, l for a top left corner, a for shading; double lines as single
// ones), or 0 for any other glyph.
char LineDrawingNameOf(std::uint8_t glyph);

// The ASCII character that stands for a glyph on a 7-bit terminal without
// line drawing: box lines as + - |, shades as : and #, letters without their
// accents (é is e), anything else ?.
char AsciiOf(std::uint8_t glyph);

}  // namespace zorblin::platform
