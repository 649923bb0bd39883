#pragma once

#include <optional>

#include "browser/search_field.h"

namespace zorblin {

struct BrowserContext;
struct Session;

// ALT-S: asks for a text (the last search offered again) and the field
// (tags or descriptions of a list; with the summary database moderators
// too), then walks the list shown from its first entry and shows each match
// in its information window. The match whose EList entry the user asks
// for ends the search and is returned, also when no entry could be shown;
// where no EList is found the window asks instead whether to go to the
// echo. Nothing is returned when the search was cancelled or every match
// declined (after "NO MATCHES FOUND!").
std::optional<int> RunSearch(BrowserContext& context);

// The "Search for..." menu: E, M, D and C choose at once, ESC cancels. A
// list without moderators (every list but the database) leaves M out.
SearchField ChooseSearchField(Session& session, bool withModerators = true);

}  // namespace zorblin
