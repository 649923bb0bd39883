#pragma once

#include "platform/console/text_charset.h"

#include <string_view>

namespace zorblin {

struct Session;
class TaggedList;

// "EList info" for one echo: scans the newest ELIST???.TXT for the tag's
// entry (ESC aborts) and shows it in a scrolling viewer, where Space tags the
// echo and W writes the entry to "<name>.NFO"; Enter, ESC or the written
// notice close it. Without an entry a notice waits for a key, which stays in
// the keyboard buffer. Without an EList file a notice names what was looked
// for and waits for a key, which it takes. Returns with all its windows
// closed.
// The entry's text is shown in `charset`, the network's (code page 437 and
// auto show its bytes as glyphs); W still writes its bytes as they stand.
void ShowEListEntry(Session& session, TaggedList& tagged, std::string_view tag,
                    platform::TextCharset charset = platform::TextCharset::Cp437);

}  // namespace zorblin
