#pragma once

// Comparing a terminal too small for all 25 rows with one that shows them.

#include <chrono>
#include <string>

#include "tests/e2e/support/vterm_session.h"

namespace zorblin::e2e {

// Empty when every row of `small` is a row of `full` (a terminal showing all
// 25), cell for cell in text and colours, in the same order, with the cursor
// on the same screen row, and every row of `full` it leaves out shows only
// the background (blanks on black, the shade pattern, a shadow over it);
// otherwise what differs. The sessions show the terminal's own palette.
std::string ShownRowsDifferences(const VtermSession& full, const VtermSession& small);

// The same, once both terminals have had up to `timeout` to show the rest
// of what their programs wrote: a frame can reach a terminal in several
// writes, late on a busy machine.
std::string ShownRowsDifferencesOnceSettled(VtermSession& full, VtermSession& small,
                                            std::chrono::milliseconds timeout = std::chrono::seconds(5));

// Every cell's text and colours, to see that a key has changed the screen.
std::string ScreenState(const VtermSession& s);

}  // namespace zorblin::e2e
