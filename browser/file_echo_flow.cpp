#include "browser/file_echo_flow.h"

#include <utility>

#include "areafix/journal_records.h"
#include "browser/browser_context.h"
#include "browser/echo_tagging.h"
#include "browser/network_panes.h"
#include "browser/start_notices.h"
#include "common/config/ini_file.h"
#include "common/config/ticket_inbound.h"
#include "platform/clock/local_time.h"

namespace zorblin {

namespace {

// The inbound's tickets, read on the first question of a run. What could
// not be looked at is told over the list once it shows again.
const InboundTickets& Tickets(BrowserContext& context) {
  if (context.inboundTickets) return *context.inboundTickets;
  const platform::FileSystem& files = context.session.machine.files;
  const IniRead read = ReadIni(files);
  TicketInbounds inbounds = ChooseTicketInbounds(files, read.ini, context.session.config.UsedHubCount());
  InboundTickets tickets = ReadInboundTickets(files, inbounds.directories);
  std::vector<std::string> notices = std::move(inbounds.notices);
  for (std::string& notice : tickets.notices) notices.push_back(std::move(notice));
  if (!notices.empty()) KeepStartNotice(context, std::move(notices));
  return context.inboundTickets.emplace(std::move(tickets));
}

bool TaggedForLinking(const BrowserContext& context, std::string_view tag) {
  const TaggedList& tagged = context.Shown().tagged;
  for (int slot = 1; slot <= tagged.Count(); ++slot) {
    const std::string& text = tagged.Slot(slot);
    if (!text.starts_with('-') && SlotNamesEcho(text, tag)) return true;
  }
  return false;
}

// The pane of echos of the shown network: the hubs of the network are
// known by the zones it holds.
std::size_t EchoPaneOfShown(const BrowserContext& context) {
  for (std::size_t pane = 0; pane < context.panes.Count(); ++pane) {
    if (context.panes[pane].kind == ListKind::Echos && context.panes[pane].name == context.Shown().name) return pane;
  }
  return context.panes.ShownIndex();
}

// The latest request line naming the tag to the hubs of the shown network
// links it, and no robot said it would not.
bool RequestedFromAHub(const BrowserContext& context, std::string_view tag) {
  const std::size_t echoPane = EchoPaneOfShown(context);
  const auto status = context.journal.StatusOf(tag, [&context, echoPane](std::uint16_t zone) {
    const std::size_t pane = PaneOfZone(context, zone);
    return pane == echoPane || pane == context.panes.ShownIndex();
  });
  if (!status || !status->line->text.starts_with('+')) return false;
  switch (status->line->outcome) {
    case RequestOutcome::Waiting:
    case RequestOutcome::Forwarded:
    case RequestOutcome::Linked:
    case RequestOutcome::LinkedReadOnly:
    case RequestOutcome::AlreadyLinked:
    case RequestOutcome::Unrecognised: return true;
    default: return false;
  }
}

}  // namespace

std::optional<platform::DateTime> FlowingLastFile(BrowserContext& context, std::string_view tag) {
  if (context.Shown().kind != ListKind::FileEchos) return std::nullopt;
  const AreaArrival* arrival = Tickets(context).Of(tag);
  if (!arrival) return std::nullopt;
  if (!TaggedForLinking(context, tag) && !RequestedFromAHub(context, tag) && !LinkedInShownNetwork(context, tag)) {
    return std::nullopt;
  }
  return platform::LocalTimeOf(arrival->lastFile);
}

std::string FlowingText(BrowserContext& context, std::string_view tag) {
  const auto last = FlowingLastFile(context, tag);
  return last ? "Flowing: last file " + JournalDate(*last) : std::string();
}

}  // namespace zorblin
