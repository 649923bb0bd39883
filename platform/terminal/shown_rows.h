#pragma once

namespace zorblin::platform {

class TextConsole;

// The fewest terminal rows the 80 x 25 screen can be shown on: one row of the
// PC screen is left out on a 24-row terminal (most terminals open at 80 x 24).
inline constexpr int kFewestTerminalRows = 24;
inline constexpr int kFewestTerminalColumns = 80;

// True when a row of the screen shows nothing a user can see: only blanks on
// a black background, and not the cursor's row while it is visible. (A
// window's shadow on blank cells changes nothing that shows.)
bool RowShowsNothing(const TextConsole& console, int row);

// The screen row shown on the terminal's first row, given the terminal's
// rows: 1 when all 25 fit or row 25 shows nothing; 2 when only row 1 shows
// nothing; otherwise the row of the two that shows less (the cursor's row
// kept) is left out.
int FirstShownRow(const TextConsole& console, int terminalRows);

}  // namespace zorblin::platform
