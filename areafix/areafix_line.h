#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "netmail/create_netmail.h"

namespace zorblin {

class TaggedList;

// The line of an AreaFix request for one tagged-list slot. A slot that
// starts with "%" (a robot command: %QUERY, %LIST, %RESCAN ECHO, ...) or "-"
// (unlink an echo) is written as it stands; any other slot is an echo to
// link and gets "+" in front. Blanks at the end of a slot are not sent.
std::string AreaFixLine(std::string_view slot);

// The request's lines, one per slot in slot order.
std::vector<std::string> AreaFixLines(const TaggedList& tagged);

// The body of the request netmail: its lines, then the tear line "---".
NetmailBody AreaFixBody(const TaggedList& tagged);

}  // namespace zorblin
