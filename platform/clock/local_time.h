#pragma once

#include "platform/clock/clock.h"

namespace zorblin::platform {

// The host's local date and time, for a program that runs without the
// terminal (and so without a Machine).
DateTime LocalTimeNow();

}  // namespace zorblin::platform
