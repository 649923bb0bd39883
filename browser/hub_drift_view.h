#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorblin {

struct BrowserContext;

// Reads each configured hub's links and drift (HubLinkState) into the
// context: after every reading of the journal.
void NoteHubLinks(BrowserContext& context);

// For ALT-R, above the requests: the report's lines of every hub, as
// `zorblin --report` prints them; none when all agrees.
std::vector<std::string> HubDriftLines(const BrowserContext& context);

// Whether a hub of the network shown has the echo linked to us while the
// sysop's tosser does not carry it with that hub.
bool LinkedAtHubOnly(const BrowserContext& context, std::string_view tag);

// For the information window: where the echo is linked and where not, one
// row a hub of the network shown whose links and the tosser's disagree
// ("Linked at 1:234/5, not in the tosser", "In the tosser with 1:234/5,
// not linked at the hub").
std::vector<std::string> WhereLinkedRows(const BrowserContext& context, std::string_view tag);

}  // namespace zorblin
