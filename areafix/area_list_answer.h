#pragma once

#include <string_view>
#include <vector>

#include "areafix/request_journal.h"

namespace zorblin {

// Which list a robot's answer holds: the areas it offers (%LIST, %AVAIL),
// those linked to us (%QUERY), those not linked (%UNLINKED), or none.
enum class AreaListKind { NotAList, Available, Linked, Unlinked };

// Told by the subject and the head of the text (the first lines: a list's
// foot may say "connected" of any list).
AreaListKind ClassifyAreaList(std::string_view subject, const std::vector<std::string>& lines);

// The areas of a list in any of the robots' layouts: after at most four
// mark columns ("*", "%", "+", "-", R, W, S, M, P, C) a tag, then its
// description after blanks, a dot leader, ":" or "--"; a tag alone on its
// line takes the indented line after it as its description. Frame lines
// (heads, rulers, legends, totals, "Continued") are skipped. A tag listed
// twice counts once; at most kMostOffered areas are read.
inline constexpr std::size_t kMostOffered = 20000;
std::vector<OfferedEcho> ReadAreaList(const std::vector<std::string>& lines);

}  // namespace zorblin
