#include "platform/terminal/ansi_screen.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/console/text_console.h"
#include "platform/terminal/shown_rows.h"
#include "platform/terminal/glyph_encoder.h"
#include "platform/terminal/plain_ansi_colours.h"

namespace zorblin::platform {

namespace {

constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
// Attributes off, the whole screen erased (in the terminal's own colours),
// the cursor home: CTerm homes the cursor on ED 2 anyway, ANSI.SYS too.
constexpr std::string_view kClearScreen = "\x1b[0m\x1b[2J\x1b[H";
constexpr std::string_view kBell = "\a";
// The screen blanked in the PC's normal colour, light grey on black, which
// ED fills with (and which is also the BBS terminals' own).
constexpr std::string_view kClearInNormalColour = "\x1b[0;37;40m\x1b[2J\x1b[H";

// Where the size cannot be measured (a serial line), the PC's own screen.
constexpr int kDefaultRows = 25;
constexpr int kDefaultColumns = 80;

}  // namespace

AnsiScreen::AnsiScreen(int inputFd, int outputFd) : inputFd_(inputFd), outputFd_(outputFd) {
  writer_.SetSpelling(PlainAnsiSpelling());
  writer_.SetLooks(PlainAnsiLooks());
  writer_.SetGlyphs(GlyphEncoder::For(OutputCharset::Cp437));
  undo_ = std::string(kClearScreen) + std::string(kShowCursor);
}

AnsiScreen::~AnsiScreen() { Release(true); }

void AnsiScreen::Write(std::string_view bytes) const {
  while (!bytes.empty()) {
    const ssize_t n = ::write(outputFd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool AnsiScreen::Take(std::string& whyNot) {
  if (::tcgetattr(inputFd_, &saved_) != 0) {
    whyNot = "The terminal's modes cannot be read.";
    return false;
  }
  modesSaved_ = true;
  // Every key at once and unechoed, Ctrl-C, Ctrl-S, Ctrl-V and Ctrl-Z as keys,
  // Enter as CR; output processing stays as it was.
  termios modes = saved_;
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP | BRKINT);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  while (::tcsetattr(inputFd_, TCSANOW, &modes) != 0 && errno == EINTR) {
  }
  MeasureSize();
  taken_ = true;
  drawnValid_ = false;
  cursorKnown_ = false;
  return true;
}

bool AnsiScreen::Release(bool /*endOfPhase*/) {
  if (!taken_) return false;
  // Without an alternate screen ours is cleared, whether the full screen is
  // over or a program runs meanwhile: neither should start over our frame.
  Write(undo_);
  if (modesSaved_) {
    while (::tcsetattr(inputFd_, TCSANOW, &saved_) != 0 && errno == EINTR) {
    }
  }
  taken_ = false;
  drawnValid_ = false;
  return true;
}

void AnsiScreen::MeasureSize() {
  winsize size{};
  if (::ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows_ = size.ws_row;
    columns_ = size.ws_col;
  } else {
    rows_ = kDefaultRows;
    columns_ = kDefaultColumns;
  }
}

void AnsiScreen::FollowWindowSize() {
  MeasureSize();
  drawnValid_ = false;
}

void AnsiScreen::Clear() {
  Write(kClearInNormalColour);
  // These terminals wrap as soon as the last column is written, so the
  // bottom right cell would scroll the screen.
  writer_.ScreenCleared(rows_, columns_, true, true, true);
  drawnValid_ = true;
}

void AnsiScreen::Draw(const TextConsole& console, const std::vector<int>& rows) {
  const int rowCount = std::min({static_cast<int>(rows.size()), rows_, FrameWriter::kRows});
  if (!drawnValid_) Clear();
  const auto cursorAt = std::find(rows.begin(), rows.begin() + rowCount, console.CursorRow());
  const bool visible = console.Cursor().shape != CursorShape::Hidden && cursorAt != rows.begin() + rowCount;
  std::string bytes;
  if (!visible && (!cursorKnown_ || cursorVisible_)) bytes += kHideCursor;
  CopyShownRows(console, rows, rowCount, frame_);
  writer_.Update(frame_, rowCount, bytes);
  if (visible) {
    writer_.MoveCursor(static_cast<int>(cursorAt - rows.begin()), console.CursorColumn() - 1, bytes);
    if (!cursorKnown_ || !cursorVisible_) bytes += kShowCursor;
  }
  cursorVisible_ = visible;
  cursorKnown_ = true;
  Write(bytes);
}

void AnsiScreen::DrawNotice(const std::vector<std::string>& lines) {
  std::string bytes(kClearScreen);
  for (std::size_t i = 0; i < lines.size() && static_cast<int>(i) < rows_; ++i) {
    bytes += "\x1b[" + std::to_string(i + 1) + "H";
    bytes += lines[i].substr(0, static_cast<std::size_t>(columns_));
  }
  bytes += kHideCursor;
  Write(bytes);
  cursorKnown_ = true;
  cursorVisible_ = false;
  drawnValid_ = false;
}

void AnsiScreen::Bell() { Write(kBell); }

void AnsiScreen::Resume() {
  if (!taken_) return;
  drawnValid_ = false;
  cursorKnown_ = false;
}

}  // namespace zorblin::platform
