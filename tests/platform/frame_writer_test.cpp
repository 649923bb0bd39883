#include "platform/terminal/frame_writer.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <map>
#include <memory>
#include <random>
#include <regex>
#include <string>

#include "platform/console/code_page_437.h"

namespace zorblin::platform {
namespace {

using Frame = FrameWriter::Frame;

// UTF-8 of the character a code page 437 byte shows (a blank for 0).
std::string GlyphText(std::uint8_t glyph) {
  const char32_t c = Cp437ToUnicode(glyph);
  std::string text;
  AppendUtf8(text, c == 0 ? U' ' : c);
  return text;
}

// PC colours as a 16-colour terminal shows them; attribute 0x70 is reverse
// video instead, to have a look that erasing must not produce.
std::array<TerminalLook, 256> Looks() {
  std::array<TerminalLook, 256> looks{};
  constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int attr = 0; attr < 256; ++attr) {
    TerminalLook& look = looks[static_cast<std::size_t>(attr)];
    look.foreground = static_cast<std::int8_t>(kAnsiOfPc[attr & 7] + (attr & 8));
    look.background = static_cast<std::int8_t>(kAnsiOfPc[(attr >> 4) & 7]);
    look.blink = (attr & 0x80) != 0;
  }
  looks[0x70] = TerminalLook{-1, -1, true, false, true};
  return looks;
}

struct Spelling {
  const char* name;
  TerminalSpelling spelling;
};

std::vector<Spelling> Spellings() {
  TerminalSpelling plainAnsi;
  TerminalSpelling erasingAnsi;
  erasingAnsi.lineAndColumnAddress = true;
  erasingAnsi.eraseCharacters = true;
  // A terminal that is sent its own strings one by one (here ANSI ones, so
  // that the emulator below understands them).
  TerminalSpelling ownStrings;
  ownStrings.ansi = false;
  ownStrings.resetAttributes = "\x1b(B\x1b[m";
  ownStrings.bold = "\x1b[1m";
  ownStrings.blink = "\x1b[5m";
  ownStrings.reverse = "\x1b[7m";
  for (int colour = 0; colour < 16; ++colour) {
    const int base = colour < 8 ? colour : 60 + colour - 8;
    ownStrings.foreground[static_cast<std::size_t>(colour)] = "\x1b[" + std::to_string(30 + base) + "m";
    ownStrings.background[static_cast<std::size_t>(colour)] = "\x1b[" + std::to_string(40 + base) + "m";
  }
  ownStrings.moveTo = [](int row, int column) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
  };
  return {{"plain ANSI", plainAnsi},
          {"ANSI with HPA and ECH", erasingAnsi},
          {"own strings", ownStrings}};
}

// A terminal emulator fed with the writer's bytes, cleared as curses clears
// it: blanks in light grey on black, or in its own colours where it does not
// erase in the current background.
class Emulator {
 public:
  Emulator(int rows, int columns, bool inNormalColour = true)
      : vterm_(vterm_new(rows, columns), vterm_free), rows_(rows), columns_(columns) {
    vterm_set_utf8(vterm_.get(), 1);
    screen_ = vterm_obtain_screen(vterm_.get());
    vterm_screen_reset(screen_, 1);
    Feed(inNormalColour ? "\x1b[37;40m\x1b[H\x1b[2J\x1b[m" : "\x1b[m\x1b[H\x1b[2J");
  }
  void Feed(const std::string& bytes) { vterm_input_write(vterm_.get(), bytes.data(), bytes.size()); }

  // What a cell shows, as text: the character (blank for an empty cell) and
  // the colours; the foreground and attributes of a blank are not seen.
  std::string Shown(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
    const char32_t character = cell.chars[0] == 0 ? U' ' : cell.chars[0];
    std::string text = std::to_string(static_cast<std::uint32_t>(character));
    text += " bg " + Colour(cell.attrs.reverse ? cell.fg : cell.bg);
    if (character != U' ') {
      text += " fg " + Colour(cell.attrs.reverse ? cell.bg : cell.fg);
      text += cell.attrs.bold ? " bold" : "";
    }
    text += cell.attrs.blink && character != U' ' ? " blink" : "";
    return text;
  }
  VTermPos Cursor() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_.get()), &position);
    return position;
  }
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }

 private:
  std::string Colour(VTermColor shown) const {
    VTermState* state = vterm_obtain_state(vterm_.get());
    vterm_state_convert_color_to_rgb(state, &shown);
    return std::to_string(shown.rgb.red) + "," + std::to_string(shown.rgb.green) + "," +
           std::to_string(shown.rgb.blue);
  }

  std::unique_ptr<VTerm, void (*)(VTerm*)> vterm_;
  VTermScreen* screen_ = nullptr;
  int rows_;
  int columns_;
};

// What each cell should look like, through the same emulator: the cell
// written plainly, with every attribute spelt out.
class ExpectedCells {
 public:
  explicit ExpectedCells(const Emulator& size) : rows_(size.Rows()), columns_(size.Columns()) {
    blank_ = Emulator(rows_, columns_).Shown(0, 0);
  }
  const std::string& Blank() const { return blank_; }
  const std::string& Of(Cell cell) {
    const int key = cell.glyph * 256 + cell.attr;
    auto found = known_.find(key);
    if (found != known_.end()) return found->second;
    const TerminalLook look = Looks()[cell.attr];
    std::string sgr = "\x1b[0";
    if (look.bold) sgr += ";1";
    if (look.blink) sgr += ";5";
    if (look.reverse) sgr += ";7";
    if (look.foreground >= 0) {
      sgr += ";" + std::to_string(look.foreground < 8 ? 30 + look.foreground : 90 + look.foreground - 8);
    }
    if (look.background >= 0) {
      sgr += ";" + std::to_string(look.background < 8 ? 40 + look.background : 100 + look.background - 8);
    }
    Emulator plain(rows_, columns_);
    plain.Feed("\x1b[H" + sgr + "m" + GlyphText(cell.glyph));
    return known_.emplace(key, plain.Shown(0, 0)).first->second;
  }

 private:
  int rows_;
  int columns_;
  std::string blank_;
  std::map<int, std::string> known_;
};

void ExpectShows(const Emulator& terminal, const Frame& frame, int rowCount, ExpectedCells& expected,
                 const std::string& context) {
  int mismatches = 0;
  for (int row = 0; row < terminal.Rows(); ++row) {
    for (int column = 0; column < terminal.Columns(); ++column) {
      const bool inFrame = row < rowCount && column < FrameWriter::kColumns;
      const std::string& wanted =
          inFrame ? expected.Of(frame[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)])
                  : expected.Blank();
      const std::string shown = terminal.Shown(row, column);
      if (shown != wanted && ++mismatches <= 3) {
        ADD_FAILURE() << context << ": row " << row << " column " << column << " shows " << shown << ", wants "
                      << wanted;
      }
    }
  }
}

// Frames as screens change: a background, a window growing from its centre,
// a list scrolled by one line, single cells, and cells at random.
std::vector<Frame> Frames() {
  std::vector<Frame> frames;
  Frame frame{};
  for (auto& row : frame) row.fill(Cell{0xB1, 0x17});
  for (auto& cell : frame[0]) cell = Cell{' ', 0x1E};
  // A run that stops one short of the last column.
  frame[0][79] = Cell{0xB1, 0x07};
  frames.push_back(frame);
  for (int step = 0; step < 8; ++step) {
    const int top = 12 - step;
    const int bottom = 12 + step;
    const int left = 38 - 3 * step;
    const int right = 41 + 3 * step;
    for (int row = top; row <= bottom; ++row) {
      for (int column = left; column <= right; ++column) {
        const bool edge = row == top || row == bottom || column == left || column == right;
        frame[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
            Cell{static_cast<std::uint8_t>(edge ? 0xCD : ' '), 0x70};
      }
    }
    frames.push_back(frame);
  }
  for (int row = 5; row < 20; ++row) {
    const std::string text = "ECHO_" + std::to_string(row * 7);
    for (std::size_t i = 0; i < text.size(); ++i) {
      frame[static_cast<std::size_t>(row)][20 + i] = Cell{static_cast<std::uint8_t>(text[i]), 0x1F};
    }
  }
  frames.push_back(frame);
  // A full line, then a line that starts with a run of blanks.
  frame[3].fill(Cell{'x', 0x1F});
  for (std::size_t column = 0; column < 30; ++column) frame[4][column] = Cell{' ', 0x2F};
  frames.push_back(frame);
  for (int row = 5; row < 19; ++row) frame[static_cast<std::size_t>(row)] = frame[static_cast<std::size_t>(row + 1)];
  frames.push_back(frame);
  frame[24][79] = Cell{'X', 0x4E};
  frame[0][0] = Cell{'Y', 0x8A};
  frames.push_back(frame);
  std::mt19937 random(1234);
  for (int round = 0; round < 30; ++round) {
    const int changes = static_cast<int>(random() % 200);
    for (int i = 0; i < changes; ++i) {
      const auto row = static_cast<std::size_t>(random() % 25);
      const auto column = static_cast<std::size_t>(random() % 80);
      const std::uint8_t glyphs[] = {' ', 'a', 0xB1, 0xCD, 0x00, 0xDB};
      const std::uint8_t attrs[] = {0x07, 0x70, 0x1E, 0x8C, 0x17};
      frame[row][column] = Cell{glyphs[random() % 6], attrs[random() % 5]};
      // Runs of one cell, as screens have them.
      for (std::size_t next = column + 1; next < 80 && random() % 4 != 0; ++next) frame[row][next] = frame[row][column];
    }
    frames.push_back(frame);
  }
  return frames;
}

// Whatever the terminal speaks and however large it is, after each frame it
// shows exactly that frame, and outside it the cleared screen.
TEST(FrameWriter, EveryFrameShowsCellForCellUnderAnEmulator) {
  const struct {
    int rows;
    int columns;
    int rowCount;
  } sizes[] = {{25, 80, 25}, {24, 80, 24}, {30, 100, 25}};
  const std::vector<Frame> frames = Frames();
  for (const auto& spelling : Spellings()) {
    for (const auto& size : sizes) {
      // The terminal is cleared in the normal colour, or in its own.
      for (const bool inNormalColour : {true, false}) {
        Emulator terminal(size.rows, size.columns, inNormalColour);
        ExpectedCells expected(terminal);
        FrameWriter writer;
        writer.SetSpelling(spelling.spelling);
        writer.SetLooks(Looks());
        writer.ScreenCleared(size.rows, size.columns, inNormalColour, true, false);
        for (std::size_t i = 0; i < frames.size(); ++i) {
          std::string bytes;
          writer.Update(frames[i], size.rowCount, bytes);
          writer.MoveCursor(static_cast<int>(i % 20), static_cast<int>(i * 7 % 80), bytes);
          terminal.Feed(bytes);
          static const std::regex kRepeat("\x1b\\[[0-9;]*b");
          EXPECT_FALSE(std::regex_search(bytes, kRepeat)) << "REP in frame " << i;
          const std::string context = std::string(spelling.name) + ", " + std::to_string(size.rows) + " x " +
                                      std::to_string(size.columns) + (inNormalColour ? "" : ", own colours") +
                                      ", frame " + std::to_string(i);
          ExpectShows(terminal, frames[i], size.rowCount, expected, context);
          EXPECT_EQ(terminal.Cursor().row, static_cast<int>(i % 20)) << context;
          EXPECT_EQ(terminal.Cursor().col, static_cast<int>(i * 7 % 80)) << context;
          if (HasFailure()) return;
        }
      }
    }
  }
}

class FrameWriterBytes : public ::testing::Test {
 protected:
  FrameWriterBytes() {
    writer.SetLooks(Looks());
    writer.ScreenCleared(25, 80, true, true, false);
  }
  std::string Update() {
    std::string bytes;
    writer.Update(frame, 25, bytes);
    return bytes;
  }
  FrameWriter writer;
  Frame frame{};
};

TEST_F(FrameWriterBytes, OnlyChangedCellsGoOutWithTheirColoursInOneSequence) {
  EXPECT_EQ(Update(), "");
  frame[2][10] = Cell{'A', 0x1E};
  frame[2][11] = Cell{'B', 0x1E};
  EXPECT_EQ(Update(), "\x1b[3;11H\x1b[0;93;44mAB");
  // The colours known: only the one that changes; an unchanged frame sends nothing.
  frame[2][12] = Cell{'C', 0x1F};
  EXPECT_EQ(Update(), "\x1b[97mC");
  EXPECT_EQ(Update(), "");
  // Bold or blink going off needs a reset, which takes the colours too.
  frame[2][13] = Cell{'D', 0x9F};
  frame[2][14] = Cell{'E', 0x1F};
  EXPECT_EQ(Update(), "\x1b[5mD\x1b[0;97;44mE");
}

TEST_F(FrameWriterBytes, TheCursorTakesTheShortestWay) {
  frame[5][10] = Cell{'a', 0x07};
  frame[5][12] = Cell{'b', 0x07};  // one cell between: written again
  frame[5][40] = Cell{'c', 0x07};  // far on the same line: moved forward
  frame[6][41] = Cell{'d', 0x07};  // straight below
  frame[6][43] = Cell{'e', 0x07};
  EXPECT_EQ(Update(), "\x1b[6;11H\x1b[0;37;40ma b\x1b[27Cc\x1b[Bd e");
  frame[6][20] = Cell{'f', 0x07};  // back on the same line
  EXPECT_EQ(Update(), "\x1b[24Df");
  // A full line is followed by the next one without a move.
  for (int column = 0; column < 80; ++column) frame[10][static_cast<std::size_t>(column)] = Cell{'x', 0x07};
  frame[11][0] = Cell{'y', 0x07};
  EXPECT_EQ(Update(), "\x1b[11Hx" + std::string(79, 'x') + "y");
}

TEST_F(FrameWriterBytes, RunsOfBlanksAreErasedWhereTheTerminalCanAndNothingIsRepeated) {
  for (int column = 10; column < 30; ++column) frame[3][static_cast<std::size_t>(column)] = Cell{0xB1, 0x17};
  for (int column = 40; column < 60; ++column) frame[4][static_cast<std::size_t>(column)] = Cell{' ', 0x1E};
  for (int column = 40; column < 60; ++column) frame[5][static_cast<std::size_t>(column)] = Cell{' ', 0x70};
  const Frame wanted = frame;
  const std::string plain = Update();
  EXPECT_EQ(plain.find("X"), std::string::npos);

  // Blanks in colour are erased, reverse video ones written; a run of any
  // other character is written out in full.
  TerminalSpelling erasing;
  erasing.eraseCharacters = true;
  erasing.lineAndColumnAddress = true;
  writer.SetSpelling(erasing);
  writer.ScreenCleared(25, 80, true, true, false);
  frame = wanted;
  const std::string erased = Update();
  EXPECT_NE(erased.find("\x1b[20X"), std::string::npos) << erased;
  EXPECT_NE(erased.find("\x1b[0;1;7m" + std::string(20, ' ')), std::string::npos) << erased;
  std::string shades;
  for (int i = 0; i < 20; ++i) shades += "▒";
  EXPECT_NE(erased.find(shades), std::string::npos) << erased;
  EXPECT_LT(erased.size(), plain.size());
  for (const std::string* bytes : {&plain, &erased}) {
    EXPECT_FALSE(std::regex_search(*bytes, std::regex("\x1b\\[[0-9;]*b"))) << *bytes;
  }
}

TEST_F(FrameWriterBytes, TheBottomRightCellIsNotWrittenWhereItWouldScroll) {
  writer.ScreenCleared(25, 80, true, true, true);
  for (auto& cell : frame[24]) cell = Cell{'=', 0x07};
  EXPECT_EQ(Update(), "\x1b[25H\x1b[0;37;40m" + std::string(79, '='));
}

// Colours beyond the first 16 palette entries take SGR's extended forms.
TEST_F(FrameWriterBytes, PaletteAndDirectColoursTakeTheirExtendedForms) {
  std::array<TerminalLook, 256> looks{};
  looks[0x1E] = TerminalLook{NearestOf256(VgaRgb(14)), NearestOf256(VgaRgb(1))};
  looks[0x1F] = TerminalLook{DirectColour(255, 255, 255), DirectColour(0, 0, 170)};
  looks[0x19] = TerminalLook{12, 4};
  writer.SetLooks(looks);
  frame[0][0] = Cell{'a', 0x1E};
  frame[0][1] = Cell{'b', 0x1F};
  frame[0][2] = Cell{'c', 0x19};
  EXPECT_EQ(Update(), "\x1b[H\x1b[0;38;5;227;48;5;19ma\x1b[38;2;255;255;255;48;2;0;0;170mb\x1b[94;44mc");
}

TEST_F(FrameWriterBytes, HandingBackResetsAttributesAndHomesOnlyAfterWriting) {
  std::string bytes;
  writer.ReturnToHome(bytes);
  EXPECT_EQ(bytes, "");
  frame[3][3] = Cell{'x', 0x1E};
  Update();
  writer.ReturnToHome(bytes);
  EXPECT_EQ(bytes, "\x1b[m\x1b[H");
  bytes.clear();
  writer.ReturnToHome(bytes);
  EXPECT_EQ(bytes, "");
}

}  // namespace
}  // namespace zorblin::platform

namespace zorblin::platform {
namespace {

TEST(FrameWriter, ACellHoldingACharacterIsNeverErasedAsABlank) {
  FrameWriter writer;
  writer.SetLooks(Looks());
  TerminalSpelling erasing;
  erasing.eraseCharacters = true;
  writer.SetSpelling(erasing);
  writer.ScreenCleared(25, 80, true, true, false);
  FrameWriter::Frame frame{};
  for (int column = 0; column < 20; ++column) frame[0][static_cast<std::size_t>(column)] = Cell{'?', 0x07, U'Ж'};
  std::string bytes;
  writer.Update(frame, 25, bytes);
  std::string expected = "\x1b[H\x1b[0;37;40m";
  for (int column = 0; column < 20; ++column) expected += "Ж";
  EXPECT_EQ(bytes, expected);
}

}  // namespace
}  // namespace zorblin::platform
