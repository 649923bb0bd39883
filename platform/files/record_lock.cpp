#include "platform/files/record_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/exit/program_exit.h"
#include "platform/files/dos_error_number.h"

namespace zorblin::platform {

namespace {

int SetRecordLock(File& file, short type, std::uint64_t offset, std::uint64_t length) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = static_cast<off_t>(offset);
  range.l_len = static_cast<off_t>(length);
  int result = 0;
  while ((result = ::fcntl(file.Descriptor(), F_SETLK, &range)) != 0 && errno == EINTR) {
  }
  return result == 0 ? 0 : errno;
}

}  // namespace

bool TryLockRecord(File& file, std::uint64_t offset, std::uint64_t length) {
  const int error = SetRecordLock(file, F_WRLCK, offset, length);
  if (error == 0) return true;
  if (error == EACCES || error == EAGAIN) return false;
  throw DosError(DosErrorNumber(error, FileOperation::Open), "lock", file.DisplayName(), error);
}

void UnlockRecord(File& file, std::uint64_t offset, std::uint64_t length) {
  if (file.IsOpen()) SetRecordLock(file, F_UNLCK, offset, length);
}

}  // namespace zorblin::platform
