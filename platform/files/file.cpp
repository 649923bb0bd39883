#include "platform/files/file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>

#include "platform/exit/program_exit.h"
#include "platform/files/dos_error_number.h"

namespace zorblin::platform {

namespace {

const char* OperationName(FileOperation operation) {
  switch (operation) {
    case FileOperation::Open: return "open";
    case FileOperation::Create: return "create";
    case FileOperation::Read: return "read";
    case FileOperation::Write: return "write";
    case FileOperation::Seek: return "seek";
    case FileOperation::Close: return "close";
    case FileOperation::Rename: return "rename";
    case FileOperation::Remove: return "erase";
    case FileOperation::Search: return "search";
  }
  return "access";
}

// ENOENT means "path not found" when the directory itself is missing.
int OpenErrorNumber(int errnoValue, const std::filesystem::path& path, FileOperation operation) {
  if (errnoValue == ENOENT) {
    std::error_code ignored;
    const auto parent = path.parent_path();
    if (!parent.empty() && !std::filesystem::is_directory(parent, ignored)) return kDosPathNotFound;
  }
  return DosErrorNumber(errnoValue, operation);
}

std::string NameFor(const std::filesystem::path& path, std::string displayName) {
  return displayName.empty() ? path.string() : std::move(displayName);
}

}  // namespace

File::File(int fd, std::filesystem::path path, std::string displayName)
    : fd_(fd), path_(std::move(path)), displayName_(std::move(displayName)) {}

File File::Open(const std::filesystem::path& path, Mode mode, std::string displayName, unsigned createPermissions) {
  int flags = O_CLOEXEC;
  FileOperation operation = FileOperation::Open;
  switch (mode) {
    case Mode::Read:
      flags |= O_RDONLY;
      break;
    case Mode::ReadWrite:
      flags |= O_RDWR | O_CREAT;
      break;
    case Mode::CreateTruncate:
      flags |= O_RDWR | O_CREAT | O_TRUNC;
      operation = FileOperation::Create;
      break;
    case Mode::Append:
      flags |= O_RDWR | O_CREAT | O_APPEND;
      break;
  }
  // Opened without blocking, so that a FIFO or a device under a file's name
  // cannot hold the program up; only regular files are taken.
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK, static_cast<mode_t>(createPermissions));
  std::string name = NameFor(path, std::move(displayName));
  if (fd < 0) {
    const int error = errno;
    // ENXIO: a FIFO without a reader, opened for writing.
    throw DosError(error == ENXIO ? kDosAccessDenied : OpenErrorNumber(error, path, operation),
                   OperationName(operation), name, error);
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw DosError(kDosAccessDenied, OperationName(operation), name);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return File(fd, path, std::move(name));
}

File File::CreateUnique(const std::filesystem::path& directory, std::string_view prefix,
                        std::string_view suffix, unsigned permissions, std::string displayName) {
  std::string pattern = (directory.empty() ? std::filesystem::path(".") : directory).string();
  if (pattern.back() != '/') pattern += '/';
  pattern += prefix;
  pattern += "XXXXXX";
  pattern += suffix;
  // mkstemps creates the file exclusively (O_EXCL) with mode 0600.
  const int fd = ::mkstemps(pattern.data(), static_cast<int>(suffix.size()));
  std::string name = NameFor(std::filesystem::path(pattern), std::move(displayName));
  if (fd < 0) {
    const int error = errno;
    throw DosError(OpenErrorNumber(error, directory / "x", FileOperation::Create), "create", name, error);
  }
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, static_cast<mode_t>(permissions) & ~mask);
  return File(fd, std::filesystem::path(pattern), std::move(name));
}

std::optional<File> File::CreateUnnamed(const std::filesystem::path& directory, unsigned permissions,
                                        std::string displayName) {
  const std::filesystem::path where = directory.empty() ? std::filesystem::path(".") : directory;
  const int fd = ::open(where.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, static_cast<mode_t>(permissions));
  std::string name = NameFor(where, std::move(displayName));
  if (fd < 0) {
    const int error = errno;
    // Kernels and file systems without unnamed files say so in these ways.
    if (error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOSYS) return std::nullopt;
    throw DosError(OpenErrorNumber(error, where / "x", FileOperation::Create), "create", name, error);
  }
  return File(fd, std::filesystem::path(), std::move(name));
}

const std::filesystem::path& File::NameUnique(const std::filesystem::path& directory, std::string_view prefix,
                                              std::string_view suffix) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  const std::string procPath = "/proc/self/fd/" + std::to_string(fd_);
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string leaf(prefix);
    for (int i = 0; i < 6; ++i) leaf += kLetters[random() % (sizeof kLetters - 1)];
    leaf += suffix;
    const std::filesystem::path candidate = (directory.empty() ? std::filesystem::path(".") : directory) / leaf;
    int result = ::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW);
    // Without /proc, the descriptor itself (a privileged call on most systems).
    if (result != 0 && errno == ENOENT) result = ::linkat(fd_, "", AT_FDCWD, candidate.c_str(), AT_EMPTY_PATH);
    if (result == 0) {
      path_ = candidate;
      return path_;
    }
    if (errno != EEXIST) Fail(errno, FileOperation::Create);
  }
  Fail(EEXIST, FileOperation::Create);
}

File::File(File&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      displayName_(std::move(other.displayName_)) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
    displayName_ = std::move(other.displayName_);
  }
  return *this;
}

File::~File() {
  if (fd_ >= 0) ::close(fd_);
}

void File::Fail(int errnoValue, FileOperation operation) const {
  throw DosError(DosErrorNumber(errnoValue, operation), OperationName(operation), displayName_, errnoValue);
}

std::size_t File::Read(void* destination, std::size_t count) {
  auto* out = static_cast<char*>(destination);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = ::read(fd_, out + done, count - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail(errno, FileOperation::Read);
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

std::size_t File::ReadAt(std::uint64_t offset, void* destination, std::size_t count) {
  auto* out = static_cast<char*>(destination);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got =
        ::pread(fd_, out + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail(errno, FileOperation::Read);
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void File::Write(const void* source, std::size_t count) {
  const auto* in = static_cast<const char*>(source);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t put = ::write(fd_, in + done, count - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      Fail(errno, FileOperation::Write);
    }
    if (put == 0) throw DosError(kDosWriteError, "write", displayName_);
    done += static_cast<std::size_t>(put);
  }
}

void File::Seek(std::uint64_t offset) {
  if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) {
    Fail(errno, FileOperation::Seek);
  }
}

std::uint64_t File::Position() const {
  const off_t position = ::lseek(fd_, 0, SEEK_CUR);
  if (position < 0) Fail(errno, FileOperation::Seek);
  return static_cast<std::uint64_t>(position);
}

std::uint64_t File::Size() const {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) Fail(errno, FileOperation::Read);
  return static_cast<std::uint64_t>(info.st_size);
}

void File::Sync() {
  if (::fsync(fd_) != 0 && errno != EINVAL) Fail(errno, FileOperation::Write);
}

void File::StartWriteBack() {
  if (fd_ >= 0) ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void File::Lock(LockKind kind) {
  while (::flock(fd_, kind == LockKind::Shared ? LOCK_SH : LOCK_EX) != 0) {
    if (errno != EINTR) Fail(errno, FileOperation::Open);
  }
}

bool File::TryLock(LockKind kind) {
  while (::flock(fd_, (kind == LockKind::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return false;
    if (errno != EINTR) Fail(errno, FileOperation::Open);
  }
  return true;
}

void File::Unlock() {
  if (fd_ >= 0) ::flock(fd_, LOCK_UN);
}

void File::Truncate(std::uint64_t size) {
  while (::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
    if (errno != EINTR) Fail(errno, FileOperation::Write);
  }
}

void File::SetPermissions(unsigned permissions) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (::fchmod(fd_, static_cast<mode_t>(permissions) & ~mask) != 0) Fail(errno, FileOperation::Write);
}

bool File::IsAt(const std::filesystem::path& path) const {
  struct stat mine {};
  struct stat named {};
  if (::fstat(fd_, &mine) != 0 || ::stat(path.c_str(), &named) != 0) return false;
  return mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
}

FileIdentity File::Identity() const {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) Fail(errno, FileOperation::Read);
  return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

void File::Close() {
  if (fd_ < 0) return;
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0 && errno != EINTR) Fail(errno, FileOperation::Close);
}

void ReplaceFileWhole(const std::filesystem::path& target, std::string_view bytes, unsigned permissions,
                      std::string displayName) {
  File file = File::CreateUnique(target.parent_path(), "ZORBLIN.", ".tmp", permissions, std::move(displayName));
  const auto temporary = file.Path();
  try {
    file.Write(bytes);
    file.Sync();
    file.Close();
    RenameReplacing(temporary, target);
  } catch (...) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw;
  }
}

bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS) {
    throw DosError(DosErrorNumber(errno, FileOperation::Rename), "rename", from.string(), errno);
  }
  // A file system without the no-replace rename: a hard link fails when the
  // name is taken, and then the old name goes.
  if (::link(from.c_str(), to.c_str()) != 0) {
    if (errno == EEXIST) return false;
    throw DosError(DosErrorNumber(errno, FileOperation::Rename), "rename", from.string(), errno);
  }
  ::unlink(from.c_str());
  return true;
}

void RenameReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    throw DosError(DosErrorNumber(errno, FileOperation::Rename), "rename", from.string(), errno);
  }
}

}  // namespace zorblin::platform
