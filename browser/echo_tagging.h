#pragma once

#include <string_view>

namespace zorblin {

struct BrowserContext;

// Space in the echo list: the echo at `index` goes into the tagged list to
// be linked, whole, however long a hub's tag is. An echo the sysop's own
// tosser carries already, or one tagged before (for linking or unlinking),
// only beeps; so does a blank entry. A tag longer than a slot is refused
// with a notice rather than cut.
void TagForLinking(BrowserContext& context, int index);

// "-" in the echo list: the echo at `index` goes into the tagged list as
// "-TAG", which the request sends as it stands to unlink it.
void TagForUnlinking(BrowserContext& context, int index);

// "-" in the tagged echos window: the echo of `slot` is to be unlinked
// rather than linked, and the slot becomes "-TAG". Refused as in the list: a
// slot already for unlinking, or an echo another slot names too, beeps as a
// duplicate; a tag with no room for its "-" says so; a deleted slot or a
// robot command only beeps. True when the slot changed.
bool MarkSlotForUnlinking(BrowserContext& context, int slot);

// Whether a tagged-list slot names the echo `tag`: letter case, the "-" of
// an unlink line and trailing blanks make no difference.
bool SlotNamesEcho(std::string_view slot, std::string_view tag);

}  // namespace zorblin
