#include "areafix/answer_body.h"

#include <array>
#include <cctype>

#include "areafix/robot_answer.h"
#include "common/text/text_helpers.h"
#include "platform/text/lower_text.h"

namespace zorblin {

namespace {

// What the robots write where they cut a long answer in two: the last line
// of a part, or the first line of the next one.
constexpr std::array<std::string_view, 5> kMoreFollows{
    "(continued in next message",        // CrashMail
    "continued in next message",         // SBBSecho
    "*** listing is continued",          // FMail
    "(to be continued in next message",  // MBSE
    "> message splitted",                // husky
};
constexpr std::array<std::string_view, 2> kContinues{
    "(continued from previous message",           // CrashMail
    "*** following list is a continuation of the",  // FMail
};

template <std::size_t N>
bool StartsWithAny(std::string_view line, const std::array<std::string_view, N>& starts) {
  const std::string lower = platform::LowerText(WithoutOuterWhiteSpace(line));
  for (const std::string_view start : starts) {
    if (lower.starts_with(start)) return true;
  }
  return false;
}

bool IsSplitMarker(std::string_view line) { return StartsWithAny(line, kMoreFollows) || StartsWithAny(line, kContinues); }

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

}  // namespace

bool ContinuesAnswer(const AnswerMessage& previous, const AnswerMessage& next) {
  if (IsLaterPartSubject(next.subject) && SubjectBase(next.subject) == SubjectBase(previous.subject)) return true;
  if (const std::string* last = LastTextLine(previous.lines); last && StartsWithAny(*last, kMoreFollows)) return true;
  const std::string* first = FirstTextLine(next.lines);
  return first && StartsWithAny(*first, kContinues);
}

std::vector<std::vector<std::size_t>> GroupAnswerParts(const std::vector<AnswerMessage>& messages) {
  std::vector<std::vector<std::size_t>> groups;
  for (std::size_t i = 0; i < messages.size(); ++i) {
    if (groups.empty() || !ContinuesAnswer(messages[groups.back().back()], messages[i])) groups.emplace_back();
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

}  // namespace zorblin
