#pragma once

// Comparing a terminal too small for all 25 rows with one that shows them.

#include <string>

#include "tests/e2e/support/vterm_session.h"

namespace zorblin::e2e {

// Empty when every row of `small` is a row of `full` (a terminal showing all
// 25), cell for cell in text and colours, in the same order, with the cursor
// on the same screen row, and every row of `full` it leaves out shows only
// the background (blanks on black, the shade pattern, a shadow over it);
// otherwise what differs. The sessions show the terminal's own palette.
std::string ShownRowsDifferences(const VtermSession& full, const VtermSession& small);

}  // namespace zorblin::e2e
