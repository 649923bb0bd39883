#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorblin {

struct Network;

// One area of a network's echo list.
struct NetworkListEntry {
  std::string tag;
  std::string description;
  friend bool operator==(const NetworkListEntry&, const NetworkListEntry&) = default;
};

// A line of an othernet's list, in any of the layouts they publish: the tag
// at the start of the line, padded with blanks (or tabs) to any column, then
// the description, with or without a "-" before it ("TQW_ADS  - BBS
// Adverts"). A title that begins with the network's name and a colon or a
// dash ("AmigaNet: Amiga chat") loses that prefix. None for a line that is
// no area: blank, a comment (";", "#"), indented, a rule of dashes or equal
// signs, a tag of no letter or digit, or the NETMAIL area some lists carry.
std::optional<NetworkListEntry> ReadNetworkListLine(std::string_view line, const Network& network);

// `title` without a leading network name (name or domain, any letter case)
// followed by `:` or ` - `; unchanged when it has none.
std::string WithoutNetworkPrefix(std::string_view title, const Network& network);

}  // namespace zorblin
