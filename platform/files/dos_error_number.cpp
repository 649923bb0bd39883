#include "platform/files/dos_error_number.h"

#include <cerrno>

namespace zorblin::platform {

int DosErrorNumber(int errnoValue, FileOperation operation) {
  switch (errnoValue) {
    case ENOENT:
      // A missing directory on the way also gives ENOENT; callers that can
      // tell it apart ask for the parent first (see File).
      return operation == FileOperation::Search ? kDosPathNotFound : kDosFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kDosPathNotFound;
    case EMFILE:
    case ENFILE:
      return kDosTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EEXIST:
    case EBUSY:
      return kDosAccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDosWriteError;
    default:
      break;
  }
  switch (operation) {
    case FileOperation::Read:
      return kDosReadError;
    case FileOperation::Write:
    case FileOperation::Close:
      return kDosWriteError;
    default:
      return kDosAccessDenied;
  }
}

}  // namespace zorblin::platform
