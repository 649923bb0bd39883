#pragma once

#include <cstdint>

#include "platform/clock/clock.h"

namespace zorblin::platform {

// The host's local date and time, for a program that runs without the
// terminal (and so without a Machine).
DateTime LocalTimeNow();
// The host's local date and time of a moment given in seconds since 1970
// (a file's time, a ticket's date).
DateTime LocalTimeOf(std::int64_t unixSeconds);

// The host's clock for such a program: its time is LocalTimeNow, and a
// delay only waits (there is no screen to show first).
class HostClock final : public Clock {
 public:
  void Delay(int milliseconds) override;
  DateTime Now() override { return LocalTimeNow(); }
};

}  // namespace zorblin::platform
