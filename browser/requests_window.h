#pragma once

namespace zorblin {

struct BrowserContext;

// ALT-R in the echo list: what drifted between each hub, the tosser and the
// journal (HubDriftLines, in red), then the AreaFix requests sent from here, newest first,
// each line sent with what the hub said to it (the robot's own words where
// they were not understood, "password refused" in red). Up, Down, PgUp,
// PgDn, Home and End scroll; ESC or Enter closes the window.
void ShowRequestsWindow(BrowserContext& context);

}  // namespace zorblin
