#include "areafix/areafix_line.h"

#include "common/tags/tagged_list.h"

namespace zorblin {

std::string AreaFixLine(std::string_view slot) {
  if (slot.starts_with('%') || slot.starts_with('-')) return std::string(slot);
  return "+" + std::string(slot);
}

std::vector<std::string> AreaFixLines(const TaggedList& tagged) {
  std::vector<std::string> lines;
  for (int slot = 1; slot <= tagged.Count(); ++slot) lines.push_back(AreaFixLine(tagged.Slot(slot)));
  return lines;
}

NetmailBody AreaFixBody(const TaggedList& tagged) { return NetmailBody::Lines(AreaFixLines(tagged), true); }

}  // namespace zorblin
