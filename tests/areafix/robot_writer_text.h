/*
 * Small string helpers that the robot writers build their answers from: case folding, printf-style
 * column padding, splitting a request line into a command or a tag, and lookups in the hub's
 * areas. Every tag comparison goes through Upper, so FindArea, HubSpelling and the sort all ignore
 * case. None of the helpers keep state.
 */
#pragma once

// What the robot writers share: printf's paddings, the request's lines
// taken apart, the hub's areas in the order the robots list them, and a
// sysop's help file.

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/areafix/robot_writers.h"

namespace zorblin::testing {

// Which areas a list answer covers: the SBBSecho writer keeps every area for Full, only linked
// ones for Query and only unlinked ones for Unlinked.
enum class ListKind { Full, Query, Unlinked };

inline std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// printf's "%-*s" and "%-*.*s".
inline std::string Pad(std::string_view text, std::size_t width) {
  std::string padded(text);
  if (padded.size() < width) padded.append(width - padded.size(), ' ');
  return padded;
}
// Cuts first, then pads, so the result is always exactly width characters: PadCut("LINUX.DEBIAN",
// 5) gives "LINUX", and PadCut("USE", 5) gives "USE" with two trailing blanks.
inline std::string PadCut(std::string_view text, std::size_t width) { return Pad(text.substr(0, width), width); }
// A text longer than width comes back whole, with no leading blanks.
inline std::string RightAligned(std::string_view text, std::size_t width) {
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}

inline bool IsCommand(std::string_view line) { return line.starts_with('%'); }
// Drops the first character unconditionally, so call it only after IsCommand. It keeps the word
// before the first blank, upper-cased: "%list all" gives "LIST".
inline std::string CommandOf(std::string_view line) {
  line.remove_prefix(1);
  return Upper(line.substr(0, line.find(' ')));
}
// Strips one leading sign and any trailing blanks, but not leading blanks: "-LINUX  " gives
// "LINUX", and "FIDOTEST" stays as it is.
inline std::string TagOf(std::string_view line) {
  if (line.starts_with('+') || line.starts_with('-')) line.remove_prefix(1);
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  return std::string(line);
}

// Returns the first area whose tag matches regardless of case, so "mixed_case" finds "Mixed_Case";
// returns nullptr when none matches.
inline const HubArea* FindArea(const Hub& hub, std::string_view tag) {
  for (const HubArea& area : hub.areas) {
    if (Upper(area.tag) == Upper(tag)) return &area;
  }
  return nullptr;
}
// The hub's own spelling of a tag it knows.
inline std::string HubSpelling(const Hub& hub, std::string_view tag) {
  const HubArea* area = FindArea(hub, tag);
  return area ? area->tag : std::string(tag);
}

// A final CR yields no empty last line, but two CRs in a row do: "a\r\rb\r" gives "a", "", "b".
inline std::vector<std::string> SplitAtCr(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\r', start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Orders by group number, then by upper-cased tag; the sort is stable, so tags that differ only in
// case keep their input order.
inline std::vector<HubArea> SortedByGroupAndTag(std::vector<HubArea> areas) {
  std::stable_sort(areas.begin(), areas.end(), [](const HubArea& a, const HubArea& b) {
    return a.group != b.group ? a.group < b.group : Upper(a.tag) < Upper(b.tag);
  });
  return areas;
}

// A group beyond the named ones is shown as a letter: with three names, group 3 gives "D".
inline std::string GroupName(const Hub& hub, int group) {
  return static_cast<std::size_t>(group) < hub.groups.size() ? hub.groups[static_cast<std::size_t>(group)]
                                                             : std::string(1, static_cast<char>('A' + group));
}

// A sysop's help file: it speaks of commands and tags as any help does.
inline const std::vector<std::string> kHelpText = {
    "Send a netmail to AreaFix, your password as its subject.",
    "%LIST      the areas you may link",
    "%QUERY     the areas you are linked to",
    "+ECHO      links an echo, -ECHO unlinks it",
    "---",
    "Questions go to the sysop."};

}  // namespace zorblin::testing
