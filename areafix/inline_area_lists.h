#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "areafix/area_list_answer.h"

namespace zorblin {

// A list a robot writes inside its one answer, among its status lines:
//   - TickFix (Synchronet) answers every line of a request in one message:
//     "12 file areas are available from 1:2/3 to 1:2/4:" (%LIST), "... are
//     connected from ..." (%QUERY), "3 available file areas on 1:2/3 are
//     not connected to 1:2/4:" (%UNLINKED), then after a blank line one area
//     a line, the tag padded to 25 columns before its description, and the
//     answer to the next line of the request straight after the last area;
//   - binkterm-php's FileFix and AreaFix quote each request line ("> %LIST",
//     "> %QUERY"), then after a blank line the areas, the tag padded to 20
//     columns, up to the next blank line.
// `first` and `end` are the lines the list takes, head included, so that a
// report is read without them.
struct InlineList {
  AreaListKind kind = AreaListKind::NotAList;
  std::size_t first = 0;
  std::size_t end = 0;
  std::vector<OfferedEcho> areas;
};
std::vector<InlineList> FindInlineLists(const std::vector<std::string>& body);

}  // namespace zorblin
