/*
 * Sends text frames to the terminal by writing only the cells that differ from its copy of what
 * the terminal shows (`shown_`). ScreenCleared must come after every clear and before Update: it
 * records the terminal's size and margin behaviour, forgets the cursor and the current look, and
 * marks all cells unknown unless the clear left them in the normal colour. Update walks the rows;
 * for each change it moves the cursor by the shortest of an absolute address, a relative move or
 * rewriting the cells between, then writes a run with one erase control or cell by cell.
 * ReturnToHome turns attributes off and homes the cursor so curses can write again.
 */
#include "platform/terminal/frame_writer.h"

#include <algorithm>

namespace zorblin::platform {

namespace {

// Joins SGR parameters with semicolons: "0", then 1, gives "0;1".
void AddParameter(std::string& parameters, int value) {
  if (!parameters.empty()) parameters += ';';
  parameters += std::to_string(value);
}

// SGR parameters of a colour: `base` 30 for the foreground, 40 for the
// background. The first 16 palette entries have codes of their own; the
// rest of the palette and direct colours take the extended forms.
void AddColour(std::string& parameters, int base, TerminalColour colour) {
  // A direct colour carries red, green and blue in its low 24 bits: red 18, green 52, blue 86 as a
  // foreground gives 38;2;18;52;86.
  if ((colour & kDirectColour) != 0) {
    AddParameter(parameters, base + 8);
    AddParameter(parameters, 2);
    AddParameter(parameters, (colour >> 16) & 0xFF);
    AddParameter(parameters, (colour >> 8) & 0xFF);
    AddParameter(parameters, colour & 0xFF);
  } else if (colour >= 16) {
    // Palette entries 16 to 255 take the 256-colour form: foreground 100 gives 38;5;100.
    AddParameter(parameters, base + 8);
    AddParameter(parameters, 5);
    AddParameter(parameters, colour);
  } else {
    // Entries 0 to 7 add to the base and 8 to 15 use the bright codes: foreground 3 gives 33,
    // foreground 9 gives 91, background 12 gives 104.
    AddParameter(parameters, colour < 8 ? base + colour : base + 60 + colour - 8);
  }
}

}  // namespace

void FrameWriter::ScreenCleared(int terminalRows, int terminalColumns, bool inNormalColour, bool automaticMargins,
                                bool lastCellScrolls) {
  // While cells are unknown, Update writes every cell whether or not it matches, and then paints
  // outside the frame.
  unknownCells_ = !inNormalColour;
  terminalRows_ = terminalRows;
  terminalColumns_ = terminalColumns;
  automaticMargins_ = automaticMargins;
  lastCellScrolls_ = lastCellScrolls;
  shown_ = Frame{};
  // A position of -1 makes RelativeMove give up, so the first move is always an absolute address.
  cursorRow_ = -1;
  cursorColumn_ = -1;
  look_.reset();
  alternate_ = false;
  wrote_ = false;
  wrapPending_ = false;
}

std::string FrameWriter::Transition(const std::optional<TerminalLook>& from, const TerminalLook& to) const {
  if (from && *from == to) return {};
  // Attributes go off only with a reset, which also takes the colours.
  const bool reset = !from || (from->bold && !to.bold) || (from->blink && !to.blink) ||
                     (from->reverse && !to.reverse) || (from->foreground >= 0 && to.foreground < 0) ||
                     (from->background >= 0 && to.background < 0);
  // With a reset every wanted attribute and colour goes out again, since the reset took them all;
  // without one only what the previous look lacked goes out.
  const auto needs = [&](bool wanted, bool had) { return wanted && (reset || !had); };
  // A negative colour is the terminal's default: nothing is sent for it, and leaving a colour for
  // it forces the reset.
  const bool foreground = to.foreground >= 0 && (reset || from->foreground != to.foreground);
  const bool background = to.background >= 0 && (reset || from->background != to.background);
  if (spelling_.ansi) {
    std::string parameters;
    // From bold white to plain white (foreground 7): reset, then the colour again, giving ESC [
    // 0;37 m.
    if (reset) parameters = "0";
    if (needs(to.bold, from && from->bold)) AddParameter(parameters, 1);
    if (needs(to.blink, from && from->blink)) AddParameter(parameters, 5);
    if (needs(to.reverse, from && from->reverse)) AddParameter(parameters, 7);
    if (foreground) AddColour(parameters, 30, to.foreground);
    if (background) AddColour(parameters, 40, to.background);
    if (parameters == "0") parameters.clear();  // ESC [ m resets as well
    return "\x1b[" + parameters + "m";
  }
  // Without ANSI the terminfo strings are joined; only 16 colour strings exist, so the colour is
  // taken modulo 16.
  std::string sequence = reset ? spelling_.resetAttributes : std::string();
  if (needs(to.bold, from && from->bold)) sequence += spelling_.bold;
  if (needs(to.blink, from && from->blink)) sequence += spelling_.blink;
  if (needs(to.reverse, from && from->reverse)) sequence += spelling_.reverse;
  if (foreground) sequence += spelling_.foreground[static_cast<std::size_t>(to.foreground & 15)];
  if (background) sequence += spelling_.background[static_cast<std::size_t>(to.background & 15)];
  return sequence;
}

std::string FrameWriter::Address(int row, int column) const {
  if (!spelling_.ansi) return spelling_.moveTo ? spelling_.moveTo(row, column) : std::string();
  // ANSI addresses count from 1 and leave out column 1: row 4, column 0 gives ESC [ 5 H; row 4,
  // column 9 gives ESC [ 5;10 H.
  if (row == 0 && column == 0) return "\x1b[H";
  std::string sequence = "\x1b[" + std::to_string(row + 1);
  if (column > 0) sequence += ";" + std::to_string(column + 1);
  return sequence + "H";
}

// Writes the cells already in `shown_` between the two columns, working on the caller's copies of
// the look and the line drawing state, so the result can be dropped if it is longer.
std::string FrameWriter::Rewrite(int row, int from, int to, std::optional<TerminalLook>& look,
                                 bool& alternate) const {
  std::string bytes;
  const auto& cells = shown_[static_cast<std::size_t>(row)];
  for (int column = from; column < to; ++column) {
    const Cell cell = cells[static_cast<std::size_t>(column)];
    const TerminalLook& wanted = looks_[cell.attr];
    bytes += Transition(look, wanted);
    look = wanted;
    glyphs_.AppendCell(bytes, cell, alternate);
  }
  return bytes;
}

std::string FrameWriter::RelativeMove(int row, int column) const {
  // Relative moves need ANSI and a known cursor; a column equal to the width means a wrap is
  // pending and the real position is unclear.
  if (!spelling_.ansi || cursorRow_ < 0 || cursorColumn_ < 0 || cursorColumn_ >= terminalColumns_) return {};
  const auto control = [](int count, char final) {
    // A count of one is left out: ESC [ C rather than ESC [ 1 C.
    return count == 1 ? std::string("\x1b[") + final : "\x1b[" + std::to_string(count) + final;
  };
  std::string best;
  // The shortest candidate wins; on a tie the first one considered stays.
  const auto consider = [&](std::string move) {
    if (best.empty() || move.size() < best.size()) best = std::move(move);
  };
  if (row == cursorRow_) {
    if (column == 0) consider("\r");
    if (column > cursorColumn_) consider(control(column - cursorColumn_, 'C'));
    if (column < cursorColumn_) consider(control(cursorColumn_ - column, 'D'));
    if (spelling_.lineAndColumnAddress) consider("\x1b[" + std::to_string(column + 1) + "G");
  } else if (column == cursorColumn_) {
    consider(row > cursorRow_ ? control(row - cursorRow_, 'B') : control(cursorRow_ - row, 'A'));
    if (spelling_.lineAndColumnAddress) consider("\x1b[" + std::to_string(row + 1) + "d");
  } else if (column == 0 && row > cursorRow_) {
    consider("\r" + control(row - cursorRow_, 'B'));
  }
  return best;
}

void FrameWriter::MoveCursor(int row, int column, std::string& out) { MoveTo(row, column, false, out); }

void FrameWriter::MoveTo(int row, int column, bool toWrite, std::string& out) {
  if (row == cursorRow_ && column == cursorColumn_) return;
  // After the last column is written with automatic margins, the cursor sits at column
  // `terminalColumns_`; a write at the start of the next row needs no move, and wrapPending_ keeps
  // Erase from acting before a character has made the wrap.
  if (toWrite && automaticMargins_ && cursorColumn_ == terminalColumns_ && row == cursorRow_ + 1 && column == 0) {
    // The character written next goes to the start of this line by itself
    // (but only a character: the cursor is not there yet).
    cursorRow_ = row;
    cursorColumn_ = column;
    wrapPending_ = true;
    return;
  }
  std::string move = Address(row, column);
  std::string relative = RelativeMove(row, column);
  // The relative move replaces the absolute address only when strictly shorter.
  if (!relative.empty() && relative.size() < move.size()) move = std::move(relative);
  // The column must stay within `kColumns`, because Rewrite reads those cells from `shown_`.
  const bool sameLine =
      row == cursorRow_ && cursorColumn_ >= 0 && cursorColumn_ < terminalColumns_ && column <= kColumns;
  // Cursor at column 10, target 12: the move ESC [ 2 C is 4 bytes, and two cells in the current
  // look rewritten cost 2, so they are rewritten instead.
  if (sameLine && column > cursorColumn_ && column - cursorColumn_ <= static_cast<int>(move.size())) {
    // A few unchanged cells are often shorter to write again than to skip.
    std::optional<TerminalLook> look = look_;
    bool alternate = alternate_;
    std::string again = Rewrite(row, cursorColumn_, column, look, alternate);
    // On a tie the rewrite is taken.
    if (again.size() <= move.size()) {
      out += again;
      look_ = look;
      alternate_ = alternate;
      cursorColumn_ = column;
      wrote_ = true;
      return;
    }
  }
  out += move;
  cursorRow_ = row;
  cursorColumn_ = column;
  wrote_ = true;
}

// Only a run that begins with a blank cell, not in reverse video, is erased; false leaves the
// caller to write cells one by one.
bool FrameWriter::Erase(int row, int column, int count, std::string& out) {
  const Cell cell = shown_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  const TerminalLook& wanted = looks_[cell.attr];
  const bool blank = cell.character == 0 && (cell.glyph == ' ' || cell.glyph == 0);
  // Erased cells take the background only: reverse video would be lost.
  // Nor is anything erased before the wrap that only a character makes.
  if (wrapPending_ || !spelling_.eraseCharacters || wanted.reverse || !blank) return false;
  const std::string erase = "\x1b[" + std::to_string(count) + "X";
  // The cursor stays: the next change is a move away.
  constexpr std::size_t kMoveAfter = 4;
  // Count 5: "\x1b[5X" is 4 bytes, plus 4 for the move after, is 8, not less than 5, so no erase;
  // count 9: 8 is less than 9, so it erases.
  if (erase.size() + kMoveAfter >= static_cast<std::size_t>(count)) return false;
  out += Transition(look_, wanted);
  look_ = wanted;
  out += erase;
  wrote_ = true;
  return true;
}

void FrameWriter::Put(Cell cell, std::string& out) {
  const TerminalLook& wanted = looks_[cell.attr];
  out += Transition(look_, wanted);
  look_ = wanted;
  glyphs_.AppendCell(out, cell, alternate_);
  wrote_ = true;
  wrapPending_ = false;
  // After the last column this leaves the cursor at `terminalColumns_`, which MoveTo takes as a
  // pending wrap.
  ++cursorColumn_;
}

void FrameWriter::Update(const Frame& frame, int rowCount, std::string& out) {
  // Only cells in both the frame and the terminal are drawn; rows are bounded by `rowCount`,
  // `kRows` and the terminal's rows.
  const int columns = std::min(kColumns, terminalColumns_);
  for (int row = 0; row < rowCount && row < kRows && row < terminalRows_; ++row) {
    auto& shownRow = shown_[static_cast<std::size_t>(row)];
    const auto& wantedRow = frame[static_cast<std::size_t>(row)];
    for (int column = 0; column < columns; ++column) {
      const auto index = static_cast<std::size_t>(column);
      if (!unknownCells_ && shownRow[index] == wantedRow[index]) continue;
      // `shown_` takes the wanted cell before writing, so Erase and later Rewrites read the new
      // contents.
      shownRow[index] = wantedRow[index];
      // That cell would scroll the whole screen up: it stays as it is.
      if (lastCellScrolls_ && row == terminalRows_ - 1 && column == terminalColumns_ - 1) continue;
      MoveTo(row, column, true, out);
      // A run of one cell, short of a bottom right cell that must not be written.
      const bool lastRow = lastCellScrolls_ && row == terminalRows_ - 1;
      const int runLimit = lastRow ? std::min(columns, terminalColumns_ - 1) : columns;
      int end = column + 1;
      while (end < runLimit && wantedRow[static_cast<std::size_t>(end)] == wantedRow[index]) ++end;
      // Cells at its end that already show it are left alone.
      while (!unknownCells_ && end > column + 1 && shownRow[static_cast<std::size_t>(end - 1)] == wantedRow[index]) {
        --end;
      }
      // Only the first cell of a run is Put here; the others differ from `shown_` and are written
      // by later passes, where MoveTo finds the cursor already in place.
      const int count = end - column;
      if (count > 1 && Erase(row, column, count, out)) {
        std::fill(shownRow.begin() + column, shownRow.begin() + end, wantedRow[index]);
        // Skips the erased run: the loop's increment lands on `end`.
        column = end - 1;
        continue;
      }
      Put(shownRow[index], out);
    }
  }
  if (unknownCells_) PaintOutside(rowCount, out);
  unknownCells_ = false;
  // Nothing after the frame (cursor moves, another writer) meets line drawing.
  glyphs_.Leave(out, alternate_);
}

void FrameWriter::PaintOutside(int rowCount, std::string& out) {
  const Cell blank{};
  for (int row = 0; row < terminalRows_; ++row) {
    // Frame rows are painted only right of the frame's columns; other rows across their whole
    // width.
    const int first = row < rowCount && row < kRows ? kColumns : 0;
    for (int column = first; column < terminalColumns_; ++column) {
      if (lastCellScrolls_ && row == terminalRows_ - 1 && column == terminalColumns_ - 1) continue;
      MoveTo(row, column, true, out);
      Put(blank, out);
    }
  }
}

void FrameWriter::ReturnToHome(std::string& out) {
  // Nothing written since the last hand-back: the terminal is still as curses left it.
  if (!wrote_) return;
  const TerminalLook plain{};
  // An unknown look counts as not plain, so the reset is sent.
  if (!look_ || !(*look_ == plain)) {
    out += spelling_.ansi ? std::string("\x1b[m") : spelling_.resetAttributes;
    look_ = plain;
  }
  if (cursorRow_ != 0 || cursorColumn_ != 0) {
    out += Address(0, 0);
    cursorRow_ = cursorColumn_ = 0;
  }
  // Cleared so that a further call writes nothing until Put, MoveTo or Erase writes again.
  wrote_ = false;
}

}  // namespace zorblin::platform
