/*
 * Builds one AreaFix line per slot, prefixing "+" unless the slot starts with "%" or "-".
 */
#include "netmail/areafix_line.h"

namespace zorblin {

std::string AreaFixLine(std::string_view slot) {
  if (slot.starts_with('%') || slot.starts_with('-')) return std::string(slot);
  return "+" + std::string(slot);
}

}  // namespace zorblin
