#include "platform/files/mapped_window.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>

namespace zorblin::platform {

namespace {
// A signal handler reaches no object of the program but through a variable
// of its own: the guard that is alive on this thread, if any.
thread_local MappedReadGuard* liveGuard = nullptr;

std::uint64_t PageSize() {
  const long size = ::sysconf(_SC_PAGESIZE);
  return size > 0 ? static_cast<std::uint64_t>(size) : 4096;
}
}  // namespace

std::optional<MappedWindow> MappedWindow::Map(const File& file, std::uint64_t offset, std::size_t length) {
  if (length == 0 || !file.IsOpen()) return std::nullopt;
  const std::uint64_t start = offset - offset % PageSize();
  const auto lead = static_cast<std::size_t>(offset - start);
  void* base = ::mmap(nullptr, lead + length, PROT_READ, MAP_PRIVATE, file.Descriptor(),
                      static_cast<off_t>(start));
  if (base == MAP_FAILED) return std::nullopt;
  // Read once, front to back: read ahead far, and keep the pages from
  // crowding out what the machine uses often.
  ::madvise(base, lead + length, MADV_SEQUENTIAL);
  return MappedWindow(base, lead + length, static_cast<const char*>(base) + lead, length);
}

MappedWindow::MappedWindow(MappedWindow&& other) noexcept
    : base_(other.base_), mappedLength_(other.mappedLength_), data_(other.data_), size_(other.size_) {
  other.base_ = nullptr;
}

MappedWindow::~MappedWindow() {
  if (base_ != nullptr) ::munmap(base_, mappedLength_);
}

MappedReadGuard::MappedReadGuard() {
  struct sigaction action {};
  action.sa_sigaction = &MappedReadGuard::OnBusError;
  // SA_NODEFER: the jump out of the handler leaves SIGBUS unblocked.
  action.sa_flags = SA_SIGINFO | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGBUS, &action, &previous_);
  liveGuard = this;
}

MappedReadGuard::~MappedReadGuard() {
  liveGuard = nullptr;
  ::sigaction(SIGBUS, &previous_, nullptr);
}

void MappedReadGuard::Arm(const MappedWindow& window) {
  // Every page of the mapping, the part of the last one past the file's end
  // too.
  begin_ = static_cast<const char*>(window.base_);
  const std::uint64_t page = PageSize();
  end_ = begin_ + (window.mappedLength_ + page - 1) / page * page;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  armed_ = 1;
}

void MappedReadGuard::Disarm() {
  armed_ = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

void MappedReadGuard::OnBusError(int signal, siginfo_t* info, void*) {
  MappedReadGuard* guard = liveGuard;
  const auto* address = static_cast<const char*>(info->si_addr);
  // si_code > 0: raised by the system for a fault, not sent by a program.
  const bool fault = info->si_code > 0;
  if (fault && guard != nullptr && guard->armed_ != 0 && address >= guard->begin_ && address < guard->end_) {
    guard->armed_ = 0;
    siglongjmp(guard->jump_, 1);
  }
  // Anything else goes to whoever handled SIGBUS before: a fault once the
  // faulting instruction runs again, a sent signal sent once more.
  if (guard != nullptr) {
    ::sigaction(signal, &guard->previous_, nullptr);
  } else {
    ::signal(signal, SIG_DFL);
  }
  if (!fault) ::raise(signal);
}

}  // namespace zorblin::platform
