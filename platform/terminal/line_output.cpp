/*
 * Formats console output bytes as line output, either straight to a terminal or as buffered lines
 * for a file or pipe. On a terminal, Text writes each glyph at once, tracking the column and the
 * attribute last sent, so colour sequences go out only where the colour changes. A carriage return
 * is held back until the next byte, so that CR LF ends the line only once. Otherwise each line is
 * built in line_ with an overwrite cursor (CR and backspace move it back) and written only at LF,
 * FreshLine or Finish.
 */
#include "platform/terminal/line_output.h"

#include <utility>

#include "platform/console/control_bytes.h"
#include "platform/terminal/cell_style.h"
#include "platform/terminal/plain_ansi_colours.h"

namespace zorblin::platform {

namespace {
constexpr std::uint8_t kDefaultAttr = 0x07;
}  // namespace

LineOutputFormatter::LineOutputFormatter(bool terminal, bool colours, OutputCharset charset)
    : LineOutputFormatter(terminal, colours, GlyphEncoder::For(charset)) {}

// colours_ also needs terminal, so buffered output never carries colour sequences.
LineOutputFormatter::LineOutputFormatter(bool terminal, bool colours, GlyphEncoder glyphs)
    : terminal_(terminal), colours_(terminal && colours), glyphs_(std::move(glyphs)) {}

void LineOutputFormatter::AppendGlyph(std::string& out, std::uint8_t glyph) const {
  // Byte 0 shows as a blank on the PC screen; line output never uses the
  // alternate character set.
  bool alternate = false;
  glyphs_.Append(out, glyph, alternate);
}


bool LineOutputFormatter::AtLineStart() const {
  // A held carriage return counts as not at the start, because column_ is reset only when the CR
  // is flushed.
  return terminal_ ? column_ == 0 && !pendingCarriageReturn_ : line_.empty();
}

std::string LineOutputFormatter::Text(std::string_view bytes, std::uint8_t attr) {
  std::string out;
  for (char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte == kBell) continue;  // rung through the bell, not written
    if (byte == kLineFeed) {
      // The held CR is dropped, since EndLine writes its own "\r\n".
      pendingCarriageReturn_ = false;
      EndLine(out);
      continue;
    }
    if (!terminal_) {
      if (byte == kCarriageReturn) {
        cursor_ = 0;
      } else if (byte == kBackspace) {
        if (cursor_ > 0) --cursor_;
      } else {
        Glyph(out, byte, attr);
      }
      continue;
    }
    // Any other byte first sends a held CR, so text after a CR overwrites the line from its start.
    FlushCarriageReturn(out);
    if (byte == kCarriageReturn) {
      pendingCarriageReturn_ = true;
    } else if (byte == kBackspace) {
      if (column_ > 0) {
        out += '\b';
        --column_;
      }
    } else {
      Glyph(out, byte, attr);
    }
  }
  return out;
}

std::string LineOutputFormatter::Spinner(std::uint8_t glyph, std::uint8_t attr) {
  std::string out;
  if (!terminal_) {
    // Replaces the byte just before the cursor; at cursor 0, or past the line, the spinner is not
    // recorded.
    if (cursor_ > 0 && cursor_ <= line_.size()) line_[cursor_ - 1] = static_cast<char>(glyph);
    return out;
  }
  FlushCarriageReturn(out);
  Colour(out, attr);
  // With a column to step back into, the spinner overwrites the previous cell and leaves the
  // cursor after it. At column 0 it is written and then stepped back over, so column_ stays 0 and
  // the next glyph overwrites it.
  if (column_ > 0) {
    out += '\b';
    AppendGlyph(out, glyph);
  } else {
    AppendGlyph(out, glyph);
    out += '\b';
  }
  return out;
}

std::string LineOutputFormatter::FreshLine() {
  std::string out;
  if (!AtLineStart()) EndLine(out);
  pendingCarriageReturn_ = false;
  return out;
}

void LineOutputFormatter::StartAtLineStart() {
  column_ = 0;
  pendingCarriageReturn_ = false;
}

std::string LineOutputFormatter::EndingOnSignal() const {
  if (!terminal_ || AtLineStart()) return {};
  std::string out;
  // Changes no state; the default colour is sent only when another colour was last shown.
  if (colours_ && shownAttr_ != kDefaultAttr) out += ColourSequence(kDefaultAttr);
  out += "\r\n";
  return out;
}

std::string LineOutputFormatter::Finish() {
  std::string out;
  if (terminal_) {
    FlushCarriageReturn(out);
    // This only resets the colour: a partly written terminal line is left open, unlike the
    // buffered case below.
    Colour(out, kDefaultAttr);
  } else if (!line_.empty()) {
    EndLine(out);
  }
  return out;
}

std::string LineOutputFormatter::ColourSequence(std::uint8_t attr) const {
  // Terminals of code page 437 know only the eight ANSI colours.
  return glyphs_.Charset() == OutputCharset::Cp437 ? PlainAnsiLineColour(attr) : LineColourSequence(attr);
}

void LineOutputFormatter::Glyph(std::string& out, std::uint8_t glyph, std::uint8_t attr) {
  if (!terminal_) {
    if (cursor_ < line_.size()) {
      line_[cursor_] = static_cast<char>(glyph);
    } else {
      line_.push_back(static_cast<char>(glyph));
    }
    ++cursor_;
    return;
  }
  Colour(out, attr);
  AppendGlyph(out, glyph);
  ++column_;
}

void LineOutputFormatter::Colour(std::string& out, std::uint8_t attr) {
  if (!colours_ || attr == shownAttr_) return;
  out += ColourSequence(attr);
  shownAttr_ = attr;
}

void LineOutputFormatter::FlushCarriageReturn(std::string& out) {
  if (!pendingCarriageReturn_) return;
  out += '\r';
  column_ = 0;
  pendingCarriageReturn_ = false;
}

void LineOutputFormatter::EndLine(std::string& out) {
  if (terminal_) {
    // The colour ends with the line, so the shell never inherits it.
    Colour(out, kDefaultAttr);
    out += "\r\n";
    column_ = 0;
    return;
  }
  // CR and backspace overwrites are already resolved in line_, so only the final bytes go out:
  // "ab", CR, "x" is written as "xb".
  for (char c : line_) AppendGlyph(out, static_cast<std::uint8_t>(c));
  out += '\n';
  line_.clear();
  cursor_ = 0;
}

}  // namespace zorblin::platform
