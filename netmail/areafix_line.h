#pragma once

#include <string>
#include <string_view>

namespace zorblin {

// The line of an AreaFix request for one tagged-list slot. A slot that
// starts with "%" (a robot command: %QUERY, %LIST, %RESCAN ECHO, ...) or "-"
// (unlink an echo) is written as it stands; any other slot is an echo to
// link and gets "+" in front.
std::string AreaFixLine(std::string_view slot);

}  // namespace zorblin
