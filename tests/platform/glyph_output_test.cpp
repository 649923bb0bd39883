// Frames written in code page 437 and in ASCII, read back through a terminal
// emulator: every glyph must show as the code page table or the ASCII
// mapping says, whatever the frame writer chose to send.

#include <gtest/gtest.h>
#include <vterm.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/console/code_page_437.h"
#include "platform/terminal/frame_writer.h"
#include "platform/terminal/glyph_encoder.h"
#include "platform/terminal/plain_ansi_colours.h"
#include "tests/support/code_page_terminal.h"

namespace zorblin::platform {
namespace {

using Frame = FrameWriter::Frame;

// A 25 by 80 libvterm screen with UTF-8 input, reset but not cleared in colours. Tests compare
// cell characters and read a few attributes through At.
class Emulator {
 public:
  Emulator() : vterm_(vterm_new(25, 80), vterm_free) {
    vterm_set_utf8(vterm_.get(), 1);
    screen_ = vterm_obtain_screen(vterm_.get());
    vterm_screen_reset(screen_, 1);
  }
  void Feed(const std::string& bytes) { vterm_input_write(vterm_.get(), bytes.data(), bytes.size()); }
  VTermScreenCell At(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
    return cell;
  }
  // A cell with no character reads as a blank, so unwritten cells compare equal to spaces.
  char32_t Character(int row, int column) const {
    const char32_t c = At(row, column).chars[0];
    return c == 0 ? U' ' : c;
  }

 private:
  std::unique_ptr<VTerm, void (*)(VTerm*)> vterm_;
  VTermScreen* screen_ = nullptr;
};

// Every glyph once, in changing colours, then a double-line window.
Frame AllGlyphs() {
  Frame frame{};
  for (int glyph = 0; glyph < 256; ++glyph) {
    // Glyph g lands at row g/64, column g%64, filling rows 0..3 and columns 0..63. The attribute
    // steps by 0x11 over seven values and keeps the glyph's top bit. For example, glyph 0x81 goes
    // to row 2, column 1 with 0x07 + 3*0x11 + 0x80 = 0xBA.
    frame[static_cast<std::size_t>(glyph / 64)][static_cast<std::size_t>(glyph % 64)] =
        Cell{static_cast<std::uint8_t>(glyph), static_cast<std::uint8_t>(0x07 + (glyph % 7) * 0x11 + (glyph & 0x80))};
  }
  // A window at rows 10..12 and columns 30..35, clear of the glyph rows.
  const std::uint8_t box[3][6] = {{0xC9, 0xCD, 0xCD, 0xCD, 0xCD, 0xBB},
                                  {0xBA, 'O', 'K', 0xB1, 0xB2, 0xBA},
                                  {0xC8, 0xCD, 0xCD, 0xCD, 0xCD, 0xBC}};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 6; ++column) {
      frame[static_cast<std::size_t>(10 + row)][static_cast<std::size_t>(30 + column)] = Cell{box[row][column], 0x1F};
    }
  }
  return frame;
}

// The same frame with some cells changed, a few apart, so that the writer
// skips unchanged cells by moves and by writing them again.
Frame Changed(Frame frame) {
  // Every third cell of row 1 changes, leaving two unchanged cells between changes. Column 0
  // becomes the 0x1E cell checked at the end of the code page 437 test.
  for (int column = 0; column < 64; column += 3) frame[1][static_cast<std::size_t>(column)] = Cell{0xCD, 0x1E};
  // Columns 32 and 34 of the window's middle row change, with one unchanged shade between them.
  frame[11][32] = Cell{0xC4, 0x1F};
  frame[11][34] = Cell{0x82, 0x1F};
  return frame;
}

// Gives the character libvterm shows for a VT100 line-drawing name, and ? for any other name.
char32_t VtLineDrawing(char name) {
  switch (name) {
    case 'q': return U'─';
    case 'x': return U'│';
    case 'l': return U'┌';
    case 'k': return U'┐';
    case 'm': return U'└';
    case 'j': return U'┘';
    case 't': return U'├';
    case 'u': return U'┤';
    case 'w': return U'┬';
    case 'v': return U'┴';
    case 'n': return U'┼';
    case 'a': return U'▒';
    default: return U'?';
  }
}

// Compares every cell's character with what shows expects for the frame's glyph, reporting at most
// five mismatches. Colours are not checked.
void ExpectFrame(const Emulator& terminal, const Frame& frame, const std::function<char32_t(std::uint8_t)>& shows,
                 const std::string& context) {
  int mismatches = 0;
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      const Cell cell = frame[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
      const char32_t wanted = shows(cell.glyph);
      const char32_t shown = terminal.Character(row, column);
      if (shown != wanted && ++mismatches <= 5) {
        ADD_FAILURE() << context << ": row " << row << " column " << column << " glyph " << int{cell.glyph}
                      << " shows U+" << std::hex << static_cast<std::uint32_t>(shown) << ", wants U+"
                      << static_cast<std::uint32_t>(wanted);
      }
    }
  }
}

// AsCodePage437Terminal turns the writer's bytes back into UTF-8 before feeding, so the emulator
// shows what a code page 437 terminal would.
TEST(GlyphOutput, CodePage437FramesShowEveryGlyphAndPlainAnsiColours) {
  FrameWriter writer;
  writer.SetSpelling(PlainAnsiSpelling());
  writer.SetLooks(PlainAnsiLooks());
  writer.SetGlyphs(GlyphEncoder::For(OutputCharset::Cp437));
  writer.ScreenCleared(25, 80, true, true, true);
  Emulator terminal;
  const auto shows = [](std::uint8_t glyph) {
    return testing::ActsAsControl(glyph) ? static_cast<char32_t>(AsciiOf(glyph)) : Cp437ToUnicode(glyph);
  };
  for (const Frame& frame : {AllGlyphs(), Changed(AllGlyphs())}) {
    std::string bytes;
    writer.Update(frame, 25, bytes);
    // Only what ANSI.SYS knew: CUP, the relative moves, SGR 0-1, 5, 30-37, 40-47.
    for (std::size_t at = bytes.find('\x1b'); at != std::string::npos; at = bytes.find('\x1b', at + 1)) {
      const std::size_t end = bytes.find_first_of("HABCDm", at);
      ASSERT_NE(end, std::string::npos);
      const std::string sequence = bytes.substr(at, end - at + 1);
      EXPECT_EQ(sequence.find_first_not_of("\x1b[0123456789;HABCDm"), std::string::npos) << sequence.substr(1);
      if (sequence.back() == 'm') {
        EXPECT_EQ(sequence.find('9'), std::string::npos) << sequence.substr(1);
      }
    }
    terminal.Feed(testing::AsCodePage437Terminal(bytes));
    ExpectFrame(terminal, frame, shows, "code page 437");
  }
  // Yellow on blue: brown in bold; blink for the blink bit.
  const Frame frame = Changed(AllGlyphs());
  // The emulator must report indexed foreground 3, bold, on indexed background 4.
  const VTermScreenCell yellow = terminal.At(1, 0);
  ASSERT_EQ(frame[1][0].attr, 0x1E);
  EXPECT_TRUE(yellow.attrs.bold);
  EXPECT_EQ(yellow.fg.indexed.idx, 3);
  EXPECT_EQ(yellow.bg.indexed.idx, 4);
  // Glyph 0x81 sits at row 2, column 1, and AllGlyphs gave it an attribute with the top bit set.
  const Cell blinking = frame[2][0x81 - 128];
  ASSERT_NE(blinking.attr & 0x80, 0);
  EXPECT_TRUE(terminal.At(2, 1).attrs.blink);
}

TEST(GlyphOutput, AsciiFramesDrawLinesWithTheAlternateSetAndNothingAbove127) {
  struct Terminal {
    const char* name;
    AlternateCharacterSet acs;
  };
  // xterm switches with designations and needs no enable string. vt100 switches with SO and SI
  // after its enable string. The empty entry has no line drawing.
  const Terminal terminals[] = {
      {"xterm", {"``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~", "\x1b(0", "\x1b(B", ""}},
      {"vt100", {"``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~", "\x0e", "\x0f", "\x1b(B\x1b)0"}},
      {"no line drawing", {}},
  };
  for (const auto& t : terminals) {
    FrameWriter writer;
    writer.SetSpelling(PlainAnsiSpelling());
    writer.SetLooks(PlainAnsiLooks());
    const GlyphEncoder glyphs = GlyphEncoder::AsciiWith(t.acs);
    // Lines are expected only when the entry has an enter string. Then a glyph with a VT100 name
    // shows as that character, and every other glyph shows as its ASCII form.
    const bool lines = !t.acs.enter.empty();
    writer.SetGlyphs(glyphs);
    writer.ScreenCleared(25, 80, true, true, false);
    Emulator terminal;
    // The enable string is fed before any frame, because SO and SI select whichever set it
    // designates.
    terminal.Feed(glyphs.Enable());
    const auto shows = [lines](std::uint8_t glyph) {
      const char name = LineDrawingNameOf(glyph);
      return lines && name != 0 ? VtLineDrawing(name) : static_cast<char32_t>(AsciiOf(glyph));
    };
    for (const Frame& frame : {AllGlyphs(), Changed(AllGlyphs())}) {
      std::string bytes;
      writer.Update(frame, 25, bytes);
      for (char c : bytes) ASSERT_LT(static_cast<std::uint8_t>(c), 0x80) << t.name;
      terminal.Feed(bytes);
      ExpectFrame(terminal, frame, shows, t.name);
    }
    // The frame leaves the normal set on: text written next is text.
    terminal.Feed("\x1b[25;1Hq");
    EXPECT_EQ(terminal.Character(24, 0), U'q') << t.name;
  }
}

}  // namespace
}  // namespace zorblin::platform
