#include "browser/offered_echos.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "browser/browser_context.h"
#include "browser/offered_tag_table.h"

namespace zorblin {

void AddOfferedEchos(BrowserContext& context) {
  NetworkPane& shown = context.Shown();
  EchoTagList& echos = shown.echos;
  if (shown.firstOfferedIndex < 0) shown.firstOfferedIndex = echos.Count();
  echos.Truncate(shown.firstOfferedIndex);
  shown.offered.clear();

  // The first offer of each tag, in the order of the hubs' lists. Mostly no
  // hub offered anything, and then the index is not even looked at.
  std::size_t listed = 0;
  // Each network's list shows what the hubs of that network offer: its
  // echos what their AreaFix robots list, its file echos what their file
  // robots list.
  const auto ours = [&context, &shown](const HubOffer& offer) {
    return context.panes[context.panes.PaneOfZone(offer.hub.zone)].name == shown.name;
  };
  const std::vector<HubOffer>& offers =
      shown.kind == ListKind::FileEchos ? context.journal.FileOffers() : context.journal.Offers();
  for (const HubOffer& offer : offers) {
    if (ours(offer)) listed += offer.echos.size();
  }
  if (listed == 0) return;
  OfferedTagTable tags(listed);
  std::vector<std::pair<const HubOffer*, const OfferedEcho*>> candidates;
  for (const HubOffer& offer : offers) {
    if (!ours(offer)) continue;
    for (const OfferedEcho& echo : offer.echos) {
      if (!tags.FindOrAdd(echo.tag)) candidates.emplace_back(&offer, &echo);
    }
  }
  // What the index holds is no offer: one pass over the index, only the
  // offered tags held in memory.
  std::vector<bool> inIndex(tags.Size(), false);
  tags.MarkHeldIn(echos, shown.firstOfferedIndex, inIndex);
  for (std::size_t number = 0; number < candidates.size(); ++number) {
    if (inIndex[number]) continue;
    const auto& [offer, echo] = candidates[number];
    // A list as long as an int counts takes no more.
    if (echos.Append(echo->tag) < 0) return;
    shown.offered.push_back({offer->hub, *echo});
  }
}

int IndexLastIndex(const BrowserContext& context) {
  const NetworkPane& shown = context.Shown();
  return shown.firstOfferedIndex < 0 ? shown.echos.LastIndex() : shown.firstOfferedIndex - 1;
}

bool IsOfferedEntry(const BrowserContext& context, int index) {
  const NetworkPane& shown = context.Shown();
  return shown.firstOfferedIndex >= 0 && index >= shown.firstOfferedIndex &&
         index - shown.firstOfferedIndex < static_cast<int>(shown.offered.size());
}

}  // namespace zorblin
