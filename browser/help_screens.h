#pragma once

namespace zorblin {

struct BrowserContext;
struct Session;

// F1 in the echo list; with `severalNetworks` it also names ALT-N, with
// `fileEchos` (a network has a file-echo list) ALT-F.
void ShowHelp(Session& session, bool severalNetworks = false, bool fileEchos = false);
// F1 in the tagged echos window.
void ShowTaggedHelp(Session& session);
// F2 in the echo list: the banner in a window until ENTER.
void ShowInformation(Session& session);
// ALT-C in the echo list: empties the tagged list after "Y".
void ConfirmClearTags(BrowserContext& context);

}  // namespace zorblin
