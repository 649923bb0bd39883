#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/terminal/glyph_encoder.h"
#include "platform/terminal/terminal_profile.h"

namespace zorblin::platform {

// Turns the console's line-mode text (code page 437 bytes with CR, LF and BS)
// into what goes to the output stream, so that banners and messages land in
// the terminal's scroll-back or in a file as ordinary lines in the output
// charset (UTF-8, code page 437 bytes, or ASCII without line drawing).
//
// On a terminal text streams out as it comes: CR LF becomes a newline, BS
// and a lone CR act on the terminal, the spinner is BS + mark, and colours
// are SGR sequences when wanted. Elsewhere (a file, a pipe) no control
// sequence is ever written: each line is kept until it ends, with CR, BS and
// the spinner applied to it, and then written plain.
class LineOutputFormatter {
 public:
  LineOutputFormatter(bool terminal, bool colours, OutputCharset charset = OutputCharset::Utf8);
  LineOutputFormatter(bool terminal, bool colours, GlyphEncoder glyphs);

  std::string Text(std::string_view bytes, std::uint8_t attr);
  // The mark left of the cursor turned to `glyph`.
  std::string Spinner(std::uint8_t glyph, std::uint8_t attr);
  // The next text starts on a line of its own.
  std::string FreshLine();
  // Everything still held, and the terminal's colours back to normal: before
  // the full-screen phase and at the end.
  std::string Finish();

  // The terminal's cursor was put at the start of a line by other means (the
  // screen was cleared).
  void StartAtLineStart();
  // What ends an unfinished line on a terminal when the program is stopped
  // by a signal (empty at a line start and elsewhere than on a terminal).
  std::string EndingOnSignal() const;

  // True when nothing has been written on the current line.
  bool AtLineStart() const;

 private:
  void Glyph(std::string& out, std::uint8_t glyph, std::uint8_t attr);
  void Colour(std::string& out, std::uint8_t attr);
  void FlushCarriageReturn(std::string& out);
  void EndLine(std::string& out);

  void AppendGlyph(std::string& out, std::uint8_t glyph) const;
  std::string ColourSequence(std::uint8_t attr) const;

  bool terminal_;
  bool colours_;
  GlyphEncoder glyphs_;
  // On a terminal: the column the terminal's cursor is in, the colour it
  // shows and a CR that waits to see whether an LF follows.
  int column_ = 0;
  std::uint8_t shownAttr_ = 0x07;
  bool pendingCarriageReturn_ = false;
  // Elsewhere: the line being built, as code page bytes, and the cursor in it.
  std::string line_;
  std::size_t cursor_ = 0;
};

}  // namespace zorblin::platform
