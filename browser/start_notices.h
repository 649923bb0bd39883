#pragma once

#include <string>
#include <vector>

namespace zorblin {

struct BrowserContext;

// What the start-up has to tell the sysop: a notice is kept until the list
// first shows (a line written before the full screen is hidden behind it).
void KeepStartNotice(BrowserContext& context, std::vector<std::string> lines);

// Shows the kept notices once, in one window over the list that closes by
// itself or at the first key (which then acts as usual), and forgets them.
void ShowStartNotices(BrowserContext& context);

// The lines said when there is no ZORBLIN.CFG in `directory`.
std::vector<std::string> MissingConfigNotice(const std::string& directory);

}  // namespace zorblin
