#include "areafix/area_list_answer.h"

#include <array>
#include <cctype>
#include <set>

#include "areafix/answer_body.h"
#include "areafix/answer_text.h"
#include "areafix/area_list_layouts.h"
#include "common/text/text_helpers.h"
#include "platform/text/lower_text.h"

namespace zorblin {

namespace {

bool IsMarkChar(char c) { return std::string_view("*%+-RWSMPC").find(c) != std::string_view::npos; }

template <std::size_t N>
bool ContainsAny(std::string_view text, const std::array<std::string_view, N>& parts) {
  for (const std::string_view part : parts) {
    if (Contains(text, part)) return true;
  }
  return false;
}

// Subjects of answers that are no lists: status reports, errors, help and
// information texts (a help text may well speak of "available areas").
constexpr std::array<std::string_view, 13> kNoListSubjects{
    "status report", "confirmation report", "node change request", "area management request",
    "areafix response", "result of your", "your areamgr request", "error report", "security violation", "help",
    "information", "configuration info", "password change"};

constexpr std::array<std::string_view, 3> kUnlinkedHeads{"unlinked", "not linked to the following",
                                                          "not active for the following"};
constexpr std::array<std::string_view, 10> kLinkedHeads{
    "connected areas", "active areas", "passive areas", "linked request", "query report", "areamgr query",
    "linked to the following", "is now linked to", "list of all connected", "active for the following"};
constexpr std::array<std::string_view, 12> kAvailableHeads{
    "available areas", "areas available",       "area(s) available", "available area list",
    "list of all",     "list request",          "list report",       "areamgr list",
    "list of areas",   "list of message areas", "avail request",     "available fileareas"};

// Robots that answer every line of a request in one message, lists among
// the status lines (inline_area_lists.h): binkterm-php ("AreaFix reply",
// "FileFix reply") and TickFix ("Area Manager Response"). Compared whole:
// htick's "Filefix reply: list request" is a list.
constexpr std::array<std::string_view, 3> kOneAnswerSubjects{"areafix reply", "filefix reply", "area manager response"};

// The first line of a list a report may carry: husky adds the linked areas
// to its report when its sysop wants it so.
constexpr std::array<std::string_view, 4> kListHeadStarts{"active areas for ", "passive areas for ",
                                                          "active fileareas for ", "passive fileareas for "};

constexpr std::array<std::string_view, 30> kFrameStarts{
    "group ", "group:", "tagname", "area ", "area(s)", "areas ", "con ", "---", "===", "***", "(continued",
    "(to be continued", "totally", "this is", "you are", "following", "available", "active areas",
    "unlinked areas", "dear ", "here is", "the following", "legend", "none.", "* origin", "--- ", "result of",
    "continued", "message area", "total"};

// Heads, rulers, legends, totals and the text around a list.
bool IsFrameLine(std::string_view trimmed) {
  const std::string lower = platform::LowerText(trimmed);
  for (const std::string_view start : kFrameStarts) {
    if (lower.starts_with(start)) return true;
  }
  bool ruler = true;
  for (const char c : trimmed) ruler = ruler && (c == '-' || c == '=' || c == '_' || c == ' ' || c == '*');
  if (ruler) return true;
  if (lower.ends_with(':')) return true;
  if (Contains(lower, " = ") || Contains(lower, " means ") || Contains(lower, " indicates ")) return true;
  if (Contains(lower, "area(s)") || Contains(lower, "* origin:")) return true;
  if (std::isdigit(static_cast<unsigned char>(lower.front()))) {
    // "2 linked areas.", "120 Total Available areas."
    const auto blank = lower.find(' ');
    bool number = blank != std::string::npos;
    for (std::size_t i = 0; number && i < blank; ++i) number = std::isdigit(static_cast<unsigned char>(lower[i]));
    if (number && Contains(lower, "area")) return true;
  }
  return false;
}

// The description after the tag: leaders of dots, ":" and "--" dropped, and
// a traffic column ("?" or KB per week) after two blanks.
std::string DescriptionAfter(std::string_view rest) {
  std::size_t at = 0;
  while (at < rest.size() && (rest[at] == ' ' || rest[at] == '.' || rest[at] == ':' || rest[at] == '\t')) ++at;
  if (rest.substr(at).starts_with("-- ")) at += 3;
  std::string description(WithoutOuterWhiteSpace(rest.substr(at)));
  bool onlyTraffic = true;
  for (const char c : description) onlyTraffic = onlyTraffic && (c == '?' || std::isdigit(static_cast<unsigned char>(c)));
  if (onlyTraffic) return {};
  const auto gap = description.rfind("  ");
  if (gap != std::string::npos) {
    const std::string_view last = WithoutOuterWhiteSpace(std::string_view(description).substr(gap));
    bool traffic = !last.empty();
    for (const char c : last) traffic = traffic && (c == '?' || std::isdigit(static_cast<unsigned char>(c)));
    if (traffic) description = std::string(WithoutOuterWhiteSpace(std::string_view(description).substr(0, gap)));
  }
  if (description.size() >= 2 && description.front() == '"' && description.back() == '"') {
    description = std::string(WithoutOuterWhiteSpace(std::string_view(description).substr(1, description.size() - 2)));
  }
  return description;
}

// Lists of robots whose layout is not known: read by their shape.
std::vector<OfferedEcho> ReadTolerantList(const std::vector<std::string>& lines) {
  std::vector<OfferedEcho> echos;
  bool descriptionPending = false;
  for (const std::string& line : lines) {
    const std::string_view trimmed = WithoutOuterWhiteSpace(line);
    if (trimmed.empty()) {
      descriptionPending = false;
      continue;
    }
    // An indented line: the description of a tag alone on the line before.
    const std::size_t indent = line.find_first_not_of(' ');
    if (indent >= 8) {
      if (descriptionPending) echos.back().description = DescriptionAfter(trimmed);
      descriptionPending = false;
      continue;
    }
    descriptionPending = false;
    if (IsFrameLine(trimmed)) continue;
    // A request line or a robot command (quoted back) is no area.
    if (trimmed.front() == '%' || trimmed.front() == '+' ||
        (trimmed.front() == '-' && trimmed.size() > 1 && trimmed[1] != ' ')) {
      continue;
    }

    std::string_view rest = line;
    std::size_t column = 0;
    // Marks glued to the tag ("*ECHO"), then mark columns standing apart,
    // all within the first columns.
    while (!rest.empty() && (rest.front() == '*' || rest.front() == ' ') && column < 5) {
      rest.remove_prefix(1);
      ++column;
    }
    for (int columns = 0; columns < 4; ++columns) {
      const std::size_t end = rest.find(' ');
      if (end == std::string_view::npos || end == 0 || end > 4) break;
      bool marks = true;
      for (const char c : rest.substr(0, end)) marks = marks && IsMarkChar(c);
      if (!marks) break;
      rest = WithoutLeadingBlanks(rest.substr(end));
    }
    std::size_t tagEnd = 0;
    while (tagEnd < rest.size() && IsAnswerTagChar(rest[tagEnd])) ++tagEnd;
    // A dot leader is no part of the tag.
    while (tagEnd > 0 && rest[tagEnd - 1] == '.') --tagEnd;
    if (tagEnd < 2 || tagEnd > 70) continue;
    const char after = tagEnd < rest.size() ? rest[tagEnd] : ' ';
    if (after != ' ' && after != '.' && after != ':' && after != '\t') continue;
    const std::string_view tag = rest.substr(0, tagEnd);
    if (!IsTagLike(tag)) continue;
    bool letter = false;
    for (const char c : tag) letter = letter || std::isalpha(static_cast<unsigned char>(c));
    if (!letter) continue;
    echos.push_back({std::string(tag), DescriptionAfter(rest.substr(tagEnd))});
    descriptionPending = echos.back().description.empty();
  }
  return echos;
}

}  // namespace

AreaListKind ClassifyAreaList(std::string_view subject, const std::vector<std::string>& lines) {
  if (ContainsAny(platform::LowerText(subject), kNoListSubjects)) return AreaListKind::NotAList;
  const std::string wholeSubject = platform::LowerText(WithoutOuterBlanks(subject));
  for (const std::string_view one : kOneAnswerSubjects) {
    if (wholeSubject == one) return AreaListKind::NotAList;
  }
  std::string head = platform::LowerText(subject);
  int taken = 0;
  for (const std::string& line : lines) {
    if (WithoutOuterWhiteSpace(line).empty()) continue;
    head += "\n" + platform::LowerText(line);
    if (++taken == 4) break;
  }
  if (ContainsAny(head, kUnlinkedHeads)) return AreaListKind::Unlinked;
  if (ContainsAny(head, kLinkedHeads)) return AreaListKind::Linked;
  if (ContainsAny(head, kAvailableHeads)) return AreaListKind::Available;
  return AreaListKind::NotAList;
}

AreaListKind ListAskedFor(std::string_view sentLine) {
  const std::string_view line = WithoutOuterWhiteSpace(sentLine);
  if (!line.starts_with('%')) return AreaListKind::NotAList;
  const std::string command = UpperText(line.substr(1, line.find(' ') == std::string_view::npos ? line.npos : line.find(' ') - 1));
  if (command == "LIST" || command == "AVAIL") return AreaListKind::Available;
  if (command == "QUERY" || command == "LINKED") return AreaListKind::Linked;
  if (command == "UNLINKED") return AreaListKind::Unlinked;
  return AreaListKind::NotAList;
}

std::optional<std::size_t> ListHeadAt(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string lower = platform::LowerText(WithoutOuterWhiteSpace(lines[i]));
    for (const std::string_view start : kListHeadStarts) {
      if (lower.starts_with(start)) return i;
    }
  }
  return std::nullopt;
}

std::vector<OfferedEcho> ReadAreaList(const std::vector<std::string>& lines, std::string_view subject) {
  const std::vector<std::string> body = AnswerBody(lines);
  const ListLayout layout = DetectListLayout(subject, body);
  const std::vector<OfferedEcho> listed =
      layout == ListLayout::Tolerant ? ReadTolerantList(body) : ReadLayoutList(layout, body);
  std::vector<OfferedEcho> echos;
  std::set<std::string> seen;
  for (const OfferedEcho& echo : listed) {
    if (echos.size() >= kMostOffered) break;
    if (seen.insert(UpperText(echo.tag)).second) echos.push_back(echo);
  }
  return echos;
}

}  // namespace zorblin
