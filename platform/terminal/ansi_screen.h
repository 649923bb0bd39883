#pragma once

#include <termios.h>

#include <string>
#include <vector>

#include "platform/console/cell.h"
#include "platform/terminal/frame_writer.h"
#include "platform/terminal/full_screen_device.h"

namespace zorblin::platform {

// The full screen on a code page 437 terminal (SyncTERM, the ANSI.SYS
// family), driven without terminfo: the terminal modes set with termios,
// glyphs as their code page bytes, colours as plain ANSI SGR, and nothing
// but cursor moves, ED, EL and the cursor's visibility (CSI ? 25 h/l). What
// SyncTERM's terminal does with them is in its CTerm manual
// (src/conio/cterm.adoc, SynchronetBBS/sbbs): it wraps as soon as the last
// column is written (so the bottom right cell is never written), ED 2
// homes the cursor and erases in the current colours. No alternate screen
// is assumed: the screen is cleared whenever it is given back.
class AnsiScreen final : public FullScreenDevice {
 public:
  AnsiScreen(int inputFd, int outputFd);
  ~AnsiScreen() override;
  AnsiScreen(const AnsiScreen&) = delete;
  AnsiScreen& operator=(const AnsiScreen&) = delete;

  bool Take(std::string& whyNot) override;
  bool Release(bool endOfPhase) override;
  bool Taken() const override { return taken_; }
  void FollowWindowSize() override;
  int Rows() const override { return rows_; }
  int Columns() const override { return columns_; }
  void Draw(const TextConsole& console, const std::vector<int>& rows) override;
  void DrawNotice(const std::vector<std::string>& lines) override;
  void Bell() override;
  const std::string& UndoSequence() const override { return undo_; }
  bool HasAlternateScreen() const override { return false; }
  void Resume() override;

 private:
  void Write(std::string_view bytes) const;
  void Clear();
  void MeasureSize();

  int inputFd_;
  int outputFd_;
  bool taken_ = false;
  bool modesSaved_ = false;
  termios saved_{};
  int rows_ = 25;
  int columns_ = 80;
  FrameWriter writer_;
  FrameWriter::Frame frame_{};
  bool drawnValid_ = false;
  bool cursorKnown_ = false;
  bool cursorVisible_ = false;
  std::string undo_;
};

}  // namespace zorblin::platform
