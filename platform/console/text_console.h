#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console/cell.h"

namespace zorblin::platform {

class ConsoleListener;

// The cell that shows one character of text: its code page 437 glyph, or
// '?' holding the character itself, or a plain '?' for a character that
// does not take one column.
Cell CellOfCharacter(char32_t character, std::uint8_t attr);

// The 80 x 25 PC text screen and its teletype output, as the programs see it.
// Everything the programs draw lands here; the terminal presenter shows it and
// tests read it back. Coordinates count from 1. The output window clips,
// wraps and scrolls text the way the PC console did: a character written in
// the window's last column moves the cursor to the next row, and passing the
// bottom row scrolls the window up by one row.
class TextConsole {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  TextConsole();

  // --- direct cell access (absolute coordinates) ---
  Cell At(int row, int column) const;
  void Put(int row, int column, Cell cell);
  // The 80 glyph bytes of a row.
  std::string RowText(int row) const;

  // --- output window and cursor (cursor relative to the window) ---
  void SetWindow(Rect window);  // clipped to the screen; cursor to (1,1)
  Rect Window() const { return window_; }
  void GotoXY(int x, int y);  // ignored when outside the window
  int WhereX() const { return cursorX_; }
  int WhereY() const { return cursorY_; }
  // Absolute cursor position on the screen.
  int CursorRow() const { return window_.top + cursorY_ - 1; }
  int CursorColumn() const { return window_.left + cursorX_ - 1; }

  // --- colours ---
  void SetTextAttr(std::uint8_t attr) { textAttr_ = attr; }
  std::uint8_t TextAttr() const { return textAttr_; }
  void SetTextColor(int foreground);    // 0..15, +16 (or +128) blinks
  void SetTextBackground(int background);  // 0..7

  // --- teletype output in the window ---
  void Write(std::string_view bytes);
  void WriteLine(std::string_view bytes = {});
  void ClearScreen();      // the window, in the text colour; cursor to (1,1)
  void ClearToLineEnd();   // from the cursor to the window's right edge
  // Writes text at a window position in the text colour without moving the
  // cursor, without wrapping and without scrolling (cut at the window edge).
  void WriteAt(int x, int y, std::string_view bytes);
  // UTF-8 text of a list (converted from its charset) as the teletype and
  // WriteAt write code page 437 text, every character a cell: one code page
  // 437 has is its glyph, any other that takes one column is held as it is
  // (shown '?' where the terminal cannot show it), anything else is '?'.
  // Control characters never act; they arrive as the PC's pictures.
  void WriteText(std::string_view utf8);
  void WriteTextAt(int x, int y, std::string_view utf8);
  // The progress mark: the cell left of the cursor gets `glyph`; the cursor
  // stays where it is.
  void StepSpinner(std::uint8_t glyph);

  // --- cursor shape ---
  void SetCursorStyle(CursorStyle style) {
    cursor_ = style;
    Changed();
  }
  CursorStyle Cursor() const { return cursor_; }
  bool Monochrome() const { return monochrome_; }
  void SetMonochrome(bool monochrome) { monochrome_ = monochrome; }

  // --- phases ---
  // Line mode (the default) echoes output to the listener so that banners and
  // messages stay in the terminal's scroll-back; the full-screen phase is
  // shown by the presenter from the cells.
  void EnterFullScreen();
  void LeaveFullScreen();
  bool FullScreen() const { return fullScreen_; }

  void SetListener(ConsoleListener* listener) { listener_ = listener; }

  // Counts every change of cells, cursor or shape, so a presenter can skip
  // work when nothing changed.
  std::uint64_t Generation() const { return generation_; }

 private:
  Cell& CellRef(int row, int column);
  void PutGlyph(std::uint8_t glyph, char32_t character = 0);
  void LineFeed();
  void ScrollWindowUp();
  void Changed() { ++generation_; }

  std::array<Cell, kColumns * kRows> cells_{};
  Rect window_{};
  int cursorX_ = 1;
  int cursorY_ = 1;
  std::uint8_t textAttr_ = 0x07;
  CursorStyle cursor_{};
  bool monochrome_ = false;
  bool fullScreen_ = false;
  ConsoleListener* listener_ = nullptr;
  std::uint64_t generation_ = 0;
};

}  // namespace zorblin::platform
