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
  // Gives the terminal back: the terminal modes set for the full screen
  // undone, the user's cursor shape and the normal screen. `endOfPhase`:
  // the full screen is over for good, so a terminal without an alternate
  // screen is cleared of it. True when it was cleared.
  bool Release(bool endOfPhase = false);
  bool Taken() const { return taken_; }

  // After a window size change: what the terminal measures now.
  void FollowWindowSize();
  int Rows() const;
  int Columns() const;

  // Shows the console's cells and cursor, from screen row `firstRow` on (2
  // on a terminal one row short).
  void Draw(const TextConsole& console, int firstRow = 1);
  // Shows a notice in place of the screen (the terminal is too small).
  void DrawNotice(const std::vector<std::string>& lines);
  void Bell();

  // What leaves the full-screen phase: the terminal modes set for it undone,
  // attributes off, the user's cursor, the normal screen (or a cleared one
  // where the terminal has none). Prepared for the signal handlers.
  const std::string& UndoSequence() const { return undo_; }
  // Whether the terminal keeps the user's screen apart from ours.
  bool HasAlternateScreen() const { return alternateScreen_; }

 private:
  void Start();
  void DefineColours();
  // The cells of screen rows `firstRow`.. into curses' next frame; rows
  // marked in `keepShown` keep what was drawn last.
  void PutRows(const TextConsole& console, int firstRow, int lastRow, const std::array<bool, 26>& keepShown);
  // Rows (by screen row) that moved up or down by one line since the last
  // frame; none when fewer than three did.
  std::array<bool, 26> RowsMovedByOneLine(const TextConsole& console, int firstRow, int lastRow) const;
  void SendCursorShape(CursorShape shape);
  void SendTerminalModes();

  int escapeDelayMs_;
  TerminalDialect dialect_;
  ::screen* screen_ = nullptr;
  bool taken_ = false;
  ColourMode colourMode_ = ColourMode::Monochrome;
  int pairs_ = 0;
  std::array<CellLook, 256> looks_{};
  std::string undo_;
  // The cells of the last frame drawn, by screen row, and its first row;
  // `drawnValid_` false when the terminal may show something else.
  std::array<std::array<Cell, 80>, 26> drawn_{};
  int drawnFirstRow_ = 1;
  bool drawnValid_ = false;
  // The keypad in application mode and xterm's "meta sends escape", in the
  // order they are set, and their undo in reverse order.
  std::string modesOn_;
  std::string modesOff_;
  bool modesSent_ = false;
  bool alternateScreen_ = true;
  std::string clearAtEnd_;  // empty where the terminal has an alternate screen
  bool cursorVisible_ = false;
  bool cursorKnown_ = false;  // false: visibility and shape must be sent again
  CursorShape shapeSent_ = CursorShape::Hidden;
};

}  // namespace zorblin::platform
