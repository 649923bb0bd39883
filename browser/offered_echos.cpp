#include "browser/offered_echos.h"

#include <set>
#include <string>

#include "browser/browser_context.h"
#include "common/text/text_helpers.h"

namespace zorblin {

namespace {

std::string TagKey(std::string_view tag) { return UpperText(WithoutTrailingBlanks(tag)); }

}  // namespace

void AddOfferedEchos(BrowserContext& context) {
  EchoTagList& echos = context.echos;
  if (context.firstOfferedIndex < 0) context.firstOfferedIndex = echos.Count();
  echos.Truncate(context.firstOfferedIndex);
  context.offered.clear();
  std::set<std::string> known;
  for (int index = 0; index < context.firstOfferedIndex; ++index) known.insert(TagKey(echos.Tag(index)));
  for (const HubOffer& offer : context.journal.Offers()) {
    for (const OfferedEcho& echo : offer.echos) {
      if (!known.insert(TagKey(echo.tag)).second) continue;
      // A list as long as an int counts takes no more.
      if (echos.Append(echo.tag) < 0) return;
      context.offered.push_back({offer.hub, echo});
    }
  }
}

int IndexLastIndex(const BrowserContext& context) {
  return context.firstOfferedIndex < 0 ? context.echos.LastIndex() : context.firstOfferedIndex - 1;
}

bool IsOfferedEntry(const BrowserContext& context, int index) {
  return context.firstOfferedIndex >= 0 && index >= context.firstOfferedIndex &&
         index - context.firstOfferedIndex < static_cast<int>(context.offered.size());
}

}  // namespace zorblin
