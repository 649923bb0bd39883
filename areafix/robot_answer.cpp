#include "areafix/robot_answer.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "areafix/answer_text.h"
#include "common/text/text_helpers.h"
#include "platform/text/lower_text.h"

namespace zorblin {

namespace {

// The robot's line for the sysop: blanks runs made one, ends trimmed.
std::string Words(std::string_view line) {
  std::string out;
  for (const char c : line) {
    const char shown = static_cast<unsigned char>(c) < 32 ? ' ' : c;
    if (shown == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += shown;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Where `word` stands in `line` as a whole word (any letter case); npos
// when it does not. Dots of a leader after it still end the word.
std::size_t FindWord(std::string_view line, std::string_view word) {
  const std::string lowerLine = platform::LowerText(line);
  const std::string lowerWord = platform::LowerText(word);
  for (std::size_t at = lowerLine.find(lowerWord); at != std::string::npos; at = lowerLine.find(lowerWord, at + 1)) {
    const bool startsWord = at == 0 || !IsAnswerTagChar(line[at - 1]) || line[at - 1] == '-' || line[at - 1] == '.';
    const std::size_t end = at + word.size();
    const bool endsWord = end >= line.size() || !IsAnswerTagChar(line[end]) ||
                          (line[end] == '.' && (end + 1 >= line.size() || !IsAnswerTagChar(line[end + 1]) ||
                                                line[end + 1] == '.'));
    if (startsWord && endsWord) return at;
  }
  return std::string_view::npos;
}

// Where a robot names a command in its answer: at the start of its line
// ("%LIST    Sending list of all areas"), or after "command" ("Unknown
// command %FOO"); a command spoken of inside a sentence ("Use %HELP in a
// message ...") answers nothing.
std::size_t FindCommand(std::string_view line, std::string_view command) {
  const std::string lower = platform::LowerText(line);
  const std::size_t at = lower.find(platform::LowerText(command));
  if (at == std::string::npos) return at;
  const std::string before = std::string(WithoutOuterBlanks(std::string_view(lower).substr(0, at)));
  return before.empty() || before.ends_with("command") ? at : std::string::npos;
}

struct Phrase {
  std::string_view text;
  RequestOutcome outcome;
};

// Most specific first: negations before the words they contain.
constexpr std::array<Phrase, 45> kStatusPhrases{{
    {"not attached", RequestOutcome::NotLinked},
    {"not connected", RequestOutcome::NotLinked},
    {"not linked", RequestOutcome::NotLinked},
    {"not active", RequestOutcome::NotLinked},
    {"not subscribed", RequestOutcome::NotLinked},
    {"never linked", RequestOutcome::NotLinked},
    {"no match in your subscription", RequestOutcome::NotLinked},
    {"requested from uplink", RequestOutcome::Forwarded},
    {"request sent to", RequestOutcome::Forwarded},
    {"request forwarded", RequestOutcome::Forwarded},
    {"forwarded to uplink", RequestOutcome::Forwarded},
    {"will be forwarded", RequestOutcome::Forwarded},
    {"unknown area", RequestOutcome::UnknownAtHub},
    {"unrecognized area", RequestOutcome::UnknownAtHub},  // TickFix
    {"not found", RequestOutcome::UnknownAtHub},
    {"no such", RequestOutcome::UnknownAtHub},
    {"not available", RequestOutcome::UnknownAtHub},
    {"no uplink", RequestOutcome::UnknownAtHub},
    {"access", RequestOutcome::Refused},
    {"denied", RequestOutcome::Refused},
    {"banned", RequestOutcome::Refused},
    {"not allowed", RequestOutcome::Refused},
    {"may not", RequestOutcome::Refused},
    {"level too low", RequestOutcome::Refused},
    {"restricted", RequestOutcome::Refused},
    {"refused", RequestOutcome::Refused},
    {"mandatory", RequestOutcome::Refused},
    {"not possible", RequestOutcome::Refused},
    {"different zone", RequestOutcome::Refused},
    {"forward", RequestOutcome::Forwarded},
    {"requested", RequestOutcome::Forwarded},
    {"detached", RequestOutcome::Unlinked},
    {"removed", RequestOutcome::Unlinked},
    {"unsubscribed", RequestOutcome::Unlinked},
    {"disconnected", RequestOutcome::Unlinked},
    {"unlinked", RequestOutcome::Unlinked},
    {"deleted", RequestOutcome::Unlinked},
    {"attached", RequestOutcome::Linked},
    {"added", RequestOutcome::Linked},
    {"subscribed", RequestOutcome::Linked},
    {"connected", RequestOutcome::Linked},
    {"linked", RequestOutcome::Linked},
    {"active", RequestOutcome::Linked},
    {" ok ", RequestOutcome::Linked},
    {" ok.", RequestOutcome::Linked},
}};

constexpr std::array<std::string_view, 5> kAlreadyWith{"attach", "link", "connect", "subscri", "active"};

// A link the hub made read-only for us ("Attached as read-only").
constexpr std::array<std::string_view, 3> kReadOnly{"read-only", "read only", "readonly"};

// What a robot says to a command it did not carry out; anything else it
// says to a command counts as its answer.
constexpr std::array<std::string_view, 9> kCommandNotKnown{
    "unknown", "error line", "bad command", "invalid", "not found", "not supported", "syntax", "no such",
    "not recognized"};
constexpr std::array<std::string_view, 6> kCommandRefused{"not allowed", "denied", "not authorized",
                                                          "refused", "may not", "no access"};

// An answer that says the robot did nothing with the request.
constexpr std::array<std::string_view, 2> kNothingDone{"no changes made", "no commands to process"};

// TickFix says "Wrong AreaFix password for node: ..." to FileFix requests
// too; binkterm-php "Password incorrect.".
constexpr std::array<std::string_view, 11> kPasswordPhrases{
    "wrong password",         "invalid password",       "bad or missing password", "password error",
    "incorrect password",     "not authorized",         "isn't authorized",        "security violation",
    "wrong areafix password", "wrong filefix password", "password incorrect"};

// htick: "filefix is turned off"; TickFix: "Unknown node address: ...",
// "AreaFix not enabled for node: ...", "No AreaFix password for node: ...".
constexpr std::array<std::string_view, 8> kNodeRefusedPhrases{
    "not configured",        "system is unknown",    "areafix is turned off", "node is unknown",
    "filefix is turned off", "unknown node address", "not enabled for node",  "no areafix password for node"};
// Said of a node before any password is looked at ("1:2/3 is not
// authorized to make AreaMgr requests").
constexpr std::array<std::string_view, 2> kNodeNotServed{"not authorized to make", "not listed in node manager"};

constexpr std::array<std::string_view, 17> kSubjectWords{
    "areafix", "areamgr", "area manag", "area change", "list of", "areas", "echomail changes",
    "area manager", "areafix daemon", "echo manager", "echomgr", "area fix", "available areas", "area request",
    "compression type change", "notification messages change", "echo statistics"};

template <std::size_t N>
bool ContainsAny(std::string_view text, const std::array<std::string_view, N>& parts) {
  for (const std::string_view part : parts) {
    if (Contains(text, part)) return true;
  }
  return false;
}

// A command's answer: what the robot said after the command's word.
LineVerdict CommandVerdict(std::string_view status, std::string words) {
  const std::string lower = platform::LowerText(status);
  if (ContainsAny(lower, kCommandRefused)) return {RequestOutcome::Refused, std::move(words)};
  if (ContainsAny(lower, kCommandNotKnown)) return {RequestOutcome::Unrecognised, std::move(words)};
  return {RequestOutcome::Answered, std::move(words)};
}

}  // namespace

bool IsAreaFixSubject(std::string_view subject) {
  const std::string lower = platform::LowerText(subject);
  for (const std::string_view word : kSubjectWords) {
    if (Contains(lower, word)) return true;
  }
  return false;
}

std::string SubjectBase(std::string_view subject) {
  std::string base = std::string(WithoutOuterBlanks(subject));
  if (base.ends_with(')')) {
    const auto open = base.rfind('(');
    if (open != std::string::npos) {
      const std::string inside = platform::LowerText(std::string_view(base).substr(open + 1, base.size() - open - 2));
      bool number = !inside.empty();
      for (const char c : inside) number = number && std::isdigit(static_cast<unsigned char>(c));
      if (number || inside.starts_with("part ") || inside == "continued" || inside.starts_with("cont")) {
        base = std::string(WithoutOuterBlanks(std::string_view(base).substr(0, open)));
      }
    }
  }
  return base;
}

std::optional<RequestOutcome> ClassifyStatus(std::string_view status, bool unlinking) {
  const std::string lower = " " + platform::LowerText(status) + " ";
  if (Contains(lower, "already")) {
    for (const std::string_view word : kAlreadyWith) {
      if (Contains(lower, word)) return unlinking ? RequestOutcome::NotLinked : RequestOutcome::AlreadyLinked;
    }
  }
  for (const Phrase& phrase : kStatusPhrases) {
    if (!Contains(lower, phrase.text)) continue;
    // "Not linked" answers only an unlink; a link line reads on.
    if (phrase.outcome == RequestOutcome::NotLinked && !unlinking) continue;
    // Removal words answer only an unlink.
    if (phrase.outcome == RequestOutcome::Unlinked && !unlinking) continue;
    if (phrase.outcome == RequestOutcome::Linked && ContainsAny(lower, kReadOnly)) return RequestOutcome::LinkedReadOnly;
    return phrase.outcome;
  }
  return std::nullopt;
}

std::optional<WholeRefusal> FindWholeRefusal(std::string_view subject, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (ContainsAny(platform::LowerText(line), kNodeNotServed)) return WholeRefusal{RequestOutcome::Refused, Words(line)};
  }
  if (Contains(platform::LowerText(subject), "security violation")) return WholeRefusal{RequestOutcome::PasswordRefused, {}};
  for (const std::string& line : lines) {
    const std::string lower = platform::LowerText(line);
    for (const std::string_view phrase : kPasswordPhrases) {
      if (Contains(lower, phrase)) return WholeRefusal{RequestOutcome::PasswordRefused, {}};
    }
  }
  for (const std::string& line : lines) {
    const std::string lower = platform::LowerText(line);
    for (const std::string_view phrase : kNodeRefusedPhrases) {
      if (Contains(lower, phrase)) return WholeRefusal{RequestOutcome::Refused, Words(line)};
    }
  }
  return std::nullopt;
}

std::optional<LineVerdict> ReadLineVerdict(std::string_view sentLine, const std::vector<std::string>& lines) {
  std::string sent = std::string(WithoutOuterBlanks(sentLine));
  if (sent.empty()) return std::nullopt;
  const bool command = sent.front() == '%';
  const bool unlinking = sent.front() == '-';
  // A tag is looked for without its sign; a command with its "%" and its
  // first word only ("%RESCAN ECHO" is named as "%RESCAN").
  std::string word = (sent.front() == '+' || sent.front() == '-') ? std::string(WithoutOuterBlanks(sent.substr(1))) : sent;
  if (command) word = word.substr(0, word.find(' '));
  if (word.empty() || word == "%") return std::nullopt;

  std::optional<LineVerdict> unrecognised;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::size_t at = command ? FindCommand(line, word) : FindWord(line, word);
    if (at == std::string::npos) continue;
    std::string status = line.substr(0, at) + " " + line.substr(at + word.size());
    std::string words = Words(line);
    // The tag alone: the status stands indented on the next line.
    const std::string rest = std::string(WithoutOuterBlanks(std::string_view(status).substr(0, status.size())));
    bool alone = true;
    for (const char c : rest) alone = alone && (c == '+' || c == '-' || c == '=' || c == '*' || c == '%' || c == ' ');
    if (alone) {
      if (i + 1 >= lines.size() || !lines[i + 1].starts_with(' ')) continue;
      status = lines[i + 1];
      words += " " + Words(lines[i + 1]);
    }
    if (command) return CommandVerdict(status, std::move(words));
    if (const auto outcome = ClassifyStatus(status, unlinking)) return LineVerdict{*outcome, words};
    // A receipt of a rescan ("rescanned 120 mails") says nothing of the link.
    if (Contains(platform::LowerText(status), "rescanned")) continue;
    if (!unrecognised) unrecognised = LineVerdict{RequestOutcome::Unrecognised, words};
  }
  return unrecognised;
}

std::vector<std::string> ReportLines(const std::vector<std::string>& body) {
  enum class Shape { Whole, FMail, Husky, MBSE };
  Shape shape = Shape::Whole;
  std::size_t from = 0;
  for (std::size_t i = 0; i < body.size() && shape == Shape::Whole; ++i) {
    const std::string trimmed = std::string(WithoutOuterBlanks(body[i]));
    const std::string lower = platform::LowerText(trimmed);
    if (lower.starts_with("fmail areamgr status report")) shape = Shape::FMail;
    if (lower.starts_with("area          ") && lower.ends_with(" status")) shape = Shape::Husky;
    if (lower.starts_with("here is the result of your areamgr request") ||
        lower.starts_with("here is the result of your filemgr request")) {
      shape = Shape::MBSE;
    }
    from = i + 1;
  }
  if (shape == Shape::Whole) return body;
  std::vector<std::string> report;
  for (std::size_t i = from; i < body.size(); ++i) {
    const std::string& line = body[i];
    if (shape == Shape::MBSE) {
      if (platform::LowerText(std::string(WithoutOuterBlanks(line))).starts_with("you are welcome")) break;
      if (line.starts_with(" - ") || line.starts_with(" * ")) report.push_back(line);
      continue;
    }
    // "- TAG ....... status" (FMail), " TAG ....... status" (husky): the tag,
    // a blank, then a dot leader or the blanks of a full column.
    const std::size_t start = shape == Shape::FMail ? 2 : 1;
    if (line.size() <= start || line.compare(0, start, shape == Shape::FMail ? "- " : " ") != 0) continue;
    std::size_t end = start;
    while (end < line.size() && IsAnswerTagChar(line[end])) ++end;
    while (end > start && line[end - 1] == '.') --end;
    if (end == start || end + 1 >= line.size() || line[end] != ' ') continue;
    const bool word = std::any_of(line.begin() + static_cast<std::ptrdiff_t>(start),
                                  line.begin() + static_cast<std::ptrdiff_t>(end),
                                  [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
    if (word && (line[end + 1] == '.' || line[end + 1] == ' ')) report.push_back(line);
  }
  return report;
}

std::optional<std::string> FindNothingDone(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (ContainsAny(platform::LowerText(line), kNothingDone)) return Words(line);
  }
  return std::nullopt;
}

}  // namespace zorblin
