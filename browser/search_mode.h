#pragma once

#include <optional>

namespace zorblin {

struct BrowserContext;
struct Session;

// Where the search looks; the numbers are the items of "Search for...".
enum class SearchField { EchoTag = 1, Moderator = 2, Description = 3, Cancel = 4 };

// ALT-S: asks for a text (the last search offered again), with the summary
// database also for the field, then walks the index from its first entry
// and shows each match in its information window. The match whose EList
// entry the user asks for ends the search and is returned; nothing is
// returned when the search was cancelled or every match declined (after
// "NO MATCHES FOUND!").
std::optional<int> RunSearch(BrowserContext& context);

// The "Search for..." menu: E, M, D and C choose at once, ESC cancels.
SearchField ChooseSearchField(Session& session);

}  // namespace zorblin
