#pragma once

#include <time.h>

#include <cstdint>

namespace zorblin::platform {

// Milliseconds on the monotonic clock (no system call on Linux, ~25 ns).
inline std::int64_t MonotonicMs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The same clock as of the last timer tick (a few milliseconds coarse, ~5 ns):
// for throttles that hot loops ask on every round.
inline std::int64_t CoarseMonotonicMs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace zorblin::platform
