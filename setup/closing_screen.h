#pragma once

#include <string_view>

namespace zorblin {

struct Session;

inline constexpr std::string_view kNotSavedWords = " not configured: your changes were not saved.";

// The setup program's last words on a cleared screen, left in the terminal's
// scroll-back: "Zorblin 1.0 Configured!", and a reminder to run the compiler
// when the summary database is the index; when edits were left unsaved,
// "Zorblin 1.0 not configured: your changes were not saved." alone.
void ShowSetupClosingScreen(Session& session, bool configured = true);

}  // namespace zorblin
