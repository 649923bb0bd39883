#include "areafix/answer_matching.h"

#include <algorithm>
#include <array>

#include "areafix/answer_body.h"
#include "areafix/area_list_answer.h"
#include "areafix/robot_answer.h"
#include "common/text/text_helpers.h"
#include "platform/text/lower_text.h"

namespace zorblin {

namespace {

// Commands whose answer comes as a message of its own, told by its
// subject ("Areafix reply: help request", "Rescan Areas", ...); a word
// left empty is none.
struct CommandSubject {
  std::string_view command;
  std::array<std::string_view, 2> subjectWords;
};
constexpr std::array<CommandSubject, 11> kCommandSubjects{{
    {"HELP", {"help", "information"}},
    {"RESCAN", {"rescan", ""}},
    {"PAUSE", {"pause", "temporarily disconnect"}},
    {"PASSIVE", {"pause", "temporarily disconnect"}},
    {"RESUME", {"resume", "reconnect"}},
    {"ACTIVE", {"resume", "reconnect"}},
    {"PWD", {"password change", ""}},
    {"PASSWORD", {"password change", ""}},
    {"COMPRESS", {"compression", "packer change"}},
    {"PACKER", {"compression", "packer change"}},
    {"INFO", {"link information", "configuration info"}},
}};

std::string CommandWord(std::string_view line) {
  line.remove_prefix(1);
  return UpperText(line.substr(0, line.find(' ')));
}

bool SubjectAnswers(std::string_view command, std::string_view lowerSubject) {
  for (const CommandSubject& entry : kCommandSubjects) {
    if (entry.command != command) continue;
    for (const std::string_view word : entry.subjectWords) {
      if (!word.empty() && Contains(lowerSubject, word)) return true;
    }
  }
  return false;
}

}  // namespace

RobotAnswer MakeRobotAnswer(std::uint32_t number, std::string subject, const std::vector<std::string>& lines) {
  RobotAnswer answer{number, std::move(subject), AnswerBody(lines), AreaListKind::NotAList, std::nullopt, {}, {}};
  answer.list = ClassifyAreaList(answer.subject, answer.body);
  if (answer.list != AreaListKind::NotAList) return answer;
  // A list's descriptions may say anything: refusals and status lines stand
  // in a report, which ends where a list it carries begins.
  answer.refusal = FindWholeRefusal(answer.subject, answer.body);
  const auto reportEnd = answer.body.begin() + static_cast<std::ptrdiff_t>(ListHeadAt(answer.body).value_or(answer.body.size()));
  answer.report = ReportLines(std::vector<std::string>(answer.body.begin(), reportEnd));
  answer.carried.assign(reportEnd, answer.body.end());
  return answer;
}

std::vector<std::size_t> LinesSpokenOf(const JournalRequest& request, const RobotAnswer& answer) {
  std::vector<std::size_t> spoken;
  if (answer.refusal) return spoken;
  const AreaListKind kind = answer.list;
  const std::vector<std::string>& report = answer.report;
  const std::string lowerSubject = platform::LowerText(answer.subject);
  for (std::size_t i = 0; i < request.lines.size(); ++i) {
    const std::string& text = request.lines[i].text;
    bool speaks = false;
    if (text.starts_with('%')) {
      const AreaListKind asked = ListAskedFor(text);
      // A list command is answered by its list, whatever a report says of it.
      if (kind != AreaListKind::NotAList) {
        speaks = asked == kind;
      } else if (asked == AreaListKind::NotAList) {
        speaks = SubjectAnswers(CommandWord(text), lowerSubject) || ReadLineVerdict(text, report).has_value();
      }
    } else if (kind == AreaListKind::NotAList) {
      speaks = ReadLineVerdict(text, report).has_value();
    }
    if (speaks) spoken.push_back(i);
  }
  return spoken;
}

std::vector<std::optional<std::size_t>> MatchAnswers(const std::vector<const JournalRequest*>& requests,
                                                     const std::vector<bool>& claimedBefore,
                                                     const std::vector<RobotAnswer>& answers) {
  std::vector<bool> claimed = claimedBefore;
  claimed.resize(requests.size(), false);
  // Lines answered before or by an earlier answer of this reading.
  std::vector<std::vector<bool>> taken(requests.size());
  for (std::size_t r = 0; r < requests.size(); ++r) {
    for (const SentLine& line : requests[r]->lines) taken[r].push_back(line.outcome != RequestOutcome::Waiting);
  }
  const auto eligible = [&](std::size_t r, std::size_t a) { return requests[r]->message <= answers[a].number; };
  const auto newestEligible = [&](std::size_t a) -> std::optional<std::size_t> {
    for (std::size_t r = requests.size(); r-- > 0;) {
      if (eligible(r, a)) return r;
    }
    return std::nullopt;
  };
  const auto oldestUnclaimed = [&](std::size_t from, std::size_t a) -> std::optional<std::size_t> {
    for (std::size_t r = from; r < requests.size(); ++r) {
      if (eligible(r, a) && !claimed[r]) return r;
    }
    return std::nullopt;
  };
  // The request among those from `from` on whose lines the answer speaks of:
  // the most still waiting, then the most; the oldest of equals while lines
  // wait, else the newest.
  const auto bestNamed = [&](std::size_t from, std::size_t a, std::vector<std::size_t>& bestLines) {
    std::optional<std::size_t> best;
    std::size_t bestFresh = 0;
    for (std::size_t r = from; r < requests.size(); ++r) {
      if (!eligible(r, a)) continue;
      std::vector<std::size_t> lines = LinesSpokenOf(*requests[r], answers[a]);
      if (lines.empty()) continue;
      std::size_t fresh = 0;
      for (const std::size_t line : lines) fresh += taken[r][line] ? 0 : 1;
      const bool better = !best || fresh > bestFresh || (fresh == bestFresh && lines.size() > bestLines.size()) ||
                          (fresh == 0 && bestFresh == 0 && lines.size() == bestLines.size());
      if (!better) continue;
      best = r;
      bestFresh = fresh;
      bestLines = std::move(lines);
    }
    return best;
  };

  // The robot answers one request after another: its answers go to requests
  // in their order, and a refusal is all it says to one.
  std::vector<std::optional<std::size_t>> matched(answers.size());
  std::size_t cursor = 0;
  std::optional<std::size_t> previous;
  for (std::size_t a = 0; a < answers.size(); ++a) {
    std::optional<std::size_t> request;
    std::vector<std::size_t> lines;
    if (!answers[a].refusal) {
      request = bestNamed(cursor, a, lines);
      if (request) {
        cursor = *request;
      } else {
        request = bestNamed(0, a, lines);  // out of order: the robot's own business
      }
    }
    if (!request) {
      request = oldestUnclaimed(cursor, a);
      if (request) cursor = *request;
    }
    if (!request) request = previous ? previous : newestEligible(a);
    if (!request) continue;
    matched[a] = request;
    claimed[*request] = true;
    for (const std::size_t line : lines) taken[*request][line] = true;
    if (answers[a].refusal) cursor = std::max(cursor, *request + 1);
    previous = request;
  }
  return matched;
}

}  // namespace zorblin
