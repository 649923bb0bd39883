#pragma once

namespace zorblin {

struct SetupContext;

// "Hub Information": the configured hubs, "Add New Hub" (refused with a beep
// once there are five) and "Quit to Main Menu"; a hub's number, "A" or "Q"
// chooses at once. It runs on top of the main menu window and closes both
// windows when the sysop quits.
void HubList(SetupContext& context);

}  // namespace zorblin
