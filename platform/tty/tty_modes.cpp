#include "platform/tty/tty_modes.h"

#include <unistd.h>

#include <cerrno>

#include "platform/tty/terminal_signals.h"

namespace zorblin::platform {

namespace {
void SetModes(int fd, const termios& modes) {
  while (::tcsetattr(fd, TCSANOW, &modes) != 0 && errno == EINTR) {
  }
}
}  // namespace

TtyModes::TtyModes(int fd) : fd_(fd) {
  terminal_ = ::isatty(fd) == 1 && ::tcgetattr(fd, &saved_) == 0;
  if (terminal_) RememberTerminalModes(fd, saved_);
}

TtyModes::~TtyModes() {
  RestoreSaved();
  if (terminal_) ForgetTerminalModes();
}

unsigned char TtyModes::InterruptKey() const {
  constexpr unsigned char kCtrlC = 0x03;
  if (!terminal_ || saved_.c_cc[VINTR] == _POSIX_VDISABLE) return kCtrlC;
  return saved_.c_cc[VINTR];
}

std::optional<unsigned char> TtyModes::SuspendKey() const {
  if (!terminal_ || saved_.c_cc[VSUSP] == _POSIX_VDISABLE) return std::nullopt;
  return saved_.c_cc[VSUSP];
}

void TtyModes::WantKeyMode() {
  if (!terminal_ || keyModeWanted_) return;
  keyModeWanted_ = true;
  if (!lentToScreen_) ApplyWanted();
}

void TtyModes::LendToScreen() { lentToScreen_ = true; }

void TtyModes::ApplyWanted() {
  lentToScreen_ = false;
  if (!terminal_ || !keyModeWanted_) return;
  termios modes = saved_;
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  SetModes(fd_, modes);
}

void TtyModes::RestoreSaved() {
  if (terminal_) SetModes(fd_, saved_);
}

}  // namespace zorblin::platform
