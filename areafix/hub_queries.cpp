/*
 * Writes %QUERY requests, optionally followed by %LIST, to the AreaFix robots of chosen configured
 * hubs. It also records each request in the request journal. `ChooseNamedHubs` first turns the
 * names the user gave into 0-based hub indexes. `QueryHubs` then writes one request per index
 * through `QueryOneHub`, gathering what was written, the problems and an exit code into one
 * `HubQueries`. The journal's notices are collected last.
 */
#include "areafix/hub_queries.h"

#include <algorithm>

#include "areafix/journal_sending.h"
#include "areafix/request_journal.h"
#include "common/config/config_record.h"
#include "common/fido/fido_address_text.h"
#include "common/runtime/exit_codes.h"
#include "common/text/text_helpers.h"
#include "netmail/create_netmail.h"
#include "netmail/intl_address.h"
#include "netmail/sending_store.h"

namespace zorblin {

namespace {

// The hub `name` stands for, 0-based: a number among the configured hubs,
// or a configured hub's address.
std::optional<int> HubNamed(const ConfigRecord& config, std::string_view name) {
  // A decimal word is always read as a hub number, never as an address. "2" means the second
  // configured hub, and a number outside 1 to `UsedHubCount()` matches nothing.
  if (const auto number = DecimalWord(name)) {
    if (*number >= 1 && *number <= config.UsedHubCount()) return *number - 1;
    return std::nullopt;
  }
  const auto address = ParseFidoAddress(name);
  if (!address) return std::nullopt;
  for (int i = 0; i < config.UsedHubCount(); ++i) {
    if (config.hubs[static_cast<std::size_t>(i)].hubAddress == *address) return i;
  }
  return std::nullopt;
}

// "%QUERY %LIST", the request's lines on one line.
std::string LinesOnOneLine(const std::vector<std::string>& lines) {
  std::string text;
  // Joins the lines with single blanks: {"%QUERY", "%LIST"} becomes "%QUERY %LIST".
  for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
  return text;
}

// Where the request went: "/home/fido/netmail/14.msg", "message 17 of JAM
// base /var/spool/ftn/netmail", "the outbound, /var/spool/binkd/00010064.cut".
std::string WhereWritten(const NetmailOutcome& outcome) {
  if (outcome.inOutbound) return "the outbound, " + outcome.path;
  // A *.msg file is named by its path; any other stored message is named by its `storedAs` text.
  return outcome.storedAs.ends_with(".msg") ? outcome.path : outcome.storedAs;
}

// Why nothing was written, on one line.
std::string WhyNotWritten(const NetmailOutcome& outcome) {
  // A store that could not be opened explains everything, so its reason alone is given. Otherwise
  // the failure lines are joined with "; ".
  if (!outcome.unopened.empty()) return outcome.unopened;
  std::string why;
  for (const std::string& line : outcome.failure) why += (why.empty() ? "" : "; ") + std::string(WithoutOuterBlanks(line));
  return why.empty() ? "nothing could be stored" : why;
}

void QueryOneHub(HubQueries& run, RequestJournal& journal, const NetmailServices& services, const ConfigRecord& config,
                 const HubOrigin& origin, const NetmailPlaces& places, int hub, const std::vector<std::string>& lines) {
  const HubRecord& record = config.hubs[static_cast<std::size_t>(hub)];
  const std::string head = IntlAddressText(record.hubAddress) + " " + LinesOnOneLine(lines);
  // The check happens before the sending store is opened, so nothing is written or journalled for
  // such a hub.
  if (WithoutOuterBlanks(record.areaFixName).empty()) {
    // Addressed to nobody, no robot would read it.
    run.problems.push_back(head + " not written: hub " + std::to_string(hub + 1) +
                           " has no AreaFix name (zrbsetup, Hub Information)");
    run.exitCode = kExitQueryNotWritten;
    return;
  }
  SendingStore sending =
      OpenHubSendingStore(services.files, config, hub + 1, record.hubAddress, places.For(origin.network));
  // The AreaFix password travels as the subject, and the request is sent crash.
  const NetmailAddressing addressing{.toName = record.areaFixName,
                                     .to = record.hubAddress,
                                     .subject = record.areaFixPassword,
                                     .from = origin.address,
                                     .crash = true};
  const platform::DateTime written = services.clock.Now();
  const NetmailOutcome outcome =
      SendAndRemember(journal, services, config, sending, NetmailBody::Lines(lines, true), addressing,
                      AreaFixRequestMemory(written, record.hubAddress, origin.address, lines));
  // A failed hub sets the exit code but does not stop the other hubs; `QueryHubs` keeps looping.
  if (!outcome.stored) {
    run.problems.push_back(head + " not written: " + WhyNotWritten(outcome));
    run.exitCode = kExitQueryNotWritten;
    return;
  }
  run.written.push_back(head + " written to " + WhereWritten(outcome));
  // Origin notices and flag failures are reported as problems, but they leave the exit code as it
  // was after a successful write.
  if (const std::string unknown = UnknownOriginNotice(origin); !unknown.empty()) run.problems.push_back(unknown);
  for (const std::string& failure : outcome.flagFailures) run.problems.push_back(failure);
}

}  // namespace

NamedHubs ChooseNamedHubs(const ConfigRecord& config, const std::vector<std::string>& names) {
  NamedHubs chosen;
  // Naming no hub means every configured hub, in configuration order.
  if (names.empty()) {
    for (int i = 0; i < config.UsedHubCount(); ++i) chosen.hubs.push_back(i);
    if (chosen.hubs.empty()) chosen.problem = "no hub is configured (zrbsetup, Hub Information)";
    return chosen;
  }
  for (const std::string& name : names) {
    const auto hub = HubNamed(config, name);
    // One unknown name rejects the whole choice. The hubs already chosen are cleared, so no hub is
    // queried.
    if (!hub) {
      chosen.problem = "\"" + name + "\" is no configured hub: name one by its number (1 to " +
                       std::to_string(config.UsedHubCount()) + ") or its address";
      chosen.hubs.clear();
      return chosen;
    }
    // A hub named twice, by number and by address, is queried once, at its first place. For
    // example, "2" and hub 2's address give {1}.
    if (std::find(chosen.hubs.begin(), chosen.hubs.end(), *hub) == chosen.hubs.end()) chosen.hubs.push_back(*hub);
  }
  return chosen;
}

HubQueries QueryHubs(RequestJournal& journal, const NetmailServices& services, const ConfigRecord& config,
                     const HubOrigins& origins, const NetmailPlaces& places, const std::vector<int>& hubs,
                     bool withList) {
  // Every hub receives the same lines.
  std::vector<std::string> lines{"%QUERY"};
  if (withList) lines.emplace_back("%LIST");
  HubQueries run;
  for (const int hub : hubs) {
    // `origins` is indexed by the hub's configuration index, so it must have an entry for every
    // hub in `hubs`.
    QueryOneHub(run, journal, services, config, origins[static_cast<std::size_t>(hub)], places, hub, lines);
  }
  // Journal notices are taken once, after all hubs, so those raised while storing any request are
  // reported together.
  for (std::string& notice : journal.TakeNotices()) run.problems.push_back(std::move(notice));
  return run;
}

}  // namespace zorblin
