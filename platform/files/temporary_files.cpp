#include "platform/files/temporary_files.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstring>
#include <ctime>

namespace zorblin::platform {

namespace {

// ---- Process-wide state for the signal handler (see the header). ----------
constexpr std::array<int, 4> kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::size_t kPathCapacity = 4096;

struct PendingRemoval {
  volatile std::sig_atomic_t ready = 0;
  char path[kPathCapacity] = {};
  std::array<struct sigaction, kEndingSignals.size()> previous{};
  std::array<bool, kEndingSignals.size()> installed{};
};

PendingRemoval gRemoval;
// -----------------------------------------------------------------------------

// Async-signal-safe: unlink(2) and sigaction(2) only. The signal is blocked
// while this runs; once it returns, the same signal, raised again, reaches
// the handler that was there before.
void OnEndingSignal(int signalNumber) {
  const int savedErrno = errno;
  if (gRemoval.ready != 0) {
    ::unlink(gRemoval.path);
    gRemoval.ready = 0;
  }
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    if (kEndingSignals[i] == signalNumber && gRemoval.installed[i]) {
      ::sigaction(signalNumber, &gRemoval.previous[i], nullptr);
      gRemoval.installed[i] = false;
    }
  }
  ::raise(signalNumber);
  errno = savedErrno;
}

}  // namespace

int RemoveStaleTemporaries(const std::filesystem::path& directory, std::string_view prefix,
                           std::string_view suffix, std::chrono::seconds age) {
  const std::time_t now = std::time(nullptr);
  int removed = 0;
  std::error_code error;
  const std::filesystem::path where = directory.empty() ? std::filesystem::path(".") : directory;
  for (std::filesystem::directory_iterator it(where, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.size() < prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix)) {
      continue;
    }
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (now - info.st_mtime <= age.count()) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

RemoveOnSignal::RemoveOnSignal(const std::filesystem::path& path) {
  const std::string text = path.string();
  gRemoval.ready = 0;
  if (text.size() >= kPathCapacity) return;  // no such paths on this system
  std::memcpy(gRemoval.path, text.c_str(), text.size() + 1);
  gRemoval.ready = 1;
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    gRemoval.installed[i] = false;
    struct sigaction current {};
    if (::sigaction(kEndingSignals[i], nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = OnEndingSignal;
    if (::sigaction(kEndingSignals[i], &action, &gRemoval.previous[i]) == 0) gRemoval.installed[i] = true;
  }
}

RemoveOnSignal::~RemoveOnSignal() {
  gRemoval.ready = 0;
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    if (gRemoval.installed[i]) ::sigaction(kEndingSignals[i], &gRemoval.previous[i], nullptr);
    gRemoval.installed[i] = false;
  }
}

}  // namespace zorblin::platform
