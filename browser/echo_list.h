#pragma once

#include <string>

namespace zorblin {

struct BrowserContext;

// The browser's main screen: the scrolling list of echo tags at the left,
// with speed search, tagging and the keys to every other screen. Returns
// when the last key handled is ESC (27), with its window closed.
void RunEchoList(BrowserContext& context);

// The first entry from index 1 on whose tag starts with `text` exactly; -1
// when none does. Entry 0 is never a match.
int FindSpeedSearchMatch(const BrowserContext& context, const std::string& text);

}  // namespace zorblin
