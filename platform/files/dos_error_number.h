#pragma once

namespace zorblin::platform {

// What a failed system call was doing; decides the DOS error number of an
// errno that DOS had no exact match for.
enum class FileOperation { Open, Create, Read, Write, Seek, Close, Rename, Remove, Search };

// The DOS error number for an errno: 2 file not found, 3 path not found,
// 4 too many open files, 5 access denied, 100 disk read error, 101 disk
// write error.
int DosErrorNumber(int errnoValue, FileOperation operation);

inline constexpr int kDosFileNotFound = 2;
inline constexpr int kDosPathNotFound = 3;
inline constexpr int kDosTooManyOpenFiles = 4;
inline constexpr int kDosAccessDenied = 5;
inline constexpr int kDosReadError = 100;
inline constexpr int kDosWriteError = 101;

}  // namespace zorblin::platform
