#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "nodelist/nodelist_read.h"

namespace zorblin {

// A node's entry as "key: value" lines, blanks for underscores:
// address (with "@domain"), status, system, location, sysop, phone, flags,
// binkp, nodelist.
std::vector<std::string> NodeLines(const FoundNode& node, std::string_view domain);

}  // namespace zorblin
