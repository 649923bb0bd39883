#pragma once

namespace zorblin::platform {

// Lends the terminal to a child program: before the child starts, the
// full-screen phase steps aside and the terminal modes are the user's own;
// afterwards everything is taken back and the screen repainted in full.
class TerminalHandover {
 public:
  virtual ~TerminalHandover() = default;
  virtual void ReleaseTerminal() = 0;
  virtual void TakeBackTerminal() = 0;
};

}  // namespace zorblin::platform
