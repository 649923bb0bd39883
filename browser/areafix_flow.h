#pragma once

namespace zorblin {

struct BrowserContext;

// Leaving the list with tagged echos: the tags are reviewed once more, the
// sysop confirms and picks a hub, and the AreaFix request is written to the
// netmail directory. Ends the program: exit code 5 after the request was
// written (a line after the closing banner names the hub, the number of
// lines and the file), 0 when none was sent. Returns only when the request
// could not be stored, or the chosen hub has no AreaFix name to address it
// to: the error window has said why, and the tagged list is as the review
// left it, for the list to go on.
void QuitWithAreaFix(BrowserContext& context);

// The last review in the tagged echos window and the question; true when the
// request is to be sent (the three windows then stay open for ChooseHub).
bool ReviewTaggedEchos(BrowserContext& context);

// The hub menu: the configured hubs, then "Cancel AreaFix" (also ESC).
// Returns the chosen item, 1 to HubCount + 1, and closes the windows of the
// review except the first.
int ChooseHub(BrowserContext& context);

}  // namespace zorblin
