#pragma once

namespace zorblin {

struct BrowserContext;
struct Session;

// The background behind the echo list: shade blocks, and the blue bars with
// the title, the pointer to the list and the key hints.
void DrawBrowserScreen(Session& session);

// The last screen of every ordinary end: ZORBLIN.TMF removed, every window
// closed, the program name alone on a black screen (left in the terminal's
// scroll-back).
void ShowClosingBanner(Session& session);

}  // namespace zorblin
