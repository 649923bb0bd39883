#pragma once

namespace zorblin {

// Where ALT-S looks; the numbers are the items of the database's "Search
// for..." menu.
enum class SearchField { EchoTag = 1, Moderator = 2, Description = 3, Cancel = 4 };

}  // namespace zorblin
