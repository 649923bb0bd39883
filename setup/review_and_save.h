#pragma once

namespace zorblin {

struct SetupContext;

// "Current Configuration": the main settings, then two one-key questions:
// save (Y writes ZORBLIN.CFG) and quit (Y ends the main loop). Any other key,
// Enter and ESC included, means no. While a hub in use has no AreaFix name,
// the save is refused in place of its question, naming the hubs.
void ReviewAndSave(SetupContext& context);

}  // namespace zorblin
