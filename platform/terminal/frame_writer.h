#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/console/cell.h"
#include "platform/terminal/glyph_encoder.h"
#include "platform/terminal/terminal_colours.h"

namespace zorblin::platform {

// What the terminal shows a cell with: colours as the terminal is told
// them, and attributes.
struct TerminalLook {
  TerminalColour foreground = kTerminalDefaultColour;
  TerminalColour background = kTerminalDefaultColour;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  friend bool operator==(const TerminalLook&, const TerminalLook&) = default;
};

// How the terminal is told attributes and places. Terminals that speak ANSI
// take several attributes in one SGR sequence and a row;column address; the
// others are sent their own strings, one after another.
struct TerminalSpelling {
  bool ansi = true;
  // ANSI terminals that also take a column alone and a row alone (HPA, VPA).
  bool lineAndColumnAddress = false;
  // ANSI terminals that blank a run of cells in the current background
  // (ECH on a terminal with background colour erase).
  bool eraseCharacters = false;
  // Used only when `ansi` is false (and then only for colours 0..15).
  std::string resetAttributes;
  std::string bold;
  std::string blink;
  std::string reverse;
  std::array<std::string, 16> foreground{};
  std::array<std::string, 16> background{};
  std::function<std::string(int row, int column)> moveTo;  // from 0
};

// Turns what the terminal shows into the next frame with as few bytes as it
// can: only the cells that differ are written, the cursor moved by the
// shortest means (skipping a few unchanged cells by writing them again when
// that is shorter), attributes changed only where they change, combined in
// one sequence, runs of blanks erased where the terminal can, and never a
// reset the terminal does not need. No scrolling, so that no line moves under
// the terminal's feet. Characters are never repeated with REP, whatever the
// terminfo entry says: tmux repeats only ASCII, mosh ignores REP, and many
// emulators that call themselves xterm lack it.
class FrameWriter {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;
  using Frame = std::array<std::array<Cell, kColumns>, kRows>;

  FrameWriter() = default;
  void SetSpelling(TerminalSpelling spelling) { spelling_ = std::move(spelling); }
  void SetLooks(const std::array<TerminalLook, 256>& looks) { looks_ = looks; }
  // The bytes of each glyph (UTF-8 unless set).
  void SetGlyphs(GlyphEncoder glyphs) { glyphs_ = std::move(glyphs); }

  // The terminal has just been cleared; `terminalRows` x `terminalColumns`
  // is its size. `inNormalColour`: to blank cells in the PC's normal colour
  // (otherwise in its own colours, as a terminal that does not erase in the
  // current background leaves it: every cell is then written, those outside
  // the frame too). `automaticMargins`: a character written in the last
  // column sends the next one to the start of the next line.
  // `lastCellScrolls`: writing the bottom right cell would scroll the screen
  // (automatic margins without the delayed wrap). Where the cursor is and
  // which attributes are set is not known.
  void ScreenCleared(int terminalRows, int terminalColumns, bool inNormalColour, bool automaticMargins,
                     bool lastCellScrolls);

  // Appends the bytes that make the terminal's top `rowCount` rows show `frame`.
  void Update(const Frame& frame, int rowCount, std::string& out);
  // Appends the bytes that put the cursor at `row`, `column` (from 0).
  void MoveCursor(int row, int column, std::string& out);
  // Appends the bytes that put attributes back to the terminal's own and the
  // cursor at the top left, where another writer expects them; nothing when
  // this writer has written nothing since ScreenCleared.
  void ReturnToHome(std::string& out);

  const Frame& Shown() const { return shown_; }

 private:
  // The bytes that change the attributes from `from` (nullopt: not known) to `to`.
  std::string Transition(const std::optional<TerminalLook>& from, const TerminalLook& to) const;
  std::string Address(int row, int column) const;
  // The shortest of the ANSI moves from where the cursor is, or empty.
  std::string RelativeMove(int row, int column) const;
  void MoveTo(int row, int column, bool toWrite, std::string& out);
  // Blanks `count` cells from the cursor on with ECH when that is shorter
  // than writing them; false when not.
  bool Erase(int row, int column, int count, std::string& out);
  // Cells `from`..`to` - 1 of `row` written again, from the current attributes.
  std::string Rewrite(int row, int from, int to, std::optional<TerminalLook>& look, bool& alternate) const;
  // Writes `cell` at the cursor, in its colours, and steps the cursor on.
  void Put(Cell cell, std::string& out);
  // Blanks in the normal colour wherever the terminal shows no frame.
  void PaintOutside(int rowCount, std::string& out);

  TerminalSpelling spelling_;
  std::array<TerminalLook, 256> looks_{};
  GlyphEncoder glyphs_;
  // The terminal's alternate character set is on (it is off between frames).
  bool alternate_ = false;
  Frame shown_{};
  int terminalRows_ = kRows;
  int terminalColumns_ = kColumns;
  bool automaticMargins_ = true;
  // Nothing shown is known yet: every cell is written.
  bool unknownCells_ = false;
  bool lastCellScrolls_ = false;
  // -1: not known. A column of `terminalColumns_`: just past the last
  // column, where terminals differ in where the cursor stays.
  int cursorRow_ = -1;
  int cursorColumn_ = -1;
  // The cursor was left past the last column and counts as at the start of
  // the next line, which it reaches only by the next character written.
  bool wrapPending_ = false;
  std::optional<TerminalLook> look_;
  bool wrote_ = false;
};

}  // namespace zorblin::platform
