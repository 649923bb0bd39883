#pragma once

namespace zorblin {

struct SetupContext;

// The "System Information" menu: the sysop's name, the three directories,
// the index format, the own address and the editor path. It runs on top of
// the main menu window and closes both windows when the sysop returns.
void RunSystemInformation(SetupContext& context);

}  // namespace zorblin
