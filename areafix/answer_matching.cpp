#include "areafix/answer_matching.h"

#include <algorithm>
#include <array>
#include <utility>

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

RobotAnswer MakeRobotAnswer(std::uint32_t number, std::string subject, const std::vector<std::string>& lines,
                            std::optional<platform::TextCharset> charset) {
  RobotAnswer answer{number, std::move(subject), AnswerBody(lines), AreaListKind::NotAList, std::nullopt, {}, {}, {},
                     charset};
  answer.list = ClassifyAreaList(answer.subject, answer.body);
  if (answer.list != AreaListKind::NotAList) return answer;
  // A list's descriptions may say anything: refusals and status lines stand
  // in a report, which ends where a list it carries begins.
  answer.refusal = FindWholeRefusal(answer.subject, answer.body);
  const auto reportEnd = answer.body.begin() + static_cast<std::ptrdiff_t>(ListHeadAt(answer.body).value_or(answer.body.size()));
  std::vector<std::string> reported(answer.body.begin(), reportEnd);
  answer.inlineLists = FindInlineLists(reported);
  // The areas of a list among the status lines say nothing of a line sent.
  for (auto list = answer.inlineLists.rbegin(); list != answer.inlineLists.rend(); ++list) {
    reported.erase(reported.begin() + static_cast<std::ptrdiff_t>(list->first),
                   reported.begin() + static_cast<std::ptrdiff_t>(list->end));
  }
  // A help text shows commands and tags as examples: it reports nothing.
  if (!Contains(platform::LowerText(answer.subject), "help")) answer.report = ReportLines(reported);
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
    const std::string text = SentLineAsAnswered(request.lines[i].text, answer.charset);
    bool speaks = false;
    if (text.starts_with('%')) {
      const AreaListKind asked = ListAskedFor(text);
      // A list command is answered by its list, whatever a report says of it.
      if (kind != AreaListKind::NotAList) {
        speaks = asked == kind;
      } else if (asked != AreaListKind::NotAList) {
        speaks = std::ranges::any_of(answer.inlineLists, [&](const InlineList& list) { return list.kind == asked; });
      } else {
        speaks = SubjectAnswers(CommandWord(text), lowerSubject) || ReadLineVerdict(text, report).has_value();
      }
    } else if (kind == AreaListKind::NotAList) {
      speaks = ReadLineVerdict(text, report).has_value();
    }
    if (speaks) spoken.push_back(i);
  }
  return spoken;
}

namespace {

// The matching of one hub's answers to its requests, one answer after the
// other: which requests are claimed, which of their lines are answered
// already (before, or by an earlier answer of this reading).
class AnswerMatcher {
 public:
  AnswerMatcher(const std::vector<const JournalRequest*>& requests, const std::vector<bool>& claimedBefore,
                const std::vector<RobotAnswer>& answers)
      : requests_(requests), answers_(answers), claimed_(claimedBefore), taken_(requests.size()) {
    claimed_.resize(requests.size(), false);
    for (std::size_t r = 0; r < requests.size(); ++r) {
      for (const SentLine& line : requests[r]->lines) taken_[r].push_back(line.outcome != RequestOutcome::Waiting);
    }
  }

  // The robot answers one request after another: its answers go to
  // requests in their order, and a refusal is all it says to one.
  std::vector<std::optional<std::size_t>> MatchAll() {
    std::vector<std::optional<std::size_t>> matched(answers_.size());
    for (std::size_t a = 0; a < answers_.size(); ++a) {
      std::vector<std::size_t> lines;
      const std::optional<std::size_t> request = RequestOf(a, lines);
      if (!request) continue;
      matched[a] = request;
      claimed_[*request] = true;
      for (const std::size_t line : lines) taken_[*request][line] = true;
      if (answers_[a].refusal) cursor_ = std::max(cursor_, *request + 1);
      previous_ = request;
    }
    return matched;
  }

 private:
  // The request answer `a` goes to; `lines` receives the lines it speaks of.
  std::optional<std::size_t> RequestOf(std::size_t a, std::vector<std::size_t>& lines) {
    std::optional<std::size_t> request;
    if (!answers_[a].refusal) {
      request = BestNamed(cursor_, a, lines);
      if (request) {
        cursor_ = *request;
      } else {
        request = BestNamed(0, a, lines);  // out of order: the robot's own business
      }
    }
    if (!request) {
      request = OldestUnclaimed(cursor_, a);
      if (request) cursor_ = *request;
    }
    if (!request) request = previous_ ? previous_ : NewestEligible(a);
    return request;
  }

  // A request written after an answer (numbered above it) never gets it.
  bool Eligible(std::size_t r, std::size_t a) const { return requests_[r]->message <= answers_[a].number; }

  std::optional<std::size_t> NewestEligible(std::size_t a) const {
    for (std::size_t r = requests_.size(); r-- > 0;) {
      if (Eligible(r, a)) return r;
    }
    return std::nullopt;
  }

  std::optional<std::size_t> OldestUnclaimed(std::size_t from, std::size_t a) const {
    for (std::size_t r = from; r < requests_.size(); ++r) {
      if (Eligible(r, a) && !claimed_[r]) return r;
    }
    return std::nullopt;
  }

  // The request among those from `from` on whose lines the answer speaks
  // of: the most still waiting, then the most; the oldest of equals while
  // lines wait, else the newest.
  std::optional<std::size_t> BestNamed(std::size_t from, std::size_t a, std::vector<std::size_t>& bestLines) const {
    std::optional<std::size_t> best;
    std::size_t bestFresh = 0;
    for (std::size_t r = from; r < requests_.size(); ++r) {
      if (!Eligible(r, a)) continue;
      std::vector<std::size_t> lines = LinesSpokenOf(*requests_[r], answers_[a]);
      if (lines.empty()) continue;
      std::size_t fresh = 0;
      for (const std::size_t line : lines) fresh += taken_[r][line] ? 0 : 1;
      const bool better = !best || fresh > bestFresh || (fresh == bestFresh && lines.size() > bestLines.size()) ||
                          (fresh == 0 && bestFresh == 0 && lines.size() == bestLines.size());
      if (!better) continue;
      best = r;
      bestFresh = fresh;
      bestLines = std::move(lines);
    }
    return best;
  }

  const std::vector<const JournalRequest*>& requests_;
  const std::vector<RobotAnswer>& answers_;
  std::vector<bool> claimed_;
  std::vector<std::vector<bool>> taken_;
  std::size_t cursor_ = 0;
  std::optional<std::size_t> previous_;
};

}  // namespace

std::vector<std::optional<std::size_t>> MatchAnswers(const std::vector<const JournalRequest*>& requests,
                                                     const std::vector<bool>& claimedBefore,
                                                     const std::vector<RobotAnswer>& answers) {
  return AnswerMatcher(requests, claimedBefore, answers).MatchAll();
}

}  // namespace zorblin
