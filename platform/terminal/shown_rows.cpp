/*
 * Chooses which console rows to show on a terminal with fewer rows than the console, and copies
 * them into a frame. Each row is classed by what it shows: nothing, only background (blanks on
 * black or the shade), or content. Rows are ranked so that background rows near an edge drop out
 * first, content rows only after them, and the cursor's row never.
 */
#include "platform/terminal/shown_rows.h"

#include <algorithm>
#include <tuple>

#include "platform/console/text_console.h"

namespace zorblin::platform {

namespace {

constexpr int kLastRow = TextConsole::kRows;
constexpr std::uint8_t kShade = 0xB1;
constexpr std::uint8_t kNormalAttr = 0x07;
constexpr std::uint8_t kShadowAttr = 0x08;

bool CellShowsNothing(const Cell& cell) {
  // The foreground bits are not looked at, so a shadow attribute over blanks still counts as
  // nothing.
  const bool blankGlyph = cell.character == 0 && (cell.glyph == ' ' || cell.glyph == 0x00 || cell.glyph == 0xFF);
  const bool blackBackground = (cell.attr & 0x70) == 0;
  return blankGlyph && blackBackground;
}

bool CellIsShade(const Cell& cell) {
  // The shade counts as background only in normal grey or the shadow's dark grey; any other colour
  // makes it content.
  return cell.glyph == kShade && (cell.attr == kNormalAttr || cell.attr == kShadowAttr);
}

bool CursorOnRow(const TextConsole& console, int row) {
  // A hidden cursor pins no row.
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

bool RowShowsOnlyBackground(const TextConsole& console, int row) {
  if (CursorOnRow(console, row)) return false;
  for (int column = 1; column <= TextConsole::kColumns; ++column) {
    const Cell cell = console.At(row, column);
    if (!CellShowsNothing(cell) && !CellIsShade(cell)) return false;
  }
  return true;
}

std::vector<int> ShownRows(const TextConsole& console, int terminalRows) {
  std::vector<int> rows;
  for (int row = 1; row <= kLastRow; ++row) rows.push_back(row);
  // Terminal rows count as at least 1. For a 25-row console on a 23-row terminal the surplus is 2,
  // and the two lowest-ranked candidates are dropped.
  const int surplus = kLastRow - std::max(terminalRows, 1);
  if (surplus <= 0) return rows;
  // Smaller goes first: background before anything else, then the nearer an
  // edge the sooner, blank before shade, the bottom before the top; other
  // rows by how little they show.
  using Rank = std::tuple<int, int, int, int>;
  std::vector<std::pair<Rank, int>> candidates;
  for (int row = 1; row <= kLastRow; ++row) {
    if (CursorOnRow(console, row)) continue;
    // Row 1 and the last row are both 0 from the edge.
    const int fromEdge = std::min(row - 1, kLastRow - row);
    // Rows in the upper half get 1, so at equal distance a bottom row sorts first; for 25 rows,
    // the middle row 13 gets 0.
    const int top = row - 1 < kLastRow - row ? 1 : 0;
    if (RowShowsOnlyBackground(console, row)) {
      const int shade = RowShowsNothing(console, row) ? 0 : 1;
      candidates.push_back({Rank{0, fromEdge, shade, top}, row});
    } else {
      // Content rows always rank after background rows (first field 1), ordered by how many cells
      // they show, then by distance from an edge.
      candidates.push_back({Rank{1, VisibleCells(console, row), fromEdge, top}, row});
    }
  }
  std::sort(candidates.begin(), candidates.end());
  // The cursor's row is never a candidate, so fewer than surplus rows may be dropped.
  for (int i = 0; i < surplus && i < static_cast<int>(candidates.size()); ++i) {
    // Erasing by value keeps the remaining rows in top-to-bottom order.
    std::erase(rows, candidates[static_cast<std::size_t>(i)].second);
  }
  return rows;
}

// Rows are 1-based and frame columns 0-based; count must not exceed rows.size() or the frame's row
// count.
void CopyShownRows(const TextConsole& console, const std::vector<int>& rows, int count, FrameWriter::Frame& frame) {
  for (int shown = 0; shown < count; ++shown) {
    auto& cells = frame[static_cast<std::size_t>(shown)];
    for (int column = 1; column <= TextConsole::kColumns; ++column) {
      cells[static_cast<std::size_t>(column - 1)] = console.At(rows[static_cast<std::size_t>(shown)], column);
    }
  }
}

}  // namespace zorblin::platform
