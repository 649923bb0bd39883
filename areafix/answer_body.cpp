#include "areafix/answer_body.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "areafix/robot_answer.h"
#include "common/text/carried_text.h"
#include "common/text/text_helpers.h"
#include "platform/text/lower_text.h"

namespace zorblin {

namespace {

// What the robots write where they cut a long answer in two: the last line
// of a part, or the first line of the next one. Robots word it in their
// own ways, so the words are looked for anywhere in a short line.
constexpr std::array<std::string_view, 5> kMoreFollows{
    "continued in next",     // CrashMail, SBBSecho, MBSE
    "continued in the next",  // FMail
    "to be continued",
    "listing is continued",
    "> message splitted",  // husky
};
constexpr std::array<std::string_view, 3> kContinues{
    "continued from previous",   // CrashMail
    "continued from the previous",
    "continuation of the",  // FMail
};
constexpr std::size_t kLongestMarker = 80;

template <std::size_t N>
bool SaysAny(std::string_view line, const std::array<std::string_view, N>& words) {
  const std::string_view trimmed = WithoutOuterWhiteSpace(line);
  if (trimmed.size() > kLongestMarker) return false;
  const std::string lower = platform::LowerText(trimmed);
  for (const std::string_view word : words) {
    if (Contains(lower, word)) return true;
  }
  return false;
}

bool IsSplitMarker(std::string_view line) { return SaysAny(line, kMoreFollows) || SaysAny(line, kContinues); }

const std::string* LastTextLine(const std::vector<std::string>& lines) {
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    const std::string_view trimmed = WithoutOuterWhiteSpace(*line);
    // A tear line and an origin may stand after the marker.
    if (trimmed.empty() || trimmed.starts_with("---") || trimmed.starts_with("* Origin:")) continue;
    return &*line;
  }
  return nullptr;
}

const std::string* FirstTextLine(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (!WithoutOuterWhiteSpace(line).empty()) return &line;
  }
  return nullptr;
}

// "(part 2)", "(2)", "(continued)": the subject of a part after the first.
bool IsLaterPartSubject(std::string_view subject) {
  const std::string_view trimmed = WithoutOuterWhiteSpace(subject);
  if (!trimmed.ends_with(')')) return false;
  const auto open = trimmed.rfind('(');
  if (open == std::string_view::npos) return false;
  std::string inside = platform::LowerText(trimmed.substr(open + 1, trimmed.size() - open - 2));
  if (inside.starts_with("cont")) return true;
  if (inside.starts_with("part ")) inside.erase(0, 5);
  if (inside.empty()) return false;
  for (const char c : inside) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return inside != "0" && inside != "1";
}

bool IsRuler(std::string_view trimmed) {
  if (trimmed.size() < 10) return false;
  for (const char c : trimmed) {
    if (c != '-') return false;
  }
  return true;
}

// A part after the first of a robot that gives only the first its MSGID.
bool IsPartWithoutId(const AnswerMessage& first, const AnswerMessage& next) {
  return !first.msgid.empty() && next.msgid.empty() &&
         UpperText(WithoutOuterWhiteSpace(first.subject)) == UpperText(WithoutOuterWhiteSpace(next.subject));
}

}  // namespace

bool ContinuesAnswer(const AnswerMessage& previous, const AnswerMessage& next) {
  if (IsLaterPartSubject(next.subject) && SubjectBase(next.subject) == SubjectBase(previous.subject)) return true;
  if (const std::string* last = LastTextLine(previous.lines); last && SaysAny(*last, kMoreFollows)) return true;
  const std::string* first = FirstTextLine(next.lines);
  return first && SaysAny(*first, kContinues);
}

std::vector<std::vector<std::size_t>> GroupAnswerParts(const std::vector<AnswerMessage>& messages) {
  std::vector<std::vector<std::size_t>> groups;
  for (std::size_t i = 0; i < messages.size(); ++i) {
    if (groups.empty() || !(ContinuesAnswer(messages[groups.back().back()], messages[i]) ||
                            IsPartWithoutId(messages[groups.back().front()], messages[i]))) {
      groups.emplace_back();
    }
    groups.back().push_back(i);
  }
  return groups;
}

std::vector<std::string> JoinedParts(const std::vector<AnswerMessage>& messages, const std::vector<std::size_t>& group) {
  std::vector<std::string> lines;
  for (const std::size_t part : group) lines.insert(lines.end(), messages[part].lines.begin(), messages[part].lines.end());
  return lines;
}

std::vector<std::string> AnswerBody(const std::vector<std::string>& lines) {
  std::vector<std::string> body;
  body.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view trimmed = WithoutOuterWhiteSpace(lines[i]);
    if (platform::LowerText(trimmed) == "following is the original message text") {
      // The quoted request stands between two rulers; cut short, it runs to
      // the end.
      if (i + 1 < lines.size() && IsRuler(WithoutOuterWhiteSpace(lines[i + 1]))) {
        i += 2;
        while (i < lines.size() && !IsRuler(WithoutOuterWhiteSpace(lines[i]))) ++i;
      }
      continue;
    }
    if (trimmed == "---" || trimmed.starts_with("--- ") || trimmed.starts_with("* Origin:")) continue;
    if (IsSplitMarker(trimmed)) continue;
    body.push_back(lines[i]);
  }
  return body;
}

std::string SentLineAsAnswered(std::string_view sent, std::optional<platform::TextCharset> charset) {
  const bool beyondAscii =
      std::any_of(sent.begin(), sent.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  if (!charset || !beyondAscii) return std::string(sent);
  return CarriedText(platform::TextDecoder(*charset), sent);
}

}  // namespace zorblin
