#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "areafix/request_journal.h"

namespace zorblin {

// Which list a robot's answer holds: the areas it offers (%LIST, %AVAIL),
// those linked to us (%QUERY), those not linked (%UNLINKED), or none.
enum class AreaListKind { NotAList, Available, Linked, Unlinked };

// Told by the subject (a status report, a help text or an error report is
// no list, whatever it says) and the head of the text (the first lines: a
// list's foot may say "connected" of any list).
AreaListKind ClassifyAreaList(std::string_view subject, const std::vector<std::string>& lines);

// The list a request line asks for: %LIST and %AVAIL the areas offered,
// %QUERY and %LINKED those linked, %UNLINKED those not linked; NotAList for
// any other line.
AreaListKind ListAskedFor(std::string_view sentLine);

// Where a list begins inside an answer that is no list (husky may add the
// linked areas to its report, under "Active areas for ..."): the line of
// its head; none when no list follows.
std::optional<std::size_t> ListHeadAt(const std::vector<std::string>& lines);

// The areas of a list, read by the layout of the robot family that wrote
// it when its head (or for SBBSecho its subject) tells which; any other
// list by a tolerant reader: after at most four mark columns ("*", "%",
// "+", "-", R, W, S, M, P, C) a tag, then its description after blanks, a
// dot leader, ":" or "--"; a tag alone on its line takes the indented line
// after it as its description, and frame lines (heads, rulers, legends,
// totals, "Continued") are skipped. The request a robot quotes, tear lines
// and split markers are never areas. A tag listed twice counts once; at
// most kMostOffered areas are read.
inline constexpr std::size_t kMostOffered = 20000;
std::vector<OfferedEcho> ReadAreaList(const std::vector<std::string>& lines, std::string_view subject = {});

}  // namespace zorblin
