#include "areafix/areafix_line.h"

#include "common/tags/tagged_list.h"
#include "common/text/text_helpers.h"

namespace zorblin {

std::string AreaFixLine(std::string_view slot) {
  // Robots compare the whole word: "+FIDOTEST " names no echo at MBSE. The
  // blank a FIDONET.NA tag or a typed tag carries in its slot stays there,
  // where it finds the echo in the index again.
  const std::string_view line = WithoutTrailingBlanks(slot);
  if (line.starts_with('%') || line.starts_with('-')) return std::string(line);
  return "+" + std::string(line);
}

std::vector<std::string> AreaFixLines(const TaggedList& tagged) {
  std::vector<std::string> lines;
  for (int slot = 1; slot <= tagged.Count(); ++slot) lines.push_back(AreaFixLine(tagged.Slot(slot)));
  return lines;
}

NetmailBody AreaFixBody(const TaggedList& tagged) { return NetmailBody::Lines(AreaFixLines(tagged), true); }

}  // namespace zorblin
