#pragma once

#include "common/runtime/exit_codes.h"

namespace zorblin {

struct BrowserContext;

// Leaving the list with tagged echos: the tags are reviewed once more (each
// network's in turn), the sysop confirms and picks a hub of each network
// (no menu where several networks are listed and one has a single hub),
// and one AreaFix request a network is written to the netmail directory,
// each from the address its hub knows us by. Ends the program: exit code 5
// after the requests were written (a line after the closing banner names
// each one's hub, number of lines and file), 0 when none was sent. Returns
// only when a request could not be stored, or a chosen hub has no AreaFix
// name to address it to: the error window has said why, the tags of that
// network are as the review left them (those of a network whose request
// was written before are gone), for the list to go on.
void QuitWithAreaFix(BrowserContext& context);

// The last review in the tagged echos window and the question; true when the
// request is to be sent (the three windows then stay open for ChooseHub).
// With several networks the tagged echos window shows each network's tags
// in turn, its name on the frame; the last one's stays open.
bool ReviewTaggedEchos(BrowserContext& context);

// The hub menu: the configured hubs of the network shown, then "Cancel
// AreaFix" (also ESC). Returns the chosen item, 1 to their count + 1, and
// closes the windows of the review except the first.
int ChooseHub(BrowserContext& context);

}  // namespace zorblin
