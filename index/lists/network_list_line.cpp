#include "index/lists/network_list_line.h"

#include <algorithm>

#include "common/config/networks.h"
#include "common/text/text_helpers.h"

namespace zorblin {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

bool StartsWithAnyCase(std::string_view text, std::string_view prefix) {
  return !prefix.empty() && text.size() >= prefix.size() && UpperText(text.substr(0, prefix.size())) == UpperText(prefix);
}

bool IsTagCharacter(char c) { return c > ' ' && c < 127; }

bool IsLetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// "- BBS Adverts" and "-BBS" differ: only a dash standing alone is a
// separator, so a title such as "-=Art=-" keeps its own dash.
std::string_view WithoutSeparator(std::string_view text) {
  if (text.size() >= 1 && text.front() == '-' && (text.size() == 1 || IsSpace(text[1]))) {
    return WithoutLeadingWhiteSpace(text.substr(1));
  }
  return text;
}

}  // namespace

std::string WithoutNetworkPrefix(std::string_view title, const Network& network) {
  for (const std::string& name : {network.name, network.domain}) {
    if (!StartsWithAnyCase(title, name)) continue;
    std::string_view rest = title.substr(name.size());
    if (rest.starts_with(':')) return std::string(WithoutLeadingWhiteSpace(rest.substr(1)));
    const std::string_view spaced = WithoutLeadingWhiteSpace(rest);
    if (spaced.size() < rest.size() && spaced.starts_with('-')) return std::string(WithoutSeparator(spaced));
  }
  return std::string(title);
}

std::optional<NetworkListEntry> ReadNetworkListLine(std::string_view line, const Network& network) {
  // A line that starts with white space holds no entry.
  line = line.empty() || IsSpace(line.front()) ? std::string_view() : WithoutTrailing(line, " \t\r");
  if (line.empty() || line.front() == ';' || line.front() == '#') return std::nullopt;
  const auto end = std::find_if_not(line.begin(), line.end(), IsTagCharacter);
  const std::string_view tag(line.begin(), end);
  if (std::none_of(tag.begin(), tag.end(), IsLetterOrDigit)) return std::nullopt;
  // Netmail is no echo a hub could link.
  if (UpperText(tag) == "NETMAIL") return std::nullopt;
  const std::string_view description = WithoutSeparator(WithoutLeadingWhiteSpace(line.substr(tag.size())));
  return NetworkListEntry{std::string(tag), WithoutNetworkPrefix(description, network)};
}

}  // namespace zorblin
