#pragma once

namespace zorblin {

struct SetupContext;

enum class AddressMode { Own, Hub };

// "Address Entry": edits the own address, or hub `hubNumber` (1 to 5) with
// its AreaFix program name and password, field by field until "Quit" or ESC.
void AddressEntry(SetupContext& context, AddressMode mode, int hubNumber = 0);

}  // namespace zorblin
