#pragma once

#include "platform/clock/clock.h"

namespace zorblin::platform {

// The host's local date and time, for a program that runs without the
// terminal (and so without a Machine).
DateTime LocalTimeNow();

// The host's clock for such a program: its time is LocalTimeNow, and a
// delay only waits (there is no screen to show first).
class HostClock final : public Clock {
 public:
  void Delay(int milliseconds) override;
  DateTime Now() override { return LocalTimeNow(); }
};

}  // namespace zorblin::platform
