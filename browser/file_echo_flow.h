#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/clock.h"

namespace zorblin {

struct BrowserContext;

// Whether the files of a file echo come in: a ticket in the mailer's inbound
// names a file echo of the shown list that the sysop asked a hub for (tagged
// here, or the latest request line naming it links it and no robot refused
// it) or that is linked here already. The inbound's tickets are read when a
// list of file echos first asks, never at the start, and only read: the tick
// processor moves them. A ticket of a file echo not asked for marks nothing.

// The local date of the newest file of `tag`, when the list shown holds file
// echos and `tag` flows; none otherwise.
std::optional<platform::DateTime> FlowingLastFile(BrowserContext& context, std::string_view tag);

// "Flowing: last file 2026-12-10" for the information window; empty when
// the file echo does not flow.
std::string FlowingText(BrowserContext& context, std::string_view tag);

}  // namespace zorblin
