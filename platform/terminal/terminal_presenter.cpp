#include "platform/terminal/terminal_presenter.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <utility>

#include "platform/clock/monotonic_ms.h"
#include "platform/console/text_console.h"
#include "platform/exit/program_exit.h"
#include "platform/files/dos_error_number.h"
#include "platform/terminal/ansi_screen.h"
#include "platform/terminal/curses_screen.h"
#include "platform/terminal/shown_rows.h"
#include "platform/tty/terminal_signals.h"
#include "platform/tty/tty_modes.h"

namespace zorblin::platform {

namespace {

// How many spinner steps pass between two looks at the clock.
constexpr std::uint32_t kSpinnerStepsPerClockRead = 64;

// About 30 frames (or spinner steps) a second is as fast as anyone can read.
constexpr std::int64_t kFrameIntervalMs = 33;
// While the terminal is too small: how often to look at its size again in
// case a size change went unnoticed.
constexpr int kSizeCheckIntervalMs = 250;

constexpr std::uint8_t kNormalAttr = 0x07;
// What a shell reports for a program ended by SIGINT.
constexpr int kInterruptedExitCode = 130;
constexpr std::size_t kStandardOutputChunk = 64 * 1024;

bool IsTerminal(int fd) { return ::isatty(fd) == 1; }

LineOutputFormatter FormatterFor(int fd, const TerminalProfile& profile) {
  const bool terminal = IsTerminal(fd);
  return LineOutputFormatter(terminal, terminal && profile.lineColours,
                             GlyphEncoder::For(profile.charset, profile.localeCodeset));
}

std::unique_ptr<FullScreenDevice> MakeScreen(const TerminalProfile& profile) {
  if (profile.screen == ScreenDriver::PlainAnsi) return std::make_unique<AnsiScreen>(STDIN_FILENO, STDOUT_FILENO);
  return std::make_unique<CursesScreen>(profile);
}

void WriteToStandardError(std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(STDERR_FILENO, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

std::vector<std::string> TooSmallNotice(int columns, int rows) {
  return {"Terminal too small:", std::to_string(columns) + " x " + std::to_string(rows) + ", needs 80 x 23.",
          "Please enlarge it,", "or press Ctrl-C to leave."};
}

void TerminalPresenter::Output::Flush() {
  std::string_view rest = buffer;
  while (!rest.empty()) {
    const ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed = true;
      break;
    }
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  buffer.clear();
}

TerminalPresenter::TerminalPresenter(const TextConsole& console, TtyModes& tty, TerminalProfile profile)
    : console_(console),
      tty_(tty),
      profile_(std::move(profile)),
      screen_(MakeScreen(profile_)),
      formatter_(FormatterFor(STDOUT_FILENO, profile_)),
      standardOutputGlyphs_(GlyphEncoder::For(profile_.charset, profile_.localeCodeset)) {}

TerminalPresenter::~TerminalPresenter() { Shutdown(); }

TerminalPresenter::Output& TerminalPresenter::LineStream() {
  return lineToStandardError_ ? standardError_ : standardOutput_;
}

void TerminalPresenter::WriteLine(const std::string& bytes) {
  if (bytes.empty()) return;
  Output& stream = LineStream();
  stream.buffer += bytes;
  stream.Flush();
  PrepareLineEndingOnSignal();
}

void TerminalPresenter::PrepareLineEndingOnSignal() {
  // A terminal without an alternate screen is cleared when the full screen
  // ends: the unfinished line is gone then.
  const bool lineGone = fullScreen_ && !screen_->HasAlternateScreen();
  SetLineEndingOnSignal(LineStream().fd, lineGone ? std::string() : formatter_.EndingOnSignal());
}

// ---- line mode ---------------------------------------------------------------

void TerminalPresenter::LineText(std::string_view bytes, std::uint8_t attr) {
  FlushPendingSpinner();
  WriteLine(formatter_.Text(bytes, attr));
}

void TerminalPresenter::LineCleared() {
  FlushPendingSpinner();
  WriteLine(formatter_.FreshLine());
}

void TerminalPresenter::LineSpinner(std::uint8_t glyph) {
  pendingSpinner_ = glyph;
  pendingSpinnerAttr_ = console_.TextAttr();
  // Called once per line of files of millions of lines: the clock is asked
  // only every so many steps, which is still far more often than shown.
  if (++spinnerSteps_ % kSpinnerStepsPerClockRead != 0) return;
  if (CoarseMonotonicMs() - lastSpinnerMs_ >= kFrameIntervalMs) FlushPendingSpinner();
}

void TerminalPresenter::FlushPendingSpinner() {
  if (!pendingSpinner_) return;
  WriteLine(formatter_.Spinner(*pendingSpinner_, pendingSpinnerAttr_));
  pendingSpinner_.reset();
  lastSpinnerMs_ = CoarseMonotonicMs();
}

void TerminalPresenter::ReportLine(std::string_view text) {
  LeaveFullScreen();
  FlushPendingSpinner();
  std::string bytes = formatter_.FreshLine();
  bytes += formatter_.Text(text, kNormalAttr);
  bytes += formatter_.Text("\r\n", kNormalAttr);
  WriteLine(bytes);
}

void TerminalPresenter::SendLineOutputToStandardError() {
  if (lineToStandardError_) return;
  FlushPendingSpinner();
  WriteLine(formatter_.Finish());
  lineToStandardError_ = true;
  formatter_ = FormatterFor(STDERR_FILENO, profile_);
  PrepareLineEndingOnSignal();
}

void TerminalPresenter::WriteStandardOutputText(std::string_view text) {
  // Scripts read the text from a file or a pipe as the .NFO file holds it.
  if (IsTerminal(STDOUT_FILENO) && standardOutputDecoder_) {
    // Line ends and tabs act; the text between them is read in its charset.
    std::size_t start = 0;
    while (start <= text.size()) {
      const std::size_t stop = std::min(text.find_first_of("\r\n\t", start), text.size());
      standardOutput_.buffer +=
          standardOutputGlyphs_.TextOfUtf8(standardOutputDecoder_->ToUtf8(text.substr(start, stop - start)));
      if (stop == text.size()) break;
      standardOutput_.buffer += text[stop];
      start = stop + 1;
    }
  } else if (IsTerminal(STDOUT_FILENO)) {
    standardOutput_.buffer += standardOutputGlyphs_.TextOf(text);
  } else {
    standardOutput_.buffer += text;
  }
  // Large outputs go out as they come; a failure waits for the next flush.
  if (standardOutput_.buffer.size() >= kStandardOutputChunk) standardOutput_.Flush();
}

void TerminalPresenter::SetStandardOutputCharset(TextCharset charset) {
  if (charset == TextCharset::Cp437 || charset == TextCharset::Auto) {
    standardOutputDecoder_.reset();
  } else {
    standardOutputDecoder_.emplace(charset);
  }
}

void TerminalPresenter::FlushStandardOutput() {
  standardOutput_.Flush();
  if (standardOutput_.failed) {
    standardOutput_.failed = false;
    throw DosError(kDosWriteError, "write", "standard output");
  }
}

void TerminalPresenter::WriteStandardErrorLine(std::string_view text) {
  // Whatever shares the terminal with it is brought up to date first, so
  // the line does not land in the middle of a progress line.
  FlushPendingSpinner();
  if (lineToStandardError_) WriteLine(formatter_.FreshLine());
  LineOutputFormatter formatter = FormatterFor(STDERR_FILENO, profile_);
  std::string bytes = formatter.Text(text, kNormalAttr);
  bytes += formatter.Text("\r\n", kNormalAttr);
  bytes += formatter.Finish();
  Output line{STDERR_FILENO, std::move(bytes)};
  line.Flush();
}

// ---- full-screen phase -------------------------------------------------------

void TerminalPresenter::FullScreenChanged(bool fullScreen) {
  if (!fullScreen) {
    LeaveFullScreen();
    return;
  }
  if (fullScreen_) return;
  FlushPendingSpinner();
  WriteLine(formatter_.Finish());
  if (!tty_.IsTerminal() || !IsTerminal(STDOUT_FILENO)) {
    WriteToStandardError("Full screen needs a terminal: standard input and output must not be redirected.\n");
    throw ProgramExit(1);
  }
  // Curses records the modes it finds as the user's own: give it those.
  tty_.RestoreSaved();
  std::string whyNot;
  if (!screen_->Take(whyNot)) {
    tty_.ApplyWanted();
    WriteToStandardError(whyNot + "\n");
    throw ProgramExit(1);
  }
  tty_.LendToScreen();
  SetFullScreenUndo(STDOUT_FILENO, screen_->UndoSequence());
  fullScreen_ = true;
  repaint_ = true;
  PrepareLineEndingOnSignal();
}

void TerminalPresenter::LeaveFullScreen() {
  if (!fullScreen_) return;
  const bool cleared = screen_->Release(true);
  ClearFullScreenUndo();
  fullScreen_ = false;
  tty_.ApplyWanted();
  if (cleared) {
    // What follows starts at the top of the cleared screen.
    formatter_.StartAtLineStart();
    PrepareLineEndingOnSignal();
  } else {
    // Curses leaves the cursor at the start of the line it was on: line
    // output that had begun there stays, and what follows starts below it.
    WriteLine(formatter_.FreshLine());
  }
}

void TerminalPresenter::Present() {
  FlushPendingSpinner();
  if (!fullScreen_) return;
  Show();
  lastPresentMs_ = CoarseMonotonicMs();
}

void TerminalPresenter::PresentIfDue() {
  if (fullScreen_) {
    if (CoarseMonotonicMs() - lastPresentMs_ >= kFrameIntervalMs) Present();
  } else if (pendingSpinner_ && CoarseMonotonicMs() - lastSpinnerMs_ >= kFrameIntervalMs) {
    FlushPendingSpinner();
  }
}

bool TerminalPresenter::TooSmall() const {
  return screen_->Rows() < kFewestTerminalRows || screen_->Columns() < kFewestTerminalColumns;
}

void TerminalPresenter::Show() {
  if (TakeContinueAfterStop()) {
    // The stop handler gave the terminal back; it is ours again.
    screen_->Resume();
    repaint_ = true;
  }
  if (TakeWindowSizeChange()) {
    screen_->FollowWindowSize();
    repaint_ = true;
  }
  if (TooSmall()) WaitUntilLargeEnough();
  const bool unchanged = console_.Generation() == shownGeneration_ && console_.Cursor() == shownCursor_;
  if (!repaint_ && unchanged) return;
  // The rows follow from the console and the size alone.
  screen_->Draw(console_, ShownRows(console_, screen_->Rows()));
  shownGeneration_ = console_.Generation();
  shownCursor_ = console_.Cursor();
  repaint_ = false;
}

void TerminalPresenter::WaitUntilLargeEnough() {
  while (TooSmall()) {
    screen_->DrawNotice(TooSmallNotice(screen_->Columns(), screen_->Rows()));
    // A size change interrupts the wait; the timeout catches one that was missed.
    DropKeysFor(kSizeCheckIntervalMs);
    TakeWindowSizeChange();
    screen_->FollowWindowSize();
  }
  repaint_ = true;
}

void TerminalPresenter::DropKeysFor(int milliseconds) {
  if (!tty_.IsTerminal()) {
    ::poll(nullptr, 0, milliseconds);
    return;
  }
  // Keys typed at the notice are dropped, so that nothing happens blindly
  // once the screen shows again; only the interrupt and suspend keys act.
  pollfd input{tty_.Fd(), POLLIN, 0};
  if (::poll(&input, 1, milliseconds) <= 0) return;
  std::array<char, 256> bytes{};
  const ssize_t n = ::read(tty_.Fd(), bytes.data(), bytes.size());
  if (n < 0) return;
  if (n == 0) {
    // The terminal hung up: nobody is left to enlarge it.
    ::raise(SIGHUP);
    throw ProgramExit(1);
  }
  for (ssize_t i = 0; i < n; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    // The suspend key stops the program here too (see TerminalKeyboard).
    if (tty_.SuspendKey() == byte) ::kill(0, SIGTSTP);
    if (byte != tty_.InterruptKey()) continue;
    // In the full screen's raw modes the key arrives as a byte: it ends the
    // program as the signal would (the terminal restored by its handler).
    // Only if the signal is ignored does the run end the ordinary way.
    ::raise(SIGINT);
    throw ProgramExit(kInterruptedExitCode);
  }
}

void TerminalPresenter::Bell() { RingBell(); }

std::string TerminalPresenter::TakeTypedAhead() { return screen_->TakeTypedAhead(); }

void TerminalPresenter::TakeLateAnswers(std::string_view answers) {
  if (screen_->TakeLateAnswers(answers)) repaint_ = true;
}

void TerminalPresenter::RingBell() {
  if (fullScreen_) {
    Present();
    screen_->Bell();
    return;
  }
  FlushPendingSpinner();
  if (IsTerminal(LineStream().fd)) WriteLine("\a");
}

// ---- child programs ----------------------------------------------------------

void TerminalPresenter::ReleaseTerminal() {
  FlushPendingSpinner();
  standardOutput_.Flush();
  if (fullScreen_) {
    Present();
    screen_->Release(false);
    ClearFullScreenUndo();
  }
  // The child's output starts on a line of its own, below any unfinished one.
  WriteLine(formatter_.FreshLine());
  tty_.RestoreSaved();
}

void TerminalPresenter::TakeBackTerminal() {
  if (!fullScreen_) {
    tty_.ApplyWanted();
    return;
  }
  std::string whyNot;
  if (!screen_->Take(whyNot)) return;  // it worked before; curses keeps its screen
  SetFullScreenUndo(STDOUT_FILENO, screen_->UndoSequence());
  repaint_ = true;
  Present();
}

void TerminalPresenter::Shutdown() {
  FlushPendingSpinner();
  LeaveFullScreen();
  WriteLine(formatter_.Finish());
  standardOutput_.Flush();
  standardError_.Flush();
  tty_.RestoreSaved();
}

}  // namespace zorblin::platform
