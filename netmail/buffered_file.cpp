/*
 * Serves reads and writes of a file through one window of kWindowSize bytes held in memory. Open
 * or Attach records the file's size and leaves nothing loaded. Read and Write copy through the
 * window chunk by chunk, and they call Load whenever the position falls outside what Inside
 * accepts; Load first writes back a dirty window. Flush writes the whole window at its start and
 * grows the recorded size. Every failure goes through Fail, which records the error numbers and
 * returns false.
 */
#include "netmail/buffered_file.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/exit/program_exit.h"
#include "platform/files/dos_error_number.h"

namespace zorblin {

namespace {
// Offsets are kept in 32 bits: a larger file is refused on Attach, and a write that would pass
// this limit fails before it starts.
constexpr std::uint64_t kLargestOffset = std::numeric_limits<std::uint32_t>::max();
}  // namespace

BufferedFile::BufferedFile() : window_(kWindowSize) {}

BufferedFile::~BufferedFile() { BufferedFile::Done(); }

bool BufferedFile::Fail(int dosError, int systemError) {
  lastError_ = dosError;
  lastSystemError_ = systemError;
  return false;
}

void BufferedFile::Done() {
  if (open_) Close();
}

bool BufferedFile::Open(const std::filesystem::path& path, std::uint8_t dosOpenMode) {
  if (open_) return Fail(platform::kDosAccessDenied);
  using Mode = platform::File::Mode;
  try {
    // A missing file is made, empty, whatever the mode asks.
    if ((dosOpenMode & 0x07) != 0) return Attach(platform::File::Open(path, Mode::ReadWrite));
    // Access 0 tries a read-only open first. Only a not-found error falls through to creating an
    // empty file; any other error reaches the outer handler.
    try {
      return Attach(platform::File::Open(path, Mode::Read));
    } catch (const platform::DosError& error) {
      if (error.Number() != platform::kDosFileNotFound) throw;
    }
    return Attach(platform::File::Open(path, Mode::CreateTruncate));
  } catch (const platform::DosError& error) {
    return Fail(error.Number(), error.SystemError());
  }
}

bool BufferedFile::Attach(platform::File file) {
  if (open_) return Fail(platform::kDosAccessDenied);
  try {
    const std::uint64_t size = file.Size();
    if (size > kLargestOffset) return Fail(platform::kDosAccessDenied);
    file_ = std::move(file);
    fileSize_ = static_cast<std::uint32_t>(size);
  } catch (const platform::DosError& error) {
    return Fail(error.Number(), error.SystemError());
  }
  // Every open starts at position 0 with no window loaded, so the first read or write goes through
  // Load.
  open_ = true;
  position_ = 0;
  windowStart_ = kNothingLoaded;
  windowFill_ = 0;
  dirty_ = false;
  return true;
}

// The offsets the window can serve without going to the disk: its loaded
// bytes, and the byte just after them while the window has room (where an
// append goes on).
bool BufferedFile::Inside(std::uint32_t offset) const {
  if (windowStart_ < 0) return false;
  const auto start = static_cast<std::uint64_t>(windowStart_);
  // Example: with the window at 4000 holding 1000 bytes, offsets 4000 to 5000 are inside, and 5000
  // is where an append goes on. Offset 5001 is outside. A full window (fill 4000) excludes 8000.
  return offset >= start && offset < start + kWindowSize && offset <= start + windowFill_;
}

// Puts the window's start exactly at `offset`. At the end of the file nothing is read and the
// window starts empty, ready for appends. A failed read leaves nothing loaded, so the next access
// tries again.
bool BufferedFile::Load(std::uint32_t offset) {
  if (dirty_ && !Flush()) return false;
  windowStart_ = offset;
  windowFill_ = 0;
  if (offset != fileSize_) {
    try {
      windowFill_ = static_cast<std::uint16_t>(file_.ReadAt(offset, window_.data(), kWindowSize));
    } catch (const platform::DosError& error) {
      windowStart_ = kNothingLoaded;
      return Fail(error.Number(), error.SystemError());
    }
  }
  position_ = offset;
  return true;
}

bool BufferedFile::Seek(std::uint32_t offset) {
  if (!open_) return Fail(kDosInvalidHandle);
  if (!Inside(offset)) return Load(offset);
  position_ = offset;
  return true;
}

bool BufferedFile::Write(const void* source, std::size_t count) {
  if (!open_) return Fail(kDosInvalidHandle);
  // The whole write is checked against the 32-bit limit before any byte is copied, so a refused
  // write changes nothing.
  if (position_ + static_cast<std::uint64_t>(count) > kLargestOffset) {
    return Fail(platform::kDosWriteError);
  }
  const auto* in = static_cast<const std::uint8_t*>(source);
  while (count > 0) {
    if (!Inside(position_) && !Load(position_)) return false;
    const auto offset = static_cast<std::size_t>(position_ - windowStart_);
    // Each pass fills the window at most to its end. The Seek that follows then leaves the window,
    // which writes it back and loads the next offset.
    const std::size_t chunk = std::min(count, kWindowSize - offset);
    std::memcpy(window_.data() + offset, in, chunk);
    dirty_ = true;
    windowFill_ = static_cast<std::uint16_t>(std::max<std::size_t>(windowFill_, offset + chunk));
    in += chunk;
    count -= chunk;
    if (!Seek(position_ + static_cast<std::uint32_t>(chunk))) return false;
  }
  return true;
}

bool BufferedFile::Read(void* destination, std::size_t count, std::size_t& countRead) {
  countRead = 0;
  if (!open_) return Fail(kDosInvalidHandle);
  auto* out = static_cast<std::uint8_t*>(destination);
  while (count > 0) {
    if (!Inside(position_) && !Load(position_)) return false;
    const auto offset = static_cast<std::size_t>(position_ - windowStart_);
    // Copies only loaded bytes. When the position sits at the fill, the chunk is 0 and the loop
    // ends with a short count.
    const std::size_t chunk = std::min(count, windowFill_ - offset);
    if (chunk == 0) break;  // the end of the file
    std::memcpy(out, window_.data() + offset, chunk);
    out += chunk;
    count -= chunk;
    countRead += chunk;
    if (!Seek(position_ + static_cast<std::uint32_t>(chunk))) return false;
  }
  return true;
}

bool BufferedFile::Flush() {
  if (!open_) return Fail(kDosInvalidHandle);
  if (!dirty_) return true;
  try {
    // The whole window is written from its start, bytes only read included, so it reaches the disk
    // as one block.
    file_.Seek(static_cast<std::uint64_t>(windowStart_));
    file_.Write(window_.data(), windowFill_);
  } catch (const platform::DosError& error) {
    return Fail(error.Number(), error.SystemError());
  }
  fileSize_ = std::max<std::uint32_t>(fileSize_, static_cast<std::uint32_t>(windowStart_ + windowFill_));
  dirty_ = false;
  return true;
}

std::uint32_t BufferedFile::FileSize() const {
  if (windowStart_ < 0) return fileSize_;
  return std::max<std::uint32_t>(fileSize_, static_cast<std::uint32_t>(windowStart_ + windowFill_));
}

bool BufferedFile::Sync() {
  if (!Flush()) return false;
  try {
    file_.Sync();
  } catch (const platform::DosError& error) {
    return Fail(error.Number(), error.SystemError());
  }
  return true;
}

bool BufferedFile::SetPermissions(unsigned permissions) {
  if (!open_) return Fail(kDosInvalidHandle);
  try {
    file_.SetPermissions(permissions);
  } catch (const platform::DosError& error) {
    return Fail(error.Number(), error.SystemError());
  }
  return true;
}

bool BufferedFile::Close() {
  if (!open_) return Fail(kDosInvalidHandle);
  // A failed write-back keeps the file open and dirty, so Close can be called again.
  if (dirty_ && !Flush()) return false;
  // State is cleared before the handle is closed, so a failed close still leaves the object
  // closed.
  open_ = false;
  windowStart_ = kNothingLoaded;
  windowFill_ = 0;
  try {
    file_.Close();
  } catch (const platform::DosError& error) {
    return Fail(error.Number(), error.SystemError());
  }
  return true;
}

}  // namespace zorblin
