#pragma once

namespace zorblin {

struct Session;

// The setup program's background: shade blocks on rows 1 to 24, a blank row
// 25 and the title line on blue; the cursor ends on row 24 in light blue.
void DrawTitleScreen(Session& session);

}  // namespace zorblin
