#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/console/cell.h"
#include "platform/terminal/cell_style.h"
#include "platform/terminal/terminal_dialect.h"

struct screen;

namespace zorblin::platform {

class TextConsole;

// The terminal's alternate screen, driven through curses as an output device
// only (keys are read and decoded elsewhere). Each frame writes all 80 x 25
// cells; curses compares with what the terminal shows and sends only the
// difference. The only place that includes curses.
class CursesScreen {
 public:
  // `escapeDelayMs` is handed to curses for completeness; `term` picks the
  // cursor shape dialect.
  CursesScreen(int escapeDelayMs, TerminalDialect dialect);
  ~CursesScreen();
  CursesScreen(const CursesScreen&) = delete;
  CursesScreen& operator=(const CursesScreen&) = delete;

  // Takes the terminal: starts curses the first time, otherwise takes it back
  // after Release(). The next frame repaints every cell. False (with a reason)
  // when the terminal cannot be used.
  bool Take(std::string& whyNot);
  // Gives the terminal back: the user's cursor shape and the normal screen.
  void Release();
  bool Taken() const { return taken_; }

  // After a window size change: what the terminal measures now.
  void FollowWindowSize();
  int Rows() const;
  int Columns() const;

  // Shows the console's cells and cursor.
  void Draw(const TextConsole& console);
  // Shows a notice in place of the screen (the terminal is too small).
  void DrawNotice(const std::vector<std::string>& lines);
  void Bell();

  // What leaves the full-screen phase: attributes off, the user's cursor,
  // the normal screen. Prepared for the signal handlers.
  const std::string& UndoSequence() const { return undo_; }

 private:
  void Start();
  void DefineColours();
  void SendCursorShape(CursorShape shape);

  int escapeDelayMs_;
  TerminalDialect dialect_;
  ::screen* screen_ = nullptr;
  bool taken_ = false;
  ColourMode colourMode_ = ColourMode::Monochrome;
  int pairs_ = 0;
  std::array<CellLook, 256> looks_{};
  std::string undo_;
  bool cursorVisible_ = false;
  bool cursorKnown_ = false;  // false: visibility and shape must be sent again
  CursorShape shapeSent_ = CursorShape::Hidden;
};

}  // namespace zorblin::platform
