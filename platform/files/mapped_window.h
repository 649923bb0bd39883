#pragma once

#include <csetjmp>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/files/file.h"

namespace zorblin::platform {

// A read-only mapping of part of a file: a scan over it reads the page cache
// where it lies instead of copying every byte out of it first.
class MappedWindow {
 public:
  // Maps `length` bytes from `offset` (any offset; the mapping itself starts
  // at the page before it). None when the system will not map the file;
  // read it instead then.
  static std::optional<MappedWindow> Map(const File& file, std::uint64_t offset, std::size_t length);

  MappedWindow(MappedWindow&& other) noexcept;
  MappedWindow& operator=(MappedWindow&& other) = delete;
  MappedWindow(const MappedWindow&) = delete;
  MappedWindow& operator=(const MappedWindow&) = delete;
  ~MappedWindow();

  // The byte at `offset`, and how many follow it in the mapping.
  const char* Data() const { return data_; }
  std::size_t Size() const { return size_; }

 private:
  friend class MappedReadGuard;
  MappedWindow(void* base, std::size_t mappedLength, const char* data, std::size_t size)
      : base_(base), mappedLength_(mappedLength), data_(data), size_(size) {}

  void* base_;
  std::size_t mappedLength_;
  const char* data_;
  std::size_t size_;
};

// Another program may shrink a file while it is mapped (an EList unpacked
// over the old one); reading a page past its new end then raises SIGBUS,
// which would end the program. While a guard lives, such a fault inside
// Run() ends only that read: Run() returns false. One guard at a time on a
// thread; what Run() reads must hold nothing that needs destroying, since a
// fault leaves it by a jump.
class MappedReadGuard {
 public:
  MappedReadGuard();
  ~MappedReadGuard();
  MappedReadGuard(const MappedReadGuard&) = delete;
  MappedReadGuard& operator=(const MappedReadGuard&) = delete;

  template <class Read>
  bool Run(const MappedWindow& window, Read&& read) {
    Arm(window);
    // Without the signal mask: the handler is installed so that SIGBUS stays
    // unblocked after the jump.
    if (sigsetjmp(jump_, 0) != 0) return false;
    read();
    Disarm();
    return true;
  }

 private:
  void Arm(const MappedWindow& window);
  void Disarm();
  static void OnBusError(int signal, siginfo_t* info, void* context);

  sigjmp_buf jump_{};
  const char* begin_ = nullptr;
  const char* end_ = nullptr;
  volatile std::sig_atomic_t armed_ = 0;
  struct sigaction previous_ {};
};

}  // namespace zorblin::platform
