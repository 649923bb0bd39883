#include "platform/tty/terminal_signals.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace zorblin::platform {

namespace {

// ---- Process-wide state for the signal handlers (see the header). ----------
// Room for the palette put back too (16 OSC 4 settings).
constexpr std::size_t kUndoCapacity = 2048;
constexpr std::size_t kLineEndingCapacity = 32;

struct RestoreState {
  volatile std::sig_atomic_t modesReady = 0;
  int modesFd = -1;
  termios modes{};
  volatile std::sig_atomic_t undoLength = 0;
  int undoFd = -1;
  char undo[kUndoCapacity] = {};
  volatile std::sig_atomic_t lineEndingLength = 0;
  int lineEndingFd = -1;
  char lineEnding[kLineEndingCapacity] = {};
};

RestoreState gRestore;
volatile std::sig_atomic_t gWindowSizeChanged = 0;
volatile std::sig_atomic_t gContinued = 0;

// The crash handler runs on its own stack, so that a stack overflow can
// still restore the terminal.
constexpr std::size_t kAlternateStackSize = 64 * 1024;
alignas(16) char gAlternateStack[kAlternateStackSize];
// -----------------------------------------------------------------------------

struct HandledSignal {
  int number;
  bool crash;  // raised by a fault: handled on the alternate stack, always
};
constexpr std::array<HandledSignal, 13> kHandledSignals = {{
    {SIGINT, false},  {SIGTERM, false}, {SIGHUP, false}, {SIGQUIT, false}, {SIGSEGV, true}, {SIGBUS, true},
    {SIGFPE, true},   {SIGILL, true},   {SIGABRT, true}, {SIGWINCH, false}, {SIGPIPE, false},
    {SIGXFSZ, false}, {SIGTSTP, false},
}};

void WriteNow(int fd, const char* bytes, std::size_t length) {
  std::size_t written = 0;
  while (written < length) {
    const ssize_t n = ::write(fd, bytes + written, length - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
}

// Async-signal-safe: write(2) and tcsetattr(3) only.
void RestoreTerminalNow() {
  WriteNow(gRestore.undoFd, gRestore.undo, static_cast<std::size_t>(gRestore.undoLength));
  WriteNow(gRestore.lineEndingFd, gRestore.lineEnding, static_cast<std::size_t>(gRestore.lineEndingLength));
  if (gRestore.modesReady != 0) ::tcsetattr(gRestore.modesFd, TCSANOW, &gRestore.modes);
}

void OnFatalSignal(int signalNumber) {
  const int savedErrno = errno;
  RestoreTerminalNow();
  // The handler was reset on entry (SA_RESETHAND) and the signal is not
  // blocked (SA_NODEFER): this ends the program the way the signal would have.
  ::raise(signalNumber);
  errno = savedErrno;
}

void OnWindowSizeChange(int) { gWindowSizeChanged = 1; }

// Async-signal-safe as the fatal handler is, plus sigaction(2) and
// sigprocmask(2): the terminal is given back while the program is stopped
// and taken again when it continues.
void OnStop(int signalNumber) {
  const int savedErrno = errno;
  termios programModes{};
  const bool haveModes = gRestore.modesReady != 0 && ::tcgetattr(gRestore.modesFd, &programModes) == 0;
  WriteNow(gRestore.undoFd, gRestore.undo, static_cast<std::size_t>(gRestore.undoLength));
  if (gRestore.modesReady != 0) ::tcsetattr(gRestore.modesFd, TCSANOW, &gRestore.modes);
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction ours {};
  ::sigaction(signalNumber, &stop, &ours);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, signalNumber);
  sigset_t before;
  ::sigprocmask(SIG_UNBLOCK, &unblock, &before);
  ::raise(signalNumber);  // stopped here until continued
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  ::sigaction(signalNumber, &ours, nullptr);
  if (haveModes) ::tcsetattr(gRestore.modesFd, TCSANOW, &programModes);
  gContinued = 1;
  errno = savedErrno;
}

}  // namespace

TerminalSignals::TerminalSignals() {
  static_assert(kHandledSignals.size() == kHandled, "one saved disposition per handled signal");
  stack_t stack{};
  stack.ss_sp = gAlternateStack;
  stack.ss_size = kAlternateStackSize;
  stackInstalled_ = ::sigaltstack(&stack, &previousStack_) == 0;

  for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
    const auto& handled = kHandledSignals[i];
    struct sigaction current {};
    if (::sigaction(handled.number, nullptr, &current) != 0) continue;
    // A signal the parent ignores on purpose (nohup, a background job) stays ignored.
    if (!handled.crash && current.sa_handler == SIG_IGN) continue;

    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    if (handled.number == SIGPIPE || handled.number == SIGXFSZ) {
      action.sa_handler = SIG_IGN;
    } else if (handled.number == SIGTSTP) {
      action.sa_handler = OnStop;
      action.sa_flags = SA_RESTART;
    } else if (handled.number == SIGWINCH) {
      // Restarting keeps file reads going; poll() and sleeps return early,
      // which is what lets a waiting program notice the new size.
      action.sa_handler = OnWindowSizeChange;
      action.sa_flags = SA_RESTART;
    } else {
      action.sa_handler = OnFatalSignal;
      action.sa_flags = SA_RESETHAND | SA_NODEFER | (handled.crash && stackInstalled_ ? SA_ONSTACK : 0);
    }
    if (::sigaction(handled.number, &action, &previous_[i]) == 0) installed_[i] = true;
  }
}

TerminalSignals::~TerminalSignals() {
  for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
    if (installed_[i]) ::sigaction(kHandledSignals[i].number, &previous_[i], nullptr);
  }
  if (stackInstalled_) ::sigaltstack(&previousStack_, nullptr);
}

void RememberTerminalModes(int fd, const termios& modes) {
  gRestore.modesReady = 0;
  gRestore.modesFd = fd;
  gRestore.modes = modes;
  gRestore.modesReady = 1;
}

void ForgetTerminalModes() { gRestore.modesReady = 0; }

void SetFullScreenUndo(int fd, std::string_view bytes) {
  gRestore.undoLength = 0;
  const std::size_t length = std::min(bytes.size(), kUndoCapacity);
  std::memcpy(gRestore.undo, bytes.data(), length);
  gRestore.undoFd = fd;
  gRestore.undoLength = static_cast<std::sig_atomic_t>(length);
}

void ClearFullScreenUndo() { gRestore.undoLength = 0; }

void SetLineEndingOnSignal(int fd, std::string_view bytes) {
  gRestore.lineEndingLength = 0;
  const std::size_t length = std::min(bytes.size(), kLineEndingCapacity);
  std::memcpy(gRestore.lineEnding, bytes.data(), length);
  gRestore.lineEndingFd = fd;
  gRestore.lineEndingLength = static_cast<std::sig_atomic_t>(length);
}

bool TakeContinueAfterStop() {
  if (gContinued == 0) return false;
  gContinued = 0;
  return true;
}

bool TakeWindowSizeChange() {
  if (gWindowSizeChanged == 0) return false;
  gWindowSizeChanged = 0;
  return true;
}

}  // namespace zorblin::platform
