#pragma once

#include <signal.h>
#include <termios.h>

#include <array>
#include <string_view>

namespace zorblin::platform {

// Restoring the terminal when the program is killed (SIGINT, SIGTERM,
// SIGHUP, SIGQUIT) or crashes (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT): the
// handler writes the prepared sequence that leaves the full-screen phase, sets
// the remembered terminal modes back and dies of the same signal with its
// default action. A handler cannot reach the objects of the run, so this is
// the one place with process-wide state: the prepared bytes and modes, filled
// in advance so that the handler needs only write(2), tcsetattr(3),
// signal(2) and raise(3). It also notes window size changes (SIGWINCH).
// A stop (SIGTSTP: Ctrl-Z where it is a signal, kill -TSTP, a job control
// command) writes the same sequence and sets the modes back, stops, and on
// continuing sets the program's modes again and notes it: the presenter takes
// the full screen again.
//
// Installing the handlers is scoped: the object puts back the dispositions it
// found. Signals that were ignored when it started (nohup) stay ignored.
// SIGPIPE and SIGXFSZ are ignored meanwhile, so that a closed output or a
// file-size limit gives a write error (and its clean-up) instead of a silent
// death.
class TerminalSignals {
 public:
  TerminalSignals();
  ~TerminalSignals();
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

 private:
  static constexpr std::size_t kHandled = 13;
  std::array<struct sigaction, kHandled> previous_{};
  std::array<bool, kHandled> installed_{};
  stack_t previousStack_{};
  bool stackInstalled_ = false;
};

// The terminal modes to set back on `fd` if the program is killed.
void RememberTerminalModes(int fd, const termios& modes);
void ForgetTerminalModes();

// The bytes that undo the full-screen phase on `fd` (cursor, attributes,
// alternate screen), while it lasts.
void SetFullScreenUndo(int fd, std::string_view bytes);
void ClearFullScreenUndo();

// The bytes that end an unfinished line of line output on `fd`, written
// after the full-screen undo, so that the shell's prompt starts on a line
// of its own. Empty when the line output stands at a line start.
void SetLineEndingOnSignal(int fd, std::string_view bytes);

// True once after each change of the window size.
bool TakeWindowSizeChange();

// True once after the program was stopped and continued.
bool TakeContinueAfterStop();

}  // namespace zorblin::platform
