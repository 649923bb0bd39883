#pragma once

namespace zorblin {

struct SetupContext;

// One pass of the "Config Options" menu: a fresh menu window with the bar on
// its first item, the chosen screen, and on "Quit to DOS" (or ESC) the review
// screen when something was edited. Every pass leaves no window open.
void RunMainMenu(SetupContext& context);

}  // namespace zorblin
