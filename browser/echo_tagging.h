#pragma once

#include <string_view>

namespace zorblin {

struct BrowserContext;

// Space in the echo list: the echo at `index` goes into the tagged list to
// be linked. An echo the sysop's own tosser carries already, or one tagged
// before (for linking or unlinking), only beeps.
void TagForLinking(BrowserContext& context, int index);

// "-" in the echo list: the echo at `index` goes into the tagged list as
// "-TAG", which the request sends as it stands to unlink it.
void TagForUnlinking(BrowserContext& context, int index);

// Whether a tagged-list slot names the echo `tag`: letter case, the "-" of
// an unlink line and trailing blanks make no difference.
bool SlotNamesEcho(std::string_view slot, std::string_view tag);

}  // namespace zorblin
