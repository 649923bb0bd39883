#include "areafix/area_list_layouts.h"

#include <cctype>
#include <optional>

#include "areafix/answer_text.h"
#include "common/text/text_helpers.h"
#include "platform/text/lower_text.h"

namespace zorblin {

namespace {

std::size_t TagEnd(std::string_view line, std::size_t from) {
  while (from < line.size() && IsAnswerTagChar(line[from])) ++from;
  return from;
}


std::size_t Indent(std::string_view line) {
  const auto first = line.find_first_not_of(' ');
  return first == std::string_view::npos ? line.size() : first;
}

std::string Unquoted(std::string_view text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = WithoutOuterWhiteSpace(text.substr(1, text.size() - 2));
  return std::string(text);
}

// CrashMail's traffic column: "?" or kilobytes a week.
bool IsTraffic(std::string_view word) {
  if (word.empty()) return false;
  for (const char c : word) {
    if (c != '?' && !std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// CrashMail: "%c%-28.28s  %-33.33s  %8.8s" (mark, tag, description,
// traffic); a tag over 28 characters stands alone, its description on the
// next, indented line.
std::vector<OfferedEcho> ReadCrashMail(const std::vector<std::string>& lines) {
  std::vector<OfferedEcho> echos;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (line.size() < 2 || !IsOneOf(line[0], " *%") || !IsAnswerTagChar(line[1])) continue;
    const std::size_t end = TagEnd(line, 1);
    const std::string_view tag = line.substr(1, end - 1);
    if (!IsTagLike(tag)) continue;
    std::string_view rest = WithoutOuterWhiteSpace(line.substr(end));
    if (rest.empty()) {
      if (i + 1 >= lines.size() || Indent(lines[i + 1]) < 8 || WithoutOuterWhiteSpace(lines[i + 1]).empty()) continue;
      rest = WithoutOuterWhiteSpace(lines[++i]);
      const auto gap = rest.rfind("  ");
      if (gap != std::string_view::npos && IsTraffic(WithoutOuterWhiteSpace(rest.substr(gap)))) rest = WithoutOuterWhiteSpace(rest.substr(0, gap));
      if (IsTraffic(rest)) rest = {};
      echos.push_back({std::string(tag), std::string(rest)});
      continue;
    }
    if (!line.substr(end).starts_with("  ")) continue;
    // The traffic column always ends the line; a head ("KB/week") has none.
    const auto gap = rest.rfind("  ");
    const std::string_view traffic = gap == std::string_view::npos ? rest : WithoutOuterWhiteSpace(rest.substr(gap));
    if (!IsTraffic(traffic)) continue;
    const std::string_view description = gap == std::string_view::npos ? std::string_view{} : WithoutOuterWhiteSpace(rest.substr(0, gap));
    echos.push_back({std::string(tag), std::string(description)});
  }
  return echos;
}

// husky: four flag columns ("*" linked, "S" rescan, "R"/"W", "M"), a blank,
// the tag, a blank, a dot leader, a blank and the description in quotes;
// %AVAIL's lists have one blank instead of the flags. A description too
// long for the line goes on, right-aligned, on the next one.
std::vector<OfferedEcho> ReadHusky(const std::vector<std::string>& lines) {
  std::vector<OfferedEcho> echos;
  std::optional<std::size_t> open;  // the area whose description goes on
  for (const std::string& line : lines) {
    if (open) {
      // Right-aligned to column 78, or from the first column when longer.
      const std::string_view text = WithoutOuterWhiteSpace(line);
      std::string& description = echos[*open].description;
      const bool goesOn = !text.empty() && (description.empty() ? text.front() == '"' : true);
      if (goesOn) {
        description += description.empty() ? std::string(text) : " " + std::string(text);
        if (description.size() < 2 || description.back() != '"') continue;
        open.reset();
        continue;
      }
      open.reset();
    }
    std::size_t start = 0;
    if (line.size() > 5 && IsOneOf(line[0], " *") && IsOneOf(line[1], " S") && IsOneOf(line[2], " RW") &&
        IsOneOf(line[3], " M") && line[4] == ' ' && IsAnswerTagChar(line[5])) {
      start = 5;
    } else if (line.size() > 1 && line[0] == ' ' && IsAnswerTagChar(line[1])) {
      start = 1;
    } else {
      continue;
    }
    const std::size_t end = TagEnd(line, start);
    const std::string_view tag = std::string_view(line).substr(start, end - start);
    if (!IsTagLike(tag)) continue;
    const std::string_view rest = std::string_view(line).substr(end);
    if (WithoutOuterWhiteSpace(rest).empty()) {
      echos.push_back({std::string(tag), {}});
      open = echos.size() - 1;
      continue;
    }
    if (rest.size() < 3 || rest[0] != ' ' || rest[1] != '.') continue;
    std::size_t at = 1;
    while (at < rest.size() && rest[at] == '.') ++at;
    if (at >= rest.size() || rest[at] != ' ') continue;
    const std::string_view description = WithoutOuterWhiteSpace(rest.substr(at + 1));
    echos.push_back({std::string(tag), std::string(description)});
    if (!description.empty() && description.front() == '"' && (description.size() < 2 || description.back() != '"')) {
      open = echos.size() - 1;
    }
  }
  for (OfferedEcho& echo : echos) echo.description = Unquoted(echo.description);
  return echos;
}

// SBBSecho: "%-*s %s", the tag padded to the longest one, then its
// description; nothing else stands in its lists.
std::vector<OfferedEcho> ReadSBBSecho(const std::vector<std::string>& lines) {
  std::vector<OfferedEcho> echos;
  for (const std::string& line : lines) {
    if (line.empty() || !IsAnswerTagChar(line[0])) continue;
    const std::size_t end = TagEnd(line, 0);
    const std::string_view tag = std::string_view(line).substr(0, end);
    if (!IsTagLike(tag) || (end < line.size() && line[end] != ' ')) continue;
    echos.push_back({std::string(tag), std::string(WithoutOuterWhiteSpace(std::string_view(line).substr(end)))});
  }
  return echos;
}

bool IsFMailAccessNote(std::string_view trimmed) {
  const std::string lower = platform::LowerText(trimmed);
  return lower == "the area is readonly" || lower == "the area is writeonly";
}

// FMail: "%c %-24s  %s" (mark, tag, description) in %LIST, "%-24s  %s" in
// %QUERY and %UNLINKED; a tag of 25 characters or more with a description
// stands alone, the description on the next line after 26 or 28 blanks.
std::vector<OfferedEcho> ReadFMail(const std::vector<std::string>& lines) {
  std::vector<OfferedEcho> echos;
  bool marked = true;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const std::string lower = platform::LowerText(WithoutOuterWhiteSpace(line));
    if (lower.starts_with("you are active for the following") || lower.starts_with("you are not active for the")) {
      marked = false;
      continue;
    }
    if (lower.starts_with("available areas")) {
      marked = true;
      continue;
    }
    std::size_t start = 0;
    if (marked) {
      if (line.size() < 3 || !IsOneOf(line[0], " *+-RW") || line[1] != ' ' || !IsAnswerTagChar(line[2])) continue;
      start = 2;
    } else if (line.empty() || !IsAnswerTagChar(line[0])) {
      continue;
    }
    const std::size_t end = TagEnd(line, start);
    const std::string_view tag = line.substr(start, end - start);
    if (!IsTagLike(tag)) continue;
    const std::string_view rest = line.substr(end);
    std::string description;
    if (rest.starts_with("  ")) {
      description = std::string(WithoutOuterWhiteSpace(rest));
    } else if (rest.empty() && tag.size() >= 25) {
      if (i + 1 < lines.size() && Indent(lines[i + 1]) >= 20 && !IsFMailAccessNote(WithoutOuterWhiteSpace(lines[i + 1]))) {
        description = std::string(WithoutOuterWhiteSpace(lines[++i]));
      }
    } else {
      continue;  // a head, a legend ("* indicates that ..."), a group's name
    }
    echos.push_back({std::string(tag), std::move(description)});
  }
  return echos;
}

bool IsDashRuler(std::string_view trimmed) {
  if (trimmed.size() < 3) return false;
  for (const char c : trimmed) {
    if (c != '-' && c != ' ') return false;
  }
  return true;
}

// MBSE (its English templates): under the head "Con  Message area ...
// Description" and its ruler, "@X__ @D___ @E___": four status columns (S R P
// C), the tag in 25 columns, the description; a group ends at a ruler or an
// empty line. Its table of mail groups has another head and is no list of
// areas.
std::vector<OfferedEcho> ReadMBSE(const std::vector<std::string>& lines) {
  std::vector<OfferedEcho> echos;
  bool headSeen = false;
  bool inGroup = false;
  for (const std::string& line : lines) {
    const std::string_view trimmed = WithoutOuterWhiteSpace(line);
    if (platform::LowerText(line).starts_with("con ")) {
      headSeen = true;
      continue;
    }
    if (IsDashRuler(trimmed)) {
      inGroup = headSeen;
      headSeen = false;
      continue;
    }
    headSeen = false;
    if (!inGroup) continue;
    if (trimmed.empty()) {
      inGroup = false;
      continue;
    }
    if (line.size() < 6 || line[4] != ' ' || !IsAnswerTagChar(line[5])) continue;
    bool status = true;
    for (std::size_t c = 0; c < 4; ++c) status = status && IsOneOf(line[c], " SRPC");
    if (!status) continue;
    const std::size_t end = TagEnd(line, 5);
    const std::string_view tag = std::string_view(line).substr(5, end - 5);
    if (!IsTagLike(tag) || (end < line.size() && line[end] != ' ')) continue;
    echos.push_back({std::string(tag), std::string(WithoutOuterWhiteSpace(std::string_view(line).substr(end)))});
  }
  return echos;
}

bool IsHuskyHead(std::string_view lower) {
  // htick's FileFix heads its lists of file areas alike ("Available
  // fileareas for ...").
  for (const std::string_view start :
       {"available areas for ", "active areas for ", "passive areas for ", "unlinked areas for ",
        "available fileareas for ", "active fileareas for ", "passive fileareas for ", "unlinked fileareas for "}) {
    if (lower.starts_with(start)) return !lower.ends_with(':');
  }
  return lower.starts_with("available area list from") || lower.starts_with("'*' = area is active") ||
         lower.starts_with("'r' = area is readonly");
}

bool IsFMailHead(std::string_view lower) {
  return (lower.starts_with("available areas for ") && lower.ends_with(':')) ||
         lower.starts_with("available areas from uplinks for ") ||
         lower.starts_with("you are active for the following areas") ||
         lower.starts_with("you are not active for the following areas") || Contains(lower, " indicates that you are ");
}

}  // namespace

ListLayout DetectListLayout(std::string_view subject, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    const std::string lower = platform::LowerText(WithoutOuterWhiteSpace(line));
    if (lower.empty()) continue;
    if ((lower.starts_with("this is a list of all ") && Contains(lower, " areas at ")) ||
        (lower.starts_with("tagname ") && lower.ends_with("kb/week"))) {
      return ListLayout::CrashMail;
    }
    // MBSE's FileMgr heads its table "Con  File tic  Description".
    if ((platform::LowerText(line).starts_with("con ") &&
         (Contains(lower, "message area") || Contains(lower, "file tic"))) ||
        (lower.starts_with("the following is a list of all") &&
         (Contains(lower, "message areas") || Contains(lower, "file areas")))) {
      return ListLayout::MBSE;
    }
    if (IsHuskyHead(lower)) return ListLayout::Husky;
    if (IsFMailHead(lower)) return ListLayout::FMail;
  }
  const std::string lower = platform::LowerText(WithoutOuterWhiteSpace(subject));
  for (const std::string_view known : {"list of available areas", "list of connected areas", "list of unlinked areas"}) {
    if (lower.starts_with(known)) return ListLayout::SBBSecho;
  }
  return ListLayout::Tolerant;
}

std::vector<OfferedEcho> ReadLayoutList(ListLayout layout, const std::vector<std::string>& lines) {
  switch (layout) {
    case ListLayout::CrashMail: return ReadCrashMail(lines);
    case ListLayout::Husky: return ReadHusky(lines);
    case ListLayout::SBBSecho: return ReadSBBSecho(lines);
    case ListLayout::FMail: return ReadFMail(lines);
    case ListLayout::MBSE: return ReadMBSE(lines);
    case ListLayout::Tolerant: break;
  }
  return {};
}

}  // namespace zorblin
