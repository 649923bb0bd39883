#pragma once

namespace zorblin {

struct Session;

// The setup program's last words on a cleared screen, left in the terminal's
// scroll-back: "Zorblin 1.0 Configured!", and a reminder to run the compiler
// when the summary database is the index.
void ShowSetupClosingScreen(Session& session);

}  // namespace zorblin
