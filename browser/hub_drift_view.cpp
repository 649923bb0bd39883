/*
 * Keeps, for each configured hub, what the journal says is linked there and how that differs from
 * the tosser, and answers the echo list's questions about a tag from it. NoteHubLinks rebuilds
 * context.hubLinks as a snapshot, so it must run again after the journal changes. HubDriftLines,
 * LinkedAtHubOnly and WhereLinkedRows only read that snapshot. Tags are compared by AreaTags::Key,
 * and the per-hub lists are searched with binary_search, so they must be sorted by that key.
 */
#include "browser/hub_drift_view.h"

#include <algorithm>

#include "areafix/hub_report.h"
#include "browser/browser_context.h"
#include "browser/network_panes.h"
#include "common/config/config_record.h"
#include "index/areas/area_tags.h"
#include "netmail/intl_address.h"

namespace zorblin {

namespace {

bool Holds(const std::vector<std::string>& sorted, const std::string& key) {
  return std::binary_search(sorted.begin(), sorted.end(), key);
}

// The hubs of the network shown (every hub while only FidoNet is in play).
bool InShownNetwork(const BrowserContext& context, const FidoAddress& hub) {
  // With a single network every hub counts, so the zone is not checked.
  return !SeveralNetworks(context) || ZoneOfShownNetwork(context, hub.zone);
}

// Linked at the hub and not in the tosser with it: as the drift says where
// the tosser names links, else not carried here at all.
bool AtHubOnly(const BrowserContext& context, const HubLinkState& state, const std::string& key) {
  if (!Holds(state.linked, key)) return false;
  if (context.areas.Used() && context.areas.tags.HasLinks()) return Holds(state.drift.atHubOnly, key);
  return !LinkedInShownNetwork(context, key);
}

}  // namespace

void NoteHubLinks(BrowserContext& context) {
  const ConfigRecord& config = context.session.config;
  const AreaConfiguration& areas = context.areas;
  // nullopt when the tosser is unused or names no links; otherwise, the tags the tosser links with
  // that hub.
  const TosserLinksOf tosser = [&areas](const FidoAddress& hub) -> std::optional<std::vector<std::string>> {
    if (!areas.Used() || !areas.tags.HasLinks()) return std::nullopt;
    return areas.tags.LinkedWith(hub);
  };
  const platform::DateTime now = context.session.machine.clock.Now();
  context.hubLinks.clear();
  for (int i = 0; i < config.UsedHubCount(); ++i) {
    const FidoAddress& hub = config.hubs[static_cast<std::size_t>(i)].hubAddress;
    // A hub with no answer in the journal gets an empty linked list, so it never counts as linking
    // a tag; its drift is still computed over kDefaultDriftDays.
    context.hubLinks.push_back({hub, LinkedAtHub(context.journal, hub).value_or(std::vector<std::string>{}),
                                DriftOfHub(context.journal, hub, tosser, now, kDefaultDriftDays)});
  }
}

std::vector<std::string> HubDriftLines(const BrowserContext& context) {
  std::vector<std::string> lines;
  for (const HubLinkState& state : context.hubLinks) {
    // The rows of every hub are joined in configuration order, regardless of the network shown.
    for (std::string& line : DriftReportLines(state.drift)) lines.push_back(std::move(line));
  }
  return lines;
}

bool LinkedAtHubOnly(const BrowserContext& context, std::string_view tag) {
  const std::string key = AreaTags::Key(tag);
  // True as soon as one hub of the shown network has the tag only at the hub.
  return std::any_of(context.hubLinks.begin(), context.hubLinks.end(), [&](const HubLinkState& state) {
    return InShownNetwork(context, state.hub) && AtHubOnly(context, state, key);
  });
}

std::vector<std::string> WhereLinkedRows(const BrowserContext& context, std::string_view tag) {
  const std::string key = AreaTags::Key(tag);
  std::vector<std::string> rows;
  for (const HubLinkState& state : context.hubLinks) {
    if (!InShownNetwork(context, state.hub)) continue;
    const std::string hub = IntlAddressText(state.hub);
    // One hub can give both rows, and a hub outside the shown network gives none. For example, a
    // tag linked only at a hub gives "Linked at <hub>, not in the tosser".
    if (AtHubOnly(context, state, key)) rows.push_back("Linked at " + hub + ", not in the tosser");
    if (Holds(state.drift.inTosserOnly, key)) rows.push_back("In the tosser with " + hub + ", not linked at the hub");
  }
  return rows;
}

}  // namespace zorblin
