#include "platform/terminal/shown_rows.h"

#include "platform/console/text_console.h"

namespace zorblin::platform {

namespace {

constexpr int kLastRow = TextConsole::kRows;

bool CellShowsNothing(const Cell& cell) {
  const bool blankGlyph = cell.glyph == ' ' || cell.glyph == 0x00 || cell.glyph == 0xFF;
  const bool blackBackground = (cell.attr & 0x70) == 0;
  return blankGlyph && blackBackground;
}

bool CursorOnRow(const TextConsole& console, int row) {
  return console.Cursor().shape != CursorShape::Hidden && console.CursorRow() == row;
}

int VisibleCells(const TextConsole& console, int row) {
  int count = 0;
  for (int column = 1; column <= TextConsole::kColumns; ++column) {
    if (!CellShowsNothing(console.At(row, column))) ++count;
  }
  return count;
}

}  // namespace

bool RowShowsNothing(const TextConsole& console, int row) {
  return !CursorOnRow(console, row) && VisibleCells(console, row) == 0;
}

int FirstShownRow(const TextConsole& console, int terminalRows) {
  if (terminalRows >= kLastRow || RowShowsNothing(console, kLastRow)) return 1;
  if (RowShowsNothing(console, 1)) return 2;
  if (CursorOnRow(console, kLastRow)) return 2;
  if (CursorOnRow(console, 1)) return 1;
  return VisibleCells(console, 1) < VisibleCells(console, kLastRow) ? 2 : 1;
}

}  // namespace zorblin::platform
