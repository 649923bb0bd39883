#include "areafix/inline_area_lists.h"

#include <array>
#include <cctype>
#include <optional>
#include <string_view>

#include "areafix/answer_text.h"
#include "common/text/text_helpers.h"
#include "platform/text/lower_text.h"

namespace zorblin {

namespace {

struct Head {
  AreaListKind kind = AreaListKind::NotAList;
  bool quoted = false;  // binkterm-php: the rows end at a blank line
};

bool StartsWithNumber(std::string_view text) {
  return !text.empty() && std::isdigit(static_cast<unsigned char>(text.front()));
}

// TickFix's heads: "%u file areas are available from %s to %s:", "... are
// connected from ...", "%u available file areas on %s are not connected to
// %s:"; binkterm-php's quoted commands.
std::optional<Head> HeadOf(std::string_view line) {
  const std::string lower = platform::LowerText(WithoutOuterWhiteSpace(line));
  if (StartsWithNumber(lower) && lower.ends_with(':')) {
    if (Contains(lower, " file areas are available from ")) return Head{AreaListKind::Available, false};
    if (Contains(lower, " file areas are connected from ")) return Head{AreaListKind::Linked, false};
    if (Contains(lower, " available file areas on ") && Contains(lower, " are not connected to ")) {
      return Head{AreaListKind::Unlinked, false};
    }
  }
  if (lower.starts_with("> %")) {
    const std::string command =
        lower.substr(3, lower.find(' ', 3) == std::string::npos ? lower.npos : lower.find(' ', 3) - 3);
    if (command == "list" || command == "avail") return Head{AreaListKind::Available, true};
    if (command == "query" || command == "linked") return Head{AreaListKind::Linked, true};
    if (command == "unlinked") return Head{AreaListKind::Unlinked, true};
  }
  return std::nullopt;
}

// What TickFix writes for the next line of the request, right after a
// list: "1:2/3 is now connected to area: TAG", "Unrecognized area tag:
// ...", "!Unrecognized area-tag or command ...", its help text.
constexpr std::array<std::string_view, 6> kNextAnswerWords{" is now ",     " is already ", " is not connected",
                                                           "unrecognized", "tickfix ",     "no body text"};

bool EndsTickFixList(std::string_view trimmed) {
  const std::string lower = platform::LowerText(trimmed);
  if (lower.starts_with('!') || lower.starts_with('%') || lower.starts_with('+') || lower.starts_with('-') ||
      lower.starts_with('[') || lower.starts_with('>')) {
    return true;
  }
  for (const std::string_view words : kNextAnswerWords) {
    if (Contains(lower, words)) return true;
  }
  // An address first ("1:2/3 ..."): an answer about the node, no area.
  const std::string_view first = std::string_view(lower).substr(0, lower.find(' '));
  return StartsWithNumber(first) && Contains(first, ":") && Contains(first, "/");
}

// "TAG    Description", or the tag alone; none for a line that holds no
// area (binkterm-php's "No areas available.", "You are not subscribed to
// any areas.").
std::optional<OfferedEcho> AreaRow(std::string_view trimmed) {
  const std::string lower = platform::LowerText(trimmed);
  if (lower.starts_with("no areas ") || lower.starts_with("you are not subscribed")) return std::nullopt;
  std::size_t end = 0;
  while (end < trimmed.size() && IsAnswerTagChar(trimmed[end])) ++end;
  const std::string_view tag = trimmed.substr(0, end);
  if (!IsTagLike(tag) || (end < trimmed.size() && trimmed[end] != ' ' && trimmed[end] != '\t')) return std::nullopt;
  return OfferedEcho{std::string(tag), std::string(WithoutOuterWhiteSpace(trimmed.substr(end)))};
}

}  // namespace

std::vector<InlineList> FindInlineLists(const std::vector<std::string>& body) {
  std::vector<InlineList> lists;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const auto head = HeadOf(body[i]);
    if (!head) continue;
    InlineList list{head->kind, i, i + 1, {}};
    std::size_t at = i + 1;
    while (at < body.size() && WithoutOuterWhiteSpace(body[at]).empty()) ++at;  // the blank line after the head
    for (; at < body.size(); ++at) {
      const std::string_view trimmed = WithoutOuterWhiteSpace(body[at]);
      if (trimmed.empty()) break;
      if (HeadOf(trimmed) || (!head->quoted && EndsTickFixList(trimmed))) break;
      if (auto area = AreaRow(trimmed)) list.areas.push_back(std::move(*area));
      list.end = at + 1;
    }
    i = list.end - 1;
    lists.push_back(std::move(list));
  }
  return lists;
}

}  // namespace zorblin
