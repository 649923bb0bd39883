/*
 * Matches the rows of a small terminal against those of a full one, in order and greedily: each
 * full row is either the next small row or must show only background. While matching, it records
 * which full row each small row matched, and the cursor is compared through that map. The settled
 * variant repeats the comparison while both sessions read more of their programs' output.
 * ScreenState flattens a screen into one string so that changes can be checked.
 */
#include "tests/e2e/support/shown_rows_compare.h"

#include <vector>

namespace zorblin::e2e {

namespace {

constexpr int kBlack = 0;
constexpr int kLightGrey = 7;
constexpr int kDarkGrey = 8;

bool SameCell(const ScreenCell& a, const ScreenCell& b) {
  // The foreground of a blank is not seen.
  const bool blank = a.text == " " && b.text == " ";
  return a.text == b.text && a.background == b.background && (blank || a.foreground == b.foreground);
}

bool SameRow(const VtermSession& a, int rowA, const VtermSession& b, int rowB) {
  // Only the first 80 columns are compared, whatever width either session has.
  for (int column = 1; column <= 80; ++column) {
    if (!SameCell(a.Cell(rowA, column), b.Cell(rowB, column))) return false;
  }
  return true;
}

bool ShowsOnlyBackground(const VtermSession& s, int row) {
  for (int column = 1; column <= 80; ++column) {
    const ScreenCell cell = s.Cell(row, column);
    // -1 is the default background, taken here as black.
    const bool black = cell.background == kBlack || cell.background == -1;
    // A shade cell passes in light or dark grey, so a shadow that darkens the pattern still counts
    // as background.
    const bool shade = cell.text == "▒" && (cell.foreground == kLightGrey || cell.foreground == kDarkGrey);
    if (!black || (cell.text != " " && !shade)) return false;
  }
  return true;
}

}  // namespace

std::string ShownRowsDifferences(const VtermSession& full, const VtermSession& small) {
  std::string differences;
  // rowOf maps a small row (from 1) to the full row it matched, and slot 0 stays unused. For
  // example, if full rows 1-3 match small rows 1-3 and full row 4 is all background, small row 4
  // can match full row 5, so rowOf[4] is 5.
  std::vector<int> rowOf(static_cast<std::size_t>(small.Rows()) + 1, 0);
  int next = 1;
  for (int row = 1; row <= full.Rows(); ++row) {
    // A full row equal to the next small row is taken at once and never kept back for a later one.
    if (next <= small.Rows() && SameRow(full, row, small, next)) {
      rowOf[static_cast<std::size_t>(next++)] = row;
    } else if (!ShowsOnlyBackground(full, row)) {
      differences += "row " + std::to_string(row) + " (\"" + full.RowText(row) + "\") is not shown\n";
    }
  }
  // Unmatched small rows are reported first, then cursor visibility. The cursor position is
  // compared only when every small row matched, because rowOf is complete only then.
  if (next <= small.Rows()) {
    differences += "terminal row " + std::to_string(next) + " (\"" + small.RowText(next) + "\") is no row of the screen\n";
  } else if (small.CursorVisible() != full.CursorVisible()) {
    differences += "the cursor is shown on one terminal only\n";
  } else if (small.CursorVisible() && (rowOf[static_cast<std::size_t>(small.CursorRow())] != full.CursorRow() ||
                                       small.CursorColumn() != full.CursorColumn())) {
    differences += "the cursor is elsewhere\n";
  }
  return differences;
}

std::string ShownRowsDifferencesOnceSettled(VtermSession& full, VtermSession& small,
                                            std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string differences = ShownRowsDifferences(full, small);
  // Each round lets both sessions read until 20 ms pass quietly (at most 200 ms), then compares
  // again. At the deadline the last differences are returned.
  while (!differences.empty() && std::chrono::steady_clock::now() < deadline) {
    full.Settle(std::chrono::milliseconds(20), std::chrono::milliseconds(200));
    small.Settle(std::chrono::milliseconds(20), std::chrono::milliseconds(200));
    differences = ShownRowsDifferences(full, small);
  }
  return differences;
}

std::string ScreenState(const VtermSession& s) {
  std::string state;
  for (int row = 1; row <= s.Rows(); ++row) {
    for (int column = 1; column <= s.Columns(); ++column) {
      const ScreenCell cell = s.Cell(row, column);
      state += cell.text;
      // Each cell gives its text, foreground and background, with separators so neighbouring cells
      // cannot run together. Bold and other attributes are left out.
      state += '/' + std::to_string(cell.foreground) + '/' + std::to_string(cell.background) + ';';
    }
  }
  return state;
}

}  // namespace zorblin::e2e
