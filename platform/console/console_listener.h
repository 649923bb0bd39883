#pragma once

#include <cstdint>
#include <string_view>

namespace zorblin::platform {

// What the terminal presenter hears from the console model. In line mode the
// console echoes its text here so that it can go to the normal scroll-back;
// in full-screen mode the presenter reads the cells itself when it presents.
class ConsoleListener {
 public:
  virtual ~ConsoleListener() = default;

  // Line mode only: bytes as written (code page 437, with CR, LF and BS), all
  // in the one colour byte.
  virtual void LineText(std::string_view bytes, std::uint8_t attr) = 0;
  // Line mode only: the console was cleared; the next text starts a fresh line.
  virtual void LineCleared() = 0;
  // Line mode only: the progress mark left of the cursor turned to `glyph`.
  virtual void LineSpinner(std::uint8_t glyph) = 0;
  // The full-screen phase starts (true) or ends (false).
  virtual void FullScreenChanged(bool fullScreen) = 0;
  // A BEL byte was written.
  virtual void Bell() = 0;
};

}  // namespace zorblin::platform
