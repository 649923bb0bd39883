#pragma once

#include <termios.h>

#include <optional>

namespace zorblin::platform {

// The terminal modes of standard input: the modes we found, which every exit
// path puts back, and "key mode", in which each key arrives at once, unechoed,
// with Enter as CR and Ctrl-S, Ctrl-Q and Ctrl-V as keys. Key mode leaves
// output processing and the signal keys alone, so line output and Ctrl-C
// behave as usual outside the full-screen phase (curses takes the terminal
// over completely inside it).
class TtyModes {
 public:
  // Remembers the modes when `fd` is a terminal, also for the signal handlers.
  explicit TtyModes(int fd);
  ~TtyModes();
  TtyModes(const TtyModes&) = delete;
  TtyModes& operator=(const TtyModes&) = delete;

  bool IsTerminal() const { return terminal_; }
  // The byte of the user's interrupt key (Ctrl-C unless set otherwise), for
  // the times it arrives as a byte (raw modes).
  unsigned char InterruptKey() const;
  // The byte of the user's suspend key (Ctrl-Z unless set otherwise), for
  // the raw modes too; none where the user turned it off.
  std::optional<unsigned char> SuspendKey() const;
  int Fd() const { return fd_; }

  // Key mode from now on (the keyboard asks for it when it first reads).
  void WantKeyMode();
  // While the full-screen phase lasts, curses sets the modes; key mode waits.
  void LendToScreen();
  // Key mode again if it is wanted: after the full-screen phase, or after a
  // child program changed the modes.
  void ApplyWanted();
  // The modes as found: for a child program, for curses to record as the
  // shell's modes, and at the end.
  void RestoreSaved();

 private:
  int fd_;
  bool terminal_ = false;
  bool keyModeWanted_ = false;
  bool lentToScreen_ = false;
  termios saved_{};
};

}  // namespace zorblin::platform
