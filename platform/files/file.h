#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/dos_error_number.h"

namespace zorblin::platform {

// Which file a name leads to: the same identity is the same file, under
// whatever name.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// An open file. Every failure raises DosError with the DOS error number and
// the name the program knows the file by.
class File {
 public:
  enum class Mode {
    Read,            // existing file, read only
    ReadWrite,       // existing file, or created when missing
    CreateTruncate,  // created, or emptied when it exists
    Append,          // existing file, or created when missing; every write lands at its end
  };
  enum class LockKind { Shared, Exclusive };

  // `displayName` is the name in error reports (the DOS name as the program
  // spelled it); empty means the host path. Only regular files open: a
  // directory, FIFO or device is access denied (DOS error 5), at once. A
  // file the open creates gets `createPermissions` less the umask.
  static File Open(const std::filesystem::path& path, Mode mode, std::string displayName = {},
                   unsigned createPermissions = 0666);

  // Creates a new file with a name nobody else can have chosen, exclusively,
  // in `directory`: "<prefix>XXXXXX<suffix>" with six random characters.
  // `permissions` are masked with the process umask.
  static File CreateUnique(const std::filesystem::path& directory, std::string_view prefix,
                           std::string_view suffix, unsigned permissions = 0666,
                           std::string displayName = {});

  // A file with no name at all in `directory` (Linux O_TMPFILE): nothing of
  // it is left on the disk if the program dies before NameUnique. None where
  // the system or the file system refuses such files.
  static std::optional<File> CreateUnnamed(const std::filesystem::path& directory, unsigned permissions = 0666,
                                           std::string displayName = {});

  File() = default;
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  bool IsOpen() const { return fd_ >= 0; }
  // The system's descriptor, for services this class does not wrap (a
  // mapping); it stays owned by the file.
  int Descriptor() const { return fd_; }
  const std::filesystem::path& Path() const { return path_; }
  const std::string& DisplayName() const { return displayName_; }

  // Reads up to `count` bytes at the current position; fewer only at the end
  // of the file.
  std::size_t Read(void* destination, std::size_t count);
  // Reads up to `count` bytes at `offset` without moving the position.
  std::size_t ReadAt(std::uint64_t offset, void* destination, std::size_t count);
  // Writes all bytes or raises DosError 101.
  void Write(const void* source, std::size_t count);
  void Write(std::string_view bytes) { Write(bytes.data(), bytes.size()); }
  void Seek(std::uint64_t offset);
  std::uint64_t Position() const;
  std::uint64_t Size() const;
  // Puts the file's data on the disk (so that a rename after it never shows
  // a half-written file).
  void Sync();
  // Asks the system to start putting what was written so far on the disk,
  // without waiting for it: a long write then overlaps with the disk, and the
  // final Sync has little left to wait for. Advice only; never fails.
  void StartWriteBack();
  void Close();

  // Advisory locks of the whole file between programs that ask for them
  // (flock): held by this open file until Unlock or Close, and let go by the
  // system when the program ends however it ends. Lock waits for it.
  void Lock(LockKind kind);
  // False, at once, while another open file holds a lock in the way.
  bool TryLock(LockKind kind);
  void Unlock();
  // Cuts the file back (or lengthens it with zero bytes) to `size`.
  void Truncate(std::uint64_t size);
  // Sets the permissions, masked with the process umask.
  void SetPermissions(unsigned permissions);
  // Whether `path` still names this file (the same file, not one put in its
  // place since it was opened).
  bool IsAt(const std::filesystem::path& path) const;
  FileIdentity Identity() const;

  // Gives a file made by CreateUnnamed a fresh name "<prefix>XXXXXX<suffix>"
  // in `directory`; the name, from then on its path.
  const std::filesystem::path& NameUnique(const std::filesystem::path& directory, std::string_view prefix,
                                          std::string_view suffix);

 private:
  File(int fd, std::filesystem::path path, std::string displayName);
  [[noreturn]] void Fail(int errnoValue, FileOperation operation) const;

  int fd_ = -1;
  std::filesystem::path path_;
  std::string displayName_;
};

// Puts `bytes` in place of the file at `target`, whole or not at all: they
// are written to a new file beside it with `permissions` (masked with the
// umask), synced, then renamed over it; on failure the new file is removed
// and the DosError goes on.
void ReplaceFileWhole(const std::filesystem::path& target, std::string_view bytes, unsigned permissions,
                      std::string displayName);

// Gives `from` the name `to` only when no file of that name exists (a POSIX
// rename would silently replace it). False when `to` exists; DosError for
// other failures.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

// Gives `from` the name `to`, replacing what was there in one step.
void RenameReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace zorblin::platform
