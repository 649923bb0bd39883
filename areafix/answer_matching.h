#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "areafix/area_list_answer.h"
#include "areafix/inline_area_lists.h"
#include "areafix/request_journal.h"
#include "areafix/robot_answer.h"
#include "platform/console/text_charset.h"

namespace zorblin {

// One answer of a hub's robot, all its parts joined, read once for what
// the matching and the outcomes ask of it.
struct RobotAnswer {
  std::uint32_t number = 0;       // of its first message
  std::string subject;            // of its first message
  std::vector<std::string> body;  // its text as the readers take it
  AreaListKind list = AreaListKind::NotAList;
  // For an answer that is no list:
  std::optional<WholeRefusal> refusal;  // a wrong password, a node not served
  std::vector<std::string> report;      // its status lines, up to a list it carries
  std::vector<std::string> carried;     // that list, from its head on
  // Lists among its status lines (TickFix, binkterm-php), which the report
  // is read without.
  std::vector<InlineList> inlineLists;
  // The charset its text was read in (see SentLineAsAnswered); none: as it came.
  std::optional<platform::TextCharset> charset;
};
RobotAnswer MakeRobotAnswer(std::uint32_t number, std::string subject, const std::vector<std::string>& lines,
                            std::optional<platform::TextCharset> charset = std::nullopt);

// The lines of a request an answer speaks of: "+TAG" and "-TAG" whose tag
// its report names with a status, "%LIST", "%QUERY" and "%UNLINKED" when it
// is that list (a report saying "sending the list" does not answer them),
// other commands whose answer its subject is ("help" for %HELP) or whose
// word begins one of its lines. None for a refusal of the whole request,
// which names no line.
std::vector<std::size_t> LinesSpokenOf(const JournalRequest& request, const RobotAnswer& answer);

// Which request each answer without a REPLY kludge belongs to. `requests`
// are the requests to one hub, oldest first, `claimed` says of each whether
// an answer was already taken for it (read before, or naming it in a REPLY
// kludge); `answers` are that hub's answers in the order its robot wrote
// them. The robot answers one request after the other, so its answers go
// to requests in their order: an answer that speaks of lines goes to the
// request from the current one on holding the most of them still waiting
// (the oldest of equals; when none waits any more, the newest); one that
// speaks of none, as a password refusal or a help text, goes to the oldest
// request from the current one on that no other answer claims, else with
// the answer before it. A refusal is all a robot says to a request: the
// next answer belongs to a later one. A request written after an answer
// (numbered above it) never gets it. None for an answer older than every
// request.
std::vector<std::optional<std::size_t>> MatchAnswers(const std::vector<const JournalRequest*>& requests,
                                                     const std::vector<bool>& claimed,
                                                     const std::vector<RobotAnswer>& answers);

}  // namespace zorblin
