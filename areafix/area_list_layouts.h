#pragma once

#include <string_view>
#include <vector>

#include "areafix/request_journal.h"

namespace zorblin {

// The robot families whose area lists are read by their own layout; a list
// in any other layout is read by the tolerant reader.
enum class ListLayout { Tolerant, CrashMail, Husky, SBBSecho, FMail, MBSE };

// Told by the list's own head lines; SBBSecho's lists have none, so by
// their subject.
ListLayout DetectListLayout(std::string_view subject, const std::vector<std::string>& lines);

// The areas of a list in one family's layout, in the order listed. Only a
// line in the layout's shape of an area counts: heads, group tables,
// legends, totals and the text around a list never do. Descriptions come
// without the robot's quotes; one a robot carried over to the next line is
// joined. Not for the tolerant layout (none).
std::vector<OfferedEcho> ReadLayoutList(ListLayout layout, const std::vector<std::string>& lines);

}  // namespace zorblin
