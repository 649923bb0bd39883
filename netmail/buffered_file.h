#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/files/file.h"

namespace zorblin {

// DOS open modes: access in bits 0-2 (0 read, 1 write, 2 read/write), sharing
// in bits 4-6 (0x40 deny none).
inline constexpr std::uint8_t kOpenReadDenyNone = 0x40;
inline constexpr std::uint8_t kOpenReadWriteDenyNone = 0x42;

// The DOS error of an operation on a file that is not open (invalid handle).
inline constexpr int kDosInvalidHandle = 6;

// A file reached through one window of 4000 bytes held in memory. Writes land
// in the window and reach the disk in one block when the position leaves the
// window, on Flush and on Close; reads are served from the window and load
// the next 4000 bytes when they run past it.
//
// Every operation reports failure as false and records the DOS error number
// (LastError). DOS retried block transfers while a sharing conflict (error 5)
// came back; POSIX has no share modes, so an open file never meets such a
// conflict. An error 5 here is a real refusal and is reported at once,
// without retries.
class BufferedFile {
 public:
  static constexpr std::size_t kWindowSize = 4000;
  // Window start while nothing is loaded.
  static constexpr std::int64_t kNothingLoaded = -10;

  BufferedFile();
  virtual ~BufferedFile();
  BufferedFile(const BufferedFile&) = delete;
  BufferedFile& operator=(const BufferedFile&) = delete;

  // Closes the file if it is still open (a dirty window is written back);
  // errors are ignored.
  virtual void Done();
  // Opens `path` with a DOS open mode: an existing file is opened (read only
  // for access 0, else for reading and writing), a missing one is created.
  virtual bool Open(const std::filesystem::path& path, std::uint8_t dosOpenMode);
  // Writes back a dirty window, then closes the file.
  virtual bool Close();
  // Copies up to `count` bytes from the position on; at the end of the file
  // fewer (`countRead`) are delivered and the result is still true.
  virtual bool Read(void* destination, std::size_t count, std::size_t& countRead);
  // Copies `count` bytes into the file at the position; at or after the end
  // the file grows.
  virtual bool Write(const void* source, std::size_t count);
  // Moves the position; leaving the window writes back a dirty window and
  // loads the window from the new position.
  virtual bool Seek(std::uint32_t offset);
  // Writes a dirty window back to the disk.
  virtual bool Flush();
  // The length of the file including bytes still waiting in the window.
  virtual std::uint32_t FileSize() const;

  // Takes over a file that is already open (the work file, created
  // exclusively); the same start as Open.
  bool Attach(platform::File file);
  // Writes back a dirty window and puts the file's data on the disk.
  bool Sync();
  // Sets the file's permissions, less the umask.
  bool SetPermissions(unsigned permissions);

  bool IsOpen() const { return open_; }
  std::uint32_t Position() const { return position_; }
  int LastError() const { return lastError_; }
  // The system's error number behind LastError; 0 when it had none.
  int LastSystemError() const { return lastSystemError_; }
  std::int64_t WindowStart() const { return windowStart_; }
  std::uint16_t WindowFill() const { return windowFill_; }
  bool Dirty() const { return dirty_; }

 protected:
  // Records a DOS error (and the system's, where known); always false, for
  // `return Fail(...)`.
  bool Fail(int dosError, int systemError = 0);

 private:
  bool Inside(std::uint32_t offset) const;
  bool Load(std::uint32_t offset);

  platform::File file_;
  std::vector<std::uint8_t> window_;
  std::int64_t windowStart_ = kNothingLoaded;
  std::uint16_t windowFill_ = 0;
  std::uint32_t fileSize_ = 0;
  bool dirty_ = false;
  bool open_ = false;
  std::uint32_t position_ = 0;
  int lastError_ = 0;
  int lastSystemError_ = 0;
};

}  // namespace zorblin
