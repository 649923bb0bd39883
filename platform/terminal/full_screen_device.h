#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorblin::platform {

class TextConsole;

// The terminal while the full screen lasts: taken and given back, drawn, rung.
// Curses serves terminals that terminfo knows; the code page 437 terminals
// are driven with plain ANSI and need no entry.
class FullScreenDevice {
 public:
  virtual ~FullScreenDevice() = default;

  // Takes the terminal (again); the next frame repaints every cell. False,
  // with a reason, when it cannot be used.
  virtual bool Take(std::string& whyNot) = 0;
  // Gives the terminal back. `endOfPhase`: the full screen is over for good.
  // True when the screen was cleared.
  virtual bool Release(bool endOfPhase) = 0;
  virtual bool Taken() const = 0;

  // After a window size change: what the terminal measures now.
  virtual void FollowWindowSize() = 0;
  virtual int Rows() const = 0;
  virtual int Columns() const = 0;

  // Shows the console's cells and cursor: the screen rows `rows` (from 1,
  // top to bottom, as ShownRows picks them) on the terminal's rows from the top.
  virtual void Draw(const TextConsole& console, const std::vector<int>& rows) = 0;
  // Shows a notice in place of the screen (the terminal is too small).
  virtual void DrawNotice(const std::vector<std::string>& lines) = 0;
  virtual void Bell() = 0;

  // What leaves the full screen, prepared for the signal handlers.
  virtual const std::string& UndoSequence() const = 0;
  // Whether the terminal keeps the user's screen apart from ours.
  virtual bool HasAlternateScreen() const = 0;
  // The program was stopped and has been continued: the stop handler gave
  // the terminal back (UndoSequence), the terminal modes are the program's
  // again. The full screen is taken again; the next frame writes every cell.
  virtual void Resume() = 0;
  // Bytes read from the terminal while it was asked something: the keys
  // typed meanwhile, in order, for the keyboard.
  virtual std::string TakeTypedAhead() { return {}; }
  // Answers of the terminal that came after the question at start stopped
  // waiting for them. True when they changed how the screen is drawn: the
  // next frame writes every cell.
  virtual bool TakeLateAnswers(std::string_view answers) {
    static_cast<void>(answers);
    return false;
  }
};

}  // namespace zorblin::platform
