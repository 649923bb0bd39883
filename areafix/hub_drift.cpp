/*
 * Works out, for one hub, where the journal's record of its links, the tosser's link list and the
 * sysop's own requests disagree. `DriftOfHub` builds the hub's linked set in `LinkedAtHub`: the
 * hub's latest %QUERY answer, replayed with the link and unlink outcomes read after it. It then
 * compares that set with the tosser's tags and adds the echos newly offered between two %LIST
 * answers. Last it adds the request lines and %QUERY requests still waiting. All helpers work on
 * pointers into the journal's own requests and offers, so the journal must not change while a
 * report is built.
 */
#include "areafix/hub_drift.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include "common/text/text_helpers.h"
#include "netmail/message_id.h"

namespace zorblin {

namespace {

constexpr std::int64_t kSecondsADay = 86400;

// Returns the first list for `hub`, or null when the hub never sent one.
const HubOffer* ListOf(const std::vector<HubOffer>& lists, const FidoAddress& hub) {
  const auto found = std::find_if(lists.begin(), lists.end(), [&](const HubOffer& list) { return list.hub == hub; });
  return found == lists.end() ? nullptr : &*found;
}

// The requests to `hub`, oldest serial first.
std::vector<const JournalRequest*> RequestsTo(const RequestJournal& journal, const FidoAddress& hub) {
  // The pointers point into `journal.Requests()`, so they stay valid only while the journal is
  // unchanged.
  std::vector<const JournalRequest*> requests;
  for (const JournalRequest& request : journal.Requests()) {
    if (request.hub == hub) requests.push_back(&request);
  }
  std::sort(requests.begin(), requests.end(),
            [](const JournalRequest* a, const JournalRequest* b) { return a->serial < b->serial; });
  return requests;
}

// Whether an answer to `request` was read after the %QUERY answer `links`:
// its outcomes are newer than that list.
bool AnsweredAfter(const JournalRequest& request, const HubOffer& links) {
  // The request that carried the %QUERY answered by `links` is skipped; its outcomes are already
  // part of that list.
  if (!request.answered || request.serial == links.serial) return false;
  return request.serial > links.serial || CalendarSeconds(*request.answered) > CalendarSeconds(links.date);
}

bool IsQuery(const SentLine& line) { return UpperText(WithoutOuterBlanks(line.text)).starts_with("%QUERY"); }

int DaysBetween(const platform::DateTime& from, const platform::DateTime& to) {
  // The integer division truncates, so 6 days and 23 hours counts as 6 and is not yet over a 7-day
  // limit.
  return static_cast<int>((CalendarSeconds(to) - CalendarSeconds(from)) / kSecondsADay);
}

// The tag lines to `hub` that are the latest to name their tag and still
// wait for an answer after `days` days.
std::vector<UnansweredLine> Unanswered(const std::vector<const JournalRequest*>& requests,
                                       const platform::DateTime& now, int days) {
  // Keyed by the tag in capitals. Requests run oldest first and lines in order, so a later line
  // overwrites an earlier one. For example, "+ECHO_D" in serial 3 and "-ECHO_D" in serial 5 leave
  // only the serial-5 line.
  std::map<std::string, std::pair<const JournalRequest*, const SentLine*>> latest;
  for (const JournalRequest* request : requests) {
    for (const SentLine& line : request->lines) {
      if (const auto tag = RequestLineTag(line.text)) latest[UpperText(*tag)] = {request, &line};
    }
  }
  std::vector<UnansweredLine> unanswered;
  for (const auto& [tag, sent] : latest) {
    const auto& [request, line] = sent;
    const int waited = DaysBetween(request->written, now);
    // Only the latest line for a tag counts. If that line was answered, an older line that is
    // still waiting is not reported.
    if (line->outcome != RequestOutcome::Waiting || waited < days) continue;
    unanswered.push_back({line->text, request->serial, request->written, waited});
  }
  std::sort(unanswered.begin(), unanswered.end(),
            [](const UnansweredLine& a, const UnansweredLine& b) { return a.serial < b.serial; });
  return unanswered;
}

// The date no %QUERY was answered since, when one waited `days` days or more
// after the hub's latest answer to one.
std::optional<platform::DateTime> StaleQuery(const std::vector<const JournalRequest*>& requests, const HubOffer* links,
                                             const platform::DateTime& now, int days) {
  // Requests up to and including the one whose %QUERY answer is the latest are skipped. The first
  // later request with a waiting %QUERY decides the result.
  for (const JournalRequest* request : requests) {  // oldest first
    if (links && request->serial <= links->serial) continue;
    const bool waiting = std::any_of(request->lines.begin(), request->lines.end(), [](const SentLine& line) {
      return IsQuery(line) && line.outcome == RequestOutcome::Waiting;
    });
    if (!waiting) continue;
    // Returns nothing when the oldest waiting query has not yet waited `days` days.
    if (DaysBetween(request->written, now) < days) return std::nullopt;
    return links ? links->date : request->written;
  }
  return std::nullopt;
}

std::vector<std::string> Missing(const std::vector<std::string>& from, const std::vector<std::string>& in) {
  std::vector<std::string> missing;
  // `std::set_difference` needs both inputs sorted and in the same case. `atHub` comes sorted from
  // a set, and `DriftOfHub` sorts the tosser's tags first.
  std::set_difference(from.begin(), from.end(), in.begin(), in.end(), std::back_inserter(missing));
  return missing;
}

// The echos of the hub's latest list its earlier list did not name.
void NewlyOffered(const RequestJournal& journal, const FidoAddress& hub, HubDrift& drift) {
  const HubOffer* latest = ListOf(journal.Offers(), hub);
  const HubOffer* earlier = ListOf(journal.EarlierOffers(), hub);
  // Newly offered echos can only be told when two lists exist to compare.
  if (!latest || !earlier) return;
  std::set<std::string> before;
  // Tags are compared in capitals, so "Fido_Test" in one list matches "FIDO_TEST" in the other.
  for (const OfferedEcho& echo : earlier->echos) before.insert(UpperText(echo.tag));
  for (const OfferedEcho& echo : latest->echos) {
    if (!before.contains(UpperText(echo.tag))) drift.offered.push_back(echo);
  }
  drift.offeredSince = earlier->date;
}

}  // namespace

std::optional<std::vector<std::string>> LinkedAtHub(const RequestJournal& journal, const FidoAddress& hub) {
  const HubOffer* links = ListOf(journal.LinkedAtHubs(), hub);
  if (!links) return std::nullopt;
  std::set<std::string> linked;
  // Starts from the %QUERY answer's tags in capitals. Outcomes are then replayed in serial order,
  // so the last answered line for a tag decides whether it is linked.
  for (const OfferedEcho& echo : links->echos) linked.insert(UpperText(echo.tag));
  for (const JournalRequest* request : RequestsTo(journal, hub)) {
    if (!AnsweredAfter(*request, *links)) continue;
    for (const SentLine& line : request->lines) {
      const auto tag = RequestLineTag(line.text);
      if (!tag) continue;
      switch (line.outcome) {
        case RequestOutcome::Linked:
        case RequestOutcome::LinkedReadOnly:
        case RequestOutcome::AlreadyLinked: linked.insert(UpperText(*tag)); break;
        case RequestOutcome::Unlinked:
        case RequestOutcome::NotLinked: linked.erase(UpperText(*tag)); break;
        default: break;
      }
    }
  }
  return std::vector<std::string>(linked.begin(), linked.end());
}

HubDrift DriftOfHub(const RequestJournal& journal, const FidoAddress& hub, const TosserLinksOf& tosser,
                    const platform::DateTime& now, int days) {
  HubDrift drift;
  drift.hub = hub;
  const std::optional<std::vector<std::string>> atHub = LinkedAtHub(journal, hub);
  // An empty `std::function` counts the same as a tosser that names no links: no comparison is
  // made.
  std::optional<std::vector<std::string>> inTosser = tosser ? tosser(hub) : std::nullopt;
  if (atHub && inTosser) {
    std::sort(inTosser->begin(), inTosser->end());
    drift.atHubOnly = Missing(*atHub, *inTosser);
    drift.inTosserOnly = Missing(*inTosser, *atHub);
  }
  NewlyOffered(journal, hub, drift);
  const std::vector<const JournalRequest*> requests = RequestsTo(journal, hub);
  drift.unanswered = Unanswered(requests, now, days);
  drift.noQueryAnsweredSince = StaleQuery(requests, ListOf(journal.LinkedAtHubs(), hub), now, days);
  return drift;
}

}  // namespace zorblin
