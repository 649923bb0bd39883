#include "platform/console/text_console.h"

#include <algorithm>

#include "platform/console/console_listener.h"
#include "platform/console/code_page_437.h"
#include "platform/console/control_bytes.h"
#include "platform/text/utf8_text.h"

namespace zorblin::platform {

Cell CellOfCharacter(char32_t character, std::uint8_t attr) {
  if (const auto glyph = UnicodeToCp437(character)) return Cell{*glyph, attr};
  if (!TakesOneColumn(character)) return Cell{'?', attr};
  return Cell{'?', attr, character};
}

TextConsole::TextConsole() { cells_.fill(Cell{}); }

Cell TextConsole::At(int row, int column) const {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) return Cell{};
  return cells_[static_cast<std::size_t>((row - 1) * kColumns + (column - 1))];
}

void TextConsole::Put(int row, int column, Cell cell) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) return;
  CellRef(row, column) = cell;
  Changed();
}

std::string TextConsole::RowText(int row) const {
  std::string text(kColumns, ' ');
  for (int column = 1; column <= kColumns; ++column) {
    text[static_cast<std::size_t>(column - 1)] = static_cast<char>(At(row, column).glyph);
  }
  return text;
}

Cell& TextConsole::CellRef(int row, int column) {
  return cells_[static_cast<std::size_t>((row - 1) * kColumns + (column - 1))];
}

void TextConsole::SetWindow(Rect window) {
  // The PC console ignored a window that does not fit the screen.
  if (window.left < 1 || window.top < 1 || window.right > kColumns || window.bottom > kRows ||
      window.left > window.right || window.top > window.bottom) {
    return;
  }
  window_ = window;
  cursorX_ = 1;
  cursorY_ = 1;
  Changed();
}

void TextConsole::GotoXY(int x, int y) {
  if (x < 1 || y < 1 || x > window_.Width() || y > window_.Height()) return;
  cursorX_ = x;
  cursorY_ = y;
  Changed();
}

void TextConsole::SetTextColor(int foreground) {
  // Colours 16 to 31 are the blinking forms of 0 to 15.
  const int blink = (foreground & 0x10) != 0 || (foreground & 0x80) != 0 ? 0x80 : 0;
  textAttr_ = static_cast<std::uint8_t>((textAttr_ & 0x70) | (foreground & 0x0F) | blink);
}

void TextConsole::SetTextBackground(int background) {
  textAttr_ = static_cast<std::uint8_t>((textAttr_ & 0x8F) | ((background & 0x07) << 4));
}

void TextConsole::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  for (char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    switch (byte) {
      case kBell:
        if (listener_ != nullptr) listener_->Bell();
        break;
      case kBackspace:
        if (cursorX_ > 1) --cursorX_;
        break;
      case kLineFeed:
        LineFeed();
        break;
      case kCarriageReturn:
        cursorX_ = 1;
        break;
      default:
        PutGlyph(byte);
        break;
    }
  }
  Changed();
  if (!fullScreen_ && listener_ != nullptr) listener_->LineText(bytes, textAttr_);
}

void TextConsole::WriteLine(std::string_view bytes) {
  Write(bytes);
  Write("\r\n");
}

void TextConsole::PutGlyph(std::uint8_t glyph, char32_t character) {
  CellRef(CursorRow(), CursorColumn()) = Cell{glyph, textAttr_, character};
  if (++cursorX_ > window_.Width()) {
    cursorX_ = 1;
    LineFeed();
  }
}

void TextConsole::LineFeed() {
  if (cursorY_ < window_.Height()) {
    ++cursorY_;
  } else {
    ScrollWindowUp();
  }
}

void TextConsole::ScrollWindowUp() {
  for (int row = window_.top; row < window_.bottom; ++row) {
    for (int column = window_.left; column <= window_.right; ++column) {
      CellRef(row, column) = CellRef(row + 1, column);
    }
  }
  for (int column = window_.left; column <= window_.right; ++column) {
    CellRef(window_.bottom, column) = Cell{' ', textAttr_};
  }
}

void TextConsole::ClearScreen() {
  for (int row = window_.top; row <= window_.bottom; ++row) {
    for (int column = window_.left; column <= window_.right; ++column) {
      CellRef(row, column) = Cell{' ', textAttr_};
    }
  }
  cursorX_ = 1;
  cursorY_ = 1;
  Changed();
  if (!fullScreen_ && listener_ != nullptr) listener_->LineCleared();
}

void TextConsole::ClearToLineEnd() {
  for (int column = CursorColumn(); column <= window_.right; ++column) {
    CellRef(CursorRow(), column) = Cell{' ', textAttr_};
  }
  Changed();
}

void TextConsole::WriteAt(int x, int y, std::string_view bytes) {
  if (y < 1 || y > window_.Height() || x < 1) return;
  const int row = window_.top + y - 1;
  int column = window_.left + x - 1;
  for (char c : bytes) {
    if (column > window_.right) break;
    CellRef(row, column++) = Cell{static_cast<std::uint8_t>(c), textAttr_};
  }
  Changed();
}

void TextConsole::WriteText(std::string_view utf8) {
  if (utf8.empty()) return;
  std::string lineBytes;
  std::size_t position = 0;
  while (position < utf8.size()) {
    const Cell cell = CellOfCharacter(NextUtf8Character(utf8, position), textAttr_);
    PutGlyph(cell.glyph, cell.character);
    lineBytes += static_cast<char>(cell.glyph);
  }
  Changed();
  // Line output is code page 437: a character beyond it goes as its '?'.
  if (!fullScreen_ && listener_ != nullptr) listener_->LineText(lineBytes, textAttr_);
}

void TextConsole::WriteTextAt(int x, int y, std::string_view utf8) {
  if (y < 1 || y > window_.Height() || x < 1) return;
  const int row = window_.top + y - 1;
  int column = window_.left + x - 1;
  std::size_t position = 0;
  while (position < utf8.size() && column <= window_.right) {
    CellRef(row, column++) = CellOfCharacter(NextUtf8Character(utf8, position), textAttr_);
  }
  Changed();
}

void TextConsole::StepSpinner(std::uint8_t glyph) {
  const int column = std::max(window_.left, CursorColumn() - 1);
  CellRef(CursorRow(), column) = Cell{glyph, textAttr_};
  Changed();
  if (!fullScreen_ && listener_ != nullptr) listener_->LineSpinner(glyph);
}

void TextConsole::EnterFullScreen() {
  if (fullScreen_) return;
  // The presenter may refuse (no terminal); then nothing has changed.
  if (listener_ != nullptr) listener_->FullScreenChanged(true);
  fullScreen_ = true;
  Changed();
}

void TextConsole::LeaveFullScreen() {
  if (!fullScreen_) return;
  fullScreen_ = false;
  Changed();
  if (listener_ != nullptr) listener_->FullScreenChanged(false);
}

}  // namespace zorblin::platform
