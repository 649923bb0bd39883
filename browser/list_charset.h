#pragma once

#include <string>
#include <string_view>

namespace zorblin {

struct BrowserContext;

// The echo list's description of an entry in its carried form (see
// carried_text.h), read in the list's charset. The charset is settled at the
// first description asked for: the network's `charset`, and for "auto" one
// look through the whole list (UTF-8 when all of it is, else the default of
// the list's format), so the start of the browser reads no more than it did.
std::string ListDescription(BrowserContext& context, std::string_view bytes);

}  // namespace zorblin
