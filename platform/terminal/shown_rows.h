#pragma once

#include <vector>

#include "platform/terminal/frame_writer.h"

namespace zorblin::platform {

class TextConsole;

// The fewest terminal rows the 80 x 25 screen can be shown on: up to two rows
// of the PC screen are left out (most terminals open at 80 x 24, and tmux
// takes a row of that for its status line).
inline constexpr int kFewestTerminalRows = 23;
inline constexpr int kFewestTerminalColumns = 80;

// True when a row of the screen shows nothing a user can see: only blanks on
// a black background, and not the cursor's row while it is visible. (A
// window's shadow on blank cells changes nothing that shows.)
bool RowShowsNothing(const TextConsole& console, int row);

// True when a row shows only the screen's background: blanks on black, the
// shade pattern, or a window's shadow over them, and not the cursor.
bool RowShowsOnlyBackground(const TextConsole& console, int row);

// The screen rows shown on a terminal of `terminalRows` rows, top to bottom
// (all 25 where they fit). Rows that show only the background are left out
// first, those nearest an edge of the screen before those further in (the
// bottom before the top, blank before shade); only where there are too few
// of them the rows that show least, and never the cursor's row.
std::vector<int> ShownRows(const TextConsole& console, int terminalRows);

// The cells of the first `count` of `rows` as the top `count` rows of
// `frame`, the frame a terminal of so many rows is sent.
void CopyShownRows(const TextConsole& console, const std::vector<int>& rows, int count, FrameWriter::Frame& frame);

}  // namespace zorblin::platform
