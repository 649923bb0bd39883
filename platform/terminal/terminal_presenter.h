#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/cell.h"
#include "platform/console/console_listener.h"
#include "platform/process/terminal_handover.h"
#include "platform/terminal/full_screen_device.h"
#include "platform/terminal/glyph_encoder.h"
#include "platform/terminal/line_output.h"
#include "platform/terminal/terminal.h"
#include "platform/terminal/terminal_profile.h"
#include "platform/tty/screen_presenter.h"

namespace zorblin::platform {

class TextConsole;
class TtyModes;

// Shows the console on the real terminal, as its profile says.
//
// Line mode (before and after the full-screen phase): console text goes to
// standard output (or standard error, once asked) as lines in the profile's
// charset that stay in the scroll-back; the spinner turns at most about 30
// times a second, and its last mark is always shown.
//
// Full-screen phase: the terminal's alternate screen through the profile's
// screen driver (curses, or on a code page 437 terminal plain ANSI without
// terminfo), brought up to date when the program waits for a key, pauses or
// beeps, and about 30 times a second while it works and polls the keyboard.
// A terminal of 80 x 24 or 80 x 23 leaves out rows that show only the
// background (see ShownRows); a smaller one shows a notice until it is made
// large enough, dropping the keys typed meanwhile, and its interrupt key
// (Ctrl-C) there ends the program as SIGINT does; a larger one shows the
// screen at its top left. Without a terminal on standard input and output
// the full-screen phase is refused: a one-line message on standard error and
// exit code 1.
class TerminalPresenter final : public ConsoleListener,
                                public Terminal,
                                public ScreenPresenter,
                                public TerminalHandover {
 public:
  TerminalPresenter(const TextConsole& console, TtyModes& tty, TerminalProfile profile);
  ~TerminalPresenter() override;
  TerminalPresenter(const TerminalPresenter&) = delete;
  TerminalPresenter& operator=(const TerminalPresenter&) = delete;

  // ConsoleListener
  void LineText(std::string_view bytes, std::uint8_t attr) override;
  void LineCleared() override;
  void LineSpinner(std::uint8_t glyph) override;
  void FullScreenChanged(bool fullScreen) override;
  void Bell() override;

  // Terminal
  void SendLineOutputToStandardError() override;
  void WriteStandardOutputText(std::string_view text) override;
  void SetStandardOutputCharset(TextCharset charset) override;
  void FlushStandardOutput() override;
  void WriteStandardErrorLine(std::string_view text) override;

  // ScreenPresenter
  void Present() override;
  void PresentIfDue() override;
  void RingBell() override;
  std::string TakeTypedAhead() override;
  void TakeLateAnswers(std::string_view answers) override;

  // TerminalHandover
  void ReleaseTerminal() override;
  void TakeBackTerminal() override;

  // A line of its own in the line output, in the normal colour (the run-time
  // error report). Leaves the full-screen phase first.
  void ReportLine(std::string_view text);
  // The run is over: everything written, the full-screen phase left, the
  // terminal modes as they were found. Safe to call more than once.
  void Shutdown();

 private:
  // Bytes for one file descriptor, written with write(2).
  struct Output {
    int fd;
    std::string buffer;
    bool failed = false;
    void Flush();
  };

  Output& LineStream();
  void WriteLine(const std::string& bytes);
  void PrepareLineEndingOnSignal();
  void FlushPendingSpinner();
  void LeaveFullScreen();
  void Show();
  bool TooSmall() const;
  void WaitUntilLargeEnough();
  void DropKeysFor(int milliseconds);

  const TextConsole& console_;
  TtyModes& tty_;
  TerminalProfile profile_;
  std::unique_ptr<FullScreenDevice> screen_;
  Output standardOutput_{1, {}};
  Output standardError_{2, {}};
  bool lineToStandardError_ = false;
  LineOutputFormatter formatter_;
  // Text written to standard output on a terminal, as the line output's.
  GlyphEncoder standardOutputGlyphs_;
  // Set when standard output carries text of a charset other than code page 437.
  std::optional<TextDecoder> standardOutputDecoder_;
  bool fullScreen_ = false;
  bool repaint_ = true;
  std::uint64_t shownGeneration_ = 0;
  // The cursor as last shown: a new shape alone does not count as a change
  // of the console's generation.
  CursorStyle shownCursor_{};
  std::int64_t lastPresentMs_ = 0;
  std::int64_t lastSpinnerMs_ = 0;
  std::uint32_t spinnerSteps_ = 0;
  std::optional<std::uint8_t> pendingSpinner_;
  std::uint8_t pendingSpinnerAttr_ = 0x07;
};

// The notice shown while the terminal is smaller than 80 x 23.
std::vector<std::string> TooSmallNotice(int columns, int rows);

}  // namespace zorblin::platform
