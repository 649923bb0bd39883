#pragma once

#include <cstdint>

#include "platform/files/file.h"
#include "platform/files/record_lock.h"

namespace zorblin::jam {

// Every JAM tool locks a base by byte 0 of its .jhr (an fcntl record lock).
inline constexpr std::uint64_t kLockOffset = 0;
inline constexpr std::uint64_t kLockLength = 1;

inline bool TryLockBase(platform::File& headers) {
  return platform::TryLockRecord(headers, kLockOffset, kLockLength);
}

// Lets the base go at the end of a scope that locked it. The lock is the
// process's: no other descriptor of the .jhr may be closed while it is held.
class BaseLockHold {
 public:
  explicit BaseLockHold(platform::File& headers) : headers_(headers) {}
  ~BaseLockHold() { platform::UnlockRecord(headers_, kLockOffset, kLockLength); }
  BaseLockHold(const BaseLockHold&) = delete;
  BaseLockHold& operator=(const BaseLockHold&) = delete;

 private:
  platform::File& headers_;
};

}  // namespace zorblin::jam
