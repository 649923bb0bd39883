#pragma once

#include <string>

namespace zorblin {

struct BrowserContext;

// The browser's main screen: the scrolling list of echo tags at the left,
// with speed search, tagging and the keys to every other screen. Returns
// when the last key handled is ESC (27), with its window closed.
void RunEchoList(BrowserContext& context);

// The speed search's match for `text` (in capitals; tags are compared as
// they stand): the first entry whose tag is the text whole (its trailing
// blanks aside), else the first whose tag starts with it; -1 when none does.
// Entry 0, the first echo of the list, is searched too.
int FindSpeedSearchMatch(const BrowserContext& context, const std::string& text);

}  // namespace zorblin
