#pragma once

#include <cstdint>

#include "platform/files/file.h"

namespace zorblin::platform {

// A POSIX record lock (fcntl) on a range of an open file: the lock that
// message-base tools share with each other, unlike the whole-file lock of
// File::Lock. It belongs to the process, not to the open file: closing any
// other descriptor of the same file in this process lets it go, so a holder
// keeps one descriptor of the file for as long as it holds the lock.
//
// Takes an exclusive lock on `length` bytes from `offset`; false, at once,
// when another process holds a lock in the way.
bool TryLockRecord(File& file, std::uint64_t offset, std::uint64_t length);
// Lets the range go.
void UnlockRecord(File& file, std::uint64_t offset, std::uint64_t length);

}  // namespace zorblin::platform
