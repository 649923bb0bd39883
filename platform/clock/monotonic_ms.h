#pragma once

#include <chrono>
#include <cstdint>

namespace zorblin::platform {

// Milliseconds on the monotonic clock. Cheap (no system call on Linux), so
// hot loops may ask it on every round.
inline std::int64_t MonotonicMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace zorblin::platform
