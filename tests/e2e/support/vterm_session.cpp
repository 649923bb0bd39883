/*
 * Runs a program on a pseudo-terminal and feeds what it writes into a libvterm screen, which tests
 * read back as text, cells, cursor and scrollback. Pump does the core work: it writes answers that
 * are due, polls the terminal and an optional standard-output pipe, converts bytes for code-page
 * terminals and hands them to libvterm. libvterm's callbacks then record bells, cursor properties,
 * scrollback and palette changes. Keys go the other way through libvterm's keyboard functions and
 * reach the terminal through OnOutput. Bytes libvterm writes while parsing are answers instead,
 * and may be suppressed, rewritten or delayed. The waiting methods loop on Pump and reap the child
 * whenever nothing arrives.
 */
#include "tests/e2e/support/vterm_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/text/codeset_upper_half.h"
#include "tests/support/code_page_terminal.h"

namespace zorblin::e2e {

namespace {

using Clock = std::chrono::steady_clock;

// One step of the polling loops; while answers are held, Pump never waits longer than this.
constexpr std::chrono::milliseconds kPumpSlice = 10ms;
// How long a finished program's terminal is read for its last bytes when a
// child it left behind keeps the terminal open.
constexpr std::chrono::milliseconds kDrainLimit = 3000ms;

// In the child, between fork and exec: the environment the options ask for.
[[noreturn]] void ExecProgram(const SessionOptions& options) {
  ::setenv("TERM", options.term.c_str(), 1);
  ::setenv("LANG", "C.UTF-8", 1);
  // Inherited locale, size and colour hints are removed so the program sees only what the options
  // set.
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LINES", "COLUMNS", "NO_COLOR", "COLORTERM"}) ::unsetenv(name);
  // The terminal's own 16 colours, whose palette numbers tests compare;
  // tests of the exact colours set it otherwise.
  ::setenv("ZORBLIN_COLORS", "terminal", 1);
  // Without a delay in the options, ESCDELAY is unset rather than inherited.
  if (options.escapeDelayMs) {
    ::setenv("ESCDELAY", std::to_string(*options.escapeDelayMs).c_str(), 1);
  } else {
    ::unsetenv("ESCDELAY");
  }
  // Per-variable settings run last, so they can override TERM, LANG and the others; a value of
  // none unsets the variable.
  for (const auto& [name, value] : options.environment) {
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
  // Exits with 126 for a working directory that cannot be entered and 127 for a program that
  // cannot be run, each after a message on standard error.
  if (!options.workingDirectory.empty() && ::chdir(options.workingDirectory.c_str()) != 0) {
    std::perror("chdir");
    ::_exit(126);
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(options.program.c_str()));
  for (const auto& argument : options.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execvp(options.program.c_str(), argv.data());
  std::perror(options.program.c_str());
  ::_exit(127);
}

// Neither flag is set for a status that is neither an exit nor a signal.
ExitStatus StatusOf(int status) {
  ExitStatus result;
  if (WIFEXITED(status)) {
    result.exited = true;
    result.code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signalled = true;
    result.signal = WTERMSIG(status);
  }
  return result;
}

void SetNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// Reads what is there; false once the other end is closed.
bool ReadAvailable(int fd, std::string& into, std::size_t& received) {
  char buffer[4096];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      into.append(buffer, static_cast<std::size_t>(n));
      received += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // On a non-blocking descriptor EAGAIN means drained for now, and the descriptor stays open.
    if (n < 0 && errno == EAGAIN) return true;
    return false;  // end of file, or EIO once the terminal's other side is gone
  }
}

// Encodes one code point as UTF-8; for example, U+00E9 becomes the two bytes C3 A9.
void AppendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string CellText(const VTermScreenCell& cell) {
  // An empty cell reads as a blank, so an untouched screen and one filled with written spaces look
  // the same.
  if (cell.chars[0] == 0) return " ";
  std::string text;
  // A cell may hold a base character followed by combining ones, all appended in order.
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) AppendUtf8(text, cell.chars[i]);
  return text;
}

// A cell after a double-width character holds nothing of its own.
bool IsContinuation(const VTermScreenCell& cell) { return cell.chars[0] == static_cast<std::uint32_t>(-1); }

std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string LineText(int columns, const VTermScreenCell* cells) {
  std::string text;
  for (int i = 0; i < columns; ++i) {
    if (!IsContinuation(cells[i])) text += CellText(cells[i]);
  }
  // Trailing blanks are dropped, so row text never ends in a space.
  return TrimRight(text);
}

int PaletteIndex(const VTermColor& colour, bool foreground) {
  // Default colours give -1 and palette colours their index. Anything else becomes a direct colour
  // with bit 24 set; for example, RGB 10,20,30 gives 0x10A141E.
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) return -1;
  if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
  // A direct colour, as the programs encode one: a flag above red, green, blue.
  return 0x1000000 | (colour.rgb.red << 16) | (colour.rgb.green << 8) | colour.rgb.blue;
}

std::vector<std::uint32_t> CodePoints(std::string_view utf8) {
  std::vector<std::uint32_t> points;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The lead byte keeps its payload bits for the sequence length, and each continuation byte
    // adds six bits. A sequence cut off at the end keeps what it has.
    std::uint32_t code = length == 1 ? lead : length == 2 ? lead & 0x1Fu : length == 3 ? lead & 0x0Fu : lead & 0x07u;
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
    }
    points.push_back(code);
    i += length;
  }
  return points;
}

// xterm's palette entries 0..15 as it ships.
constexpr std::array<std::uint32_t, 16> kXtermPalette = {0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD,
                                                         0x00CDCD, 0xE5E5E5, 0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00,
                                                         0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

}  // namespace

VtermSession::VtermSession(SessionOptions options)
    : rows_(options.rows),
      columns_(options.columns),
      codePage437_(options.codePage437),
      answers_(options.answers),
      xtermPalette_(options.xtermPalette),
      palette_(options.initialPalette.value_or(kXtermPalette)),
      answerDelay_(options.answerDelay) {
  // A non-empty codeset must have a converter, or construction fails before any process starts.
  if (!options.terminalCodeset.empty()) {
    codesetUpperHalf_ = platform::CodesetUpperHalf(options.terminalCodeset.c_str());
    if (!codesetUpperHalf_) throw std::runtime_error("no converter for " + options.terminalCodeset);
  }
  vterm_ = vterm_new(rows_, columns_);
  // libvterm parses UTF-8; Pump converts code-page output to UTF-8 before it gets here.
  vterm_set_utf8(vterm_, 1);
  // Everything libvterm writes, keys and answers alike, goes through OnOutput with this session as
  // user data.
  vterm_output_set_callback(vterm_, &VtermSession::OnOutput, this);
  screen_ = vterm_obtain_screen(vterm_);
  vterm_screen_enable_altscreen(screen_, 1);
  // Only the listed callbacks are set, and the null ones leave libvterm's own handling. The table
  // is static so it outlives the constructor.
  static const VTermScreenCallbacks kCallbacks = {
      nullptr,                         // damage
      nullptr,                         // moverect
      nullptr,                         // movecursor
      &VtermSession::OnSetTermProp,    // settermprop
      &VtermSession::OnBell,           // bell
      nullptr,                         // resize
      &VtermSession::OnPushLine,       // sb_pushline
      nullptr,                         // sb_popline
  };
  vterm_screen_set_callbacks(screen_, &kCallbacks, this);
  vterm_screen_reset(screen_, 1);
  // Only OSC sequences that libvterm does not handle itself reach OnUnknownOsc.
  static const VTermParserCallbacks kFallbacks = {
      nullptr, nullptr, nullptr, nullptr, &VtermSession::OnUnknownOsc, nullptr, nullptr,
  };
  vterm_screen_set_unrecognised_fallbacks(screen_, &kFallbacks, this);

  int pipeFds[2] = {-1, -1};
  // The pipe is made before the fork so the child can put it on standard output. Close-on-exec
  // keeps the original descriptors out of the program.
  if (options.standardOutputToPipe && ::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");

  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(columns_);
  // forkpty sets the terminal size from the start, so the program's first size query already sees
  // rows_ by columns_.
  pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error(std::string("forkpty failed: ") + std::strerror(errno));
  if (pid_ == 0) {
    // Only standard output moves to the pipe; standard error stays on the terminal.
    if (options.standardOutputToPipe) ::dup2(pipeFds[1], STDOUT_FILENO);
    ExecProgram(options);
  }
  masterOpen_ = true;
  // The terminal is non-blocking so ReadAvailable stops at EAGAIN and WriteToTerminal can pump
  // while the program is not reading.
  SetNonBlocking(master_);
  // A second open of the terminal's program side keeps it alive after the program and its children
  // close it, so reading never sees its end (see WaitForExit).
  if (options.holdTerminalOpen) {
    const char* name = ::ptsname(master_);
    if (name != nullptr) terminalHold_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminalHold_ < 0) throw std::runtime_error(std::string("cannot hold the terminal: ") + std::strerror(errno));
  }
  if (options.standardOutputToPipe) {
    ::close(pipeFds[1]);
    outputPipe_ = pipeFds[0];
    SetNonBlocking(outputPipe_);
  }
}

VtermSession::~VtermSession() {
  // A program still running is killed and waited for before the descriptors are closed.
  if (!exit_ && pid_ > 0) {
    ::kill(pid_, SIGKILL);
    Reap(true);
  }
  if (terminalHold_ >= 0) ::close(terminalHold_);
  if (master_ >= 0) ::close(master_);
  if (outputPipe_ >= 0) ::close(outputPipe_);
  vterm_free(vterm_);
}

// ---- input ---------------------------------------------------------------------

void VtermSession::Key(VTermKey key, VTermModifier modifiers) { vterm_keyboard_key(vterm_, key, modifiers); }

void VtermSession::Character(char32_t character, VTermModifier modifiers) {
  vterm_keyboard_unichar(vterm_, static_cast<std::uint32_t>(character), modifiers);
}

void VtermSession::Type(std::string_view utf8) {
  for (const std::uint32_t c : CodePoints(utf8)) vterm_keyboard_unichar(vterm_, c, VTERM_MOD_NONE);
}

void VtermSession::SendBytes(std::string_view bytes) { WriteToTerminal(bytes); }

// readingOutput_ tells the two sources apart. It is set while Pump feeds program output into
// libvterm, so libvterm's writes then are answers to queries; otherwise they are keys being typed.
void VtermSession::OnOutput(const char* bytes, std::size_t length, void* user) {
  auto* session = static_cast<VtermSession*>(user);
  const std::string_view written(bytes, length);
  // With answers off, queries go unanswered.
  if (session->readingOutput_ && !session->answers_) return;
  // A status reply from libvterm that reports a direct colour (38:2) is replaced by the fixed
  // reply below. Everything else passes on.
  if (session->readingOutput_ && session->xtermPalette_ && written.starts_with("\x1bP1$r") &&
      written.find("38:2") != std::string_view::npos) {
    // Mapped to the 256 colours, as xterm does with directColor off.
    session->Answer("\x1bP1$r0;38:5:16m\x1b\\");
    return;
  }
  if (session->readingOutput_) {
    session->Answer(written);
  } else {
    session->WriteToTerminal(written);
  }
}

void VtermSession::Answer(std::string_view bytes) {
  // With no delay, answers go out at once. Otherwise each is held with its due time, in arrival
  // order, for WriteDueAnswers.
  if (answerDelay_.count() == 0) {
    WriteToTerminal(bytes);
    return;
  }
  heldAnswers_.emplace_back(Clock::now() + answerDelay_, std::string(bytes));
}

void VtermSession::WriteDueAnswers() {
  std::size_t due = 0;
  while (due < heldAnswers_.size() && heldAnswers_[due].first <= Clock::now()) ++due;
  if (due == 0) return;
  // The due answers are moved out before writing, because a write may pump and so add or flush
  // held answers meanwhile.
  std::vector<std::pair<Clock::time_point, std::string>> written(heldAnswers_.begin(),
                                                                 heldAnswers_.begin() + static_cast<std::ptrdiff_t>(due));
  heldAnswers_.erase(heldAnswers_.begin(), heldAnswers_.begin() + static_cast<std::ptrdiff_t>(due));
  for (const auto& answer : written) WriteToTerminal(answer.second);
}

int VtermSession::OnUnknownOsc(const char* command, std::size_t length, void* user) {
  auto* session = static_cast<VtermSession*>(user);
  std::string_view text(command, length);
  // Returning 0 leaves the sequence unhandled. Only OSC 4 is taken, and only with the xterm
  // palette and answers on.
  if (!session->xtermPalette_ || !session->answers_ || !text.starts_with("4;")) return 0;
  text.remove_prefix(2);
  // Pairs of entry and colour: "?" asks, "rgb:rr/gg/bb" sets.
  while (!text.empty()) {
    const std::size_t first = text.find(';');
    if (first == std::string_view::npos) break;
    const int entry = std::atoi(std::string(text.substr(0, first)).c_str());
    std::size_t second = text.find(';', first + 1);
    // Each pass takes one entry;value pair. For example, 1;?;2;rgb:ff/00/00 first asks for entry
    // 1, then sets entry 2. Entries outside 0..15 are skipped.
    const std::string_view value = text.substr(first + 1, second == std::string_view::npos ? second : second - first - 1);
    text.remove_prefix(second == std::string_view::npos ? text.size() : second + 1);
    if (entry < 0 || entry >= 16) continue;
    auto& colour = session->palette_[static_cast<std::size_t>(entry)];
    if (value == "?") {
      char answer[48];
      // Each 8-bit channel is written twice to fill the 16-bit form, so 0xCD0000 is answered as
      // rgb:cdcd/0000/0000.
      std::snprintf(answer, sizeof answer, "\x1b]4;%d;rgb:%02x%02x/%02x%02x/%02x%02x\x1b\\", entry, colour >> 16,
                    colour >> 16, (colour >> 8) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF, colour & 0xFF);
      session->Answer(answer);
    } else if (value.starts_with("rgb:") && value.size() == 12) {
      const std::string hex = std::string(value.substr(4, 2)) + std::string(value.substr(7, 2)) +
                              std::string(value.substr(10, 2));
      colour = static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16));
      ++session->paletteSettings_;
    }
  }
  return 1;
}

void VtermSession::WriteToTerminal(std::string_view bytes) {
  // Stops early once the terminal's end has been read or a write fails; the rest of the bytes is
  // dropped.
  while (!bytes.empty() && masterOpen_) {
    const ssize_t n = ::write(master_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      // The program is not reading: keep its output flowing meanwhile.
      Pump(kPumpSlice);
    } else {
      return;
    }
  }
}

// ---- waiting -------------------------------------------------------------------

bool VtermSession::Pump(std::chrono::milliseconds timeout) {
  // Answers that are due go out first, before the program's next output is read.
  WriteDueAnswers();
  // Held answers are written on time, whatever the caller waits for.
  if (!heldAnswers_.empty()) timeout = std::min(timeout, kPumpSlice);
  pollfd fds[2];
  nfds_t count = 0;
  if (masterOpen_) fds[count++] = {master_, POLLIN, 0};
  if (outputPipe_ >= 0) fds[count++] = {outputPipe_, POLLIN, 0};
  if (count == 0) return false;
  // Nothing readable within the timeout, or a poll error, counts as no data.
  if (::poll(fds, count, static_cast<int>(timeout.count())) <= 0) return false;
  std::size_t received = 0;
  if (masterOpen_) {
    const std::size_t before = terminalOutput_.size();
    masterOpen_ = ReadAvailable(master_, terminalOutput_, received);
    if (terminalOutput_.size() > before) {
      std::string_view arrived(terminalOutput_.data() + before, terminalOutput_.size() - before);
      std::string shown;
      // Code page 437 takes precedence over a codeset converter. terminalOutput_ keeps the raw
      // bytes.
      if (codePage437_) {
        shown = testing::AsCodePage437Terminal(arrived);
        arrived = shown;
      } else if (codesetUpperHalf_) {
        shown = testing::AsCodesetTerminal(arrived, *codesetUpperHalf_);
        arrived = shown;
      }
      const bool outerRead = readingOutput_;  // an answer's write may pump again
      readingOutput_ = true;
      vterm_input_write(vterm_, arrived.data(), arrived.size());
      readingOutput_ = outerRead;
      vterm_screen_flush_damage(screen_);
    }
  }
  // The output pipe is closed for good at its end of file. Its bytes also count as received.
  if (outputPipe_ >= 0 && !ReadAvailable(outputPipe_, standardOutput_, received)) {
    ::close(outputPipe_);
    outputPipe_ = -1;
  }
  // True when either source gave bytes, which Settle and WaitUntil take to mean the program is
  // still busy.
  return received > 0;
}

bool VtermSession::WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (true) {
    if (condition()) return true;
    if (Clock::now() >= deadline) return false;
    // A quiet step is the moment to check, without blocking, whether the program has ended.
    if (!Pump(kPumpSlice)) Reap(false);
  }
}

bool VtermSession::WaitForText(std::string_view text, std::chrono::milliseconds timeout) {
  return WaitUntil([&] { return ScreenText().find(text) != std::string::npos; }, timeout);
}

bool VtermSession::WaitForRowText(int row, std::string_view text, std::chrono::milliseconds timeout) {
  return WaitUntil([&] { return RowText(row).find(text) != std::string::npos; }, timeout);
}

void VtermSession::Settle(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  // Ends at the first Pump that sees nothing for `quiet`, or at the deadline.
  while (Clock::now() < deadline && Pump(quiet)) {
  }
}

bool VtermSession::WaitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!exit_) {
    if (Clock::now() >= deadline) return false;
    if (!Pump(kPumpSlice)) Reap(false);
  }
  // Whatever the program wrote last. The terminal's end (EIO) comes only
  // after everything written to it has been read, so it is read up to that
  // end: a quiet moment proves nothing on a busy machine, where the kernel
  // hands the last bytes over late. A held terminal never reports its end,
  // so it is read until it stays quiet a while.
  if (terminalHold_ >= 0) {
    // Reads until 200 ms pass with nothing new.
    while (masterOpen_ && Pump(kPumpSlice * 20)) {
    }
    return true;
  }
  // Otherwise reads until the terminal's end, but for at most 3 s, as a child left behind may keep
  // the terminal open.
  const auto drainDeadline = Clock::now() + kDrainLimit;
  while (masterOpen_ && Clock::now() < drainDeadline) Pump(kPumpSlice);
  return true;
}

// ---- the screen ----------------------------------------------------------------

std::string VtermSession::RowText(int row) const {
  // Cells are fetched one by one; callers count rows and columns from 1, libvterm from 0.
  std::vector<VTermScreenCell> cells(static_cast<std::size_t>(columns_));
  for (int column = 0; column < columns_; ++column) {
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column}, &cells[static_cast<std::size_t>(column)]);
  }
  return LineText(columns_, cells.data());
}

std::string VtermSession::ScreenText() const {
  std::string text;
  for (int row = 1; row <= rows_; ++row) {
    if (row > 1) text += '\n';
    text += RowText(row);
  }
  return text;
}

ScreenCell VtermSession::Cell(int row, int column) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  ScreenCell result;
  result.text = CellText(cell);
  result.foreground = PaletteIndex(cell.fg, true);
  result.background = PaletteIndex(cell.bg, false);
  result.bold = cell.attrs.bold != 0;
  result.blink = cell.attrs.blink != 0;
  result.reverse = cell.attrs.reverse != 0;
  result.underline = cell.attrs.underline != 0;
  return result;
}

int VtermSession::CursorRow() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return position.row + 1;
}

int VtermSession::CursorColumn() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return position.col + 1;
}

std::vector<std::string> VtermSession::History() const {
  // Lines that scrolled off come first, then the visible rows; blank lines at the end are dropped.
  std::vector<std::string> lines = scrollback_;
  for (int row = 1; row <= rows_; ++row) lines.push_back(RowText(row));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::string VtermSession::Dump() const {
  std::string dump = "screen (" + std::to_string(rows_) + "x" + std::to_string(columns_) +
                     (alternateScreen_ ? ", alternate" : ", normal") + "), cursor " + std::to_string(CursorRow()) +
                     "," + std::to_string(CursorColumn()) + (cursorVisible_ ? " visible" : " hidden") + ":\n";
  for (int row = 1; row <= rows_; ++row) {
    // Row numbers under 10 get a leading space so the bars line up.
    dump += (row < 10 ? " " : "") + std::to_string(row) + "|" + RowText(row) + "\n";
  }
  if (exit_) {
    dump += exit_->exited ? "exited with " + std::to_string(exit_->code)
                          : "killed by signal " + std::to_string(exit_->signal);
    dump += "\n";
  }
  return dump;
}

int VtermSession::OnSetTermProp(VTermProp prop, VTermValue* value, void* user) {
  auto* session = static_cast<VtermSession*>(user);
  switch (prop) {
    case VTERM_PROP_CURSORVISIBLE: session->cursorVisible_ = value->boolean != 0; break;
    case VTERM_PROP_CURSORBLINK: session->cursorBlink_ = value->boolean != 0; break;
    case VTERM_PROP_CURSORSHAPE: session->cursorShape_ = value->number; break;
    case VTERM_PROP_ALTSCREEN: session->alternateScreen_ = value->boolean != 0; break;
    default: break;
  }
  // Every property is reported as handled, including those not recorded.
  return 1;
}

int VtermSession::OnBell(void* user) {
  ++static_cast<VtermSession*>(user)->bells_;
  return 1;
}

int VtermSession::OnPushLine(int columns, const VTermScreenCell* cells, void* user) {
  // Each line pushed off the top is kept as trimmed text, without its colours.
  static_cast<VtermSession*>(user)->scrollback_.push_back(LineText(columns, cells));
  return 1;
}

// ---- the process ---------------------------------------------------------------

void VtermSession::Resize(int rows, int columns) {
  // Updates both libvterm's size and the terminal's; the kernel then tells the program's
  // foreground process group of the change.
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(vterm_, rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ::ioctl(master_, TIOCSWINSZ, &size);
}

void VtermSession::SendSignal(int signal) {
  // A program already reaped is not signalled, so its PID, which the system may have given to
  // another process, is left alone.
  if (!exit_) ::kill(pid_, signal);
}

termios VtermSession::TerminalModes() const {
  termios modes{};
  ::tcgetattr(master_, &modes);
  return modes;
}

bool VtermSession::Running() {
  Reap(false);
  return !exit_;
}

void VtermSession::Reap(bool wait) {
  // exit_ is set only once, so later calls do nothing. With wait false, a program still running
  // leaves exit_ unset.
  if (exit_ || pid_ <= 0) return;
  int status = 0;
  pid_t done = 0;
  do {
    done = ::waitpid(pid_, &status, wait ? 0 : WNOHANG);
  } while (done < 0 && errno == EINTR);
  if (done == pid_) exit_ = StatusOf(status);
}

// ---- without a terminal --------------------------------------------------------

CapturedRun RunWithoutTerminal(const SessionOptions& options, std::chrono::milliseconds timeout) {
  int out[2];
  int err[2];
  // Standard output and standard error get separate pipes and are kept apart in the result.
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::setsid();  // no controlling terminal either
    const int nothing = ::open("/dev/null", O_RDONLY);
    ::dup2(nothing, STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    ExecProgram(options);
  }
  ::close(out[1]);
  ::close(err[1]);
  SetNonBlocking(out[0]);
  SetNonBlocking(err[0]);

  CapturedRun run;
  bool outOpen = true;
  bool errOpen = true;
  const auto deadline = Clock::now() + timeout;
  // Reads both pipes until each reaches its end, or until the deadline.
  while ((outOpen || errOpen) && Clock::now() < deadline) {
    // poll ignores a descriptor of -1, so a pipe already at its end no longer wakes it.
    pollfd fds[2] = {{outOpen ? out[0] : -1, POLLIN, 0}, {errOpen ? err[0] : -1, POLLIN, 0}};
    if (::poll(fds, 2, static_cast<int>(kPumpSlice.count())) <= 0) continue;
    std::size_t received = 0;
    if (outOpen) outOpen = ReadAvailable(out[0], run.standardOutput, received);
    if (errOpen) errOpen = ReadAvailable(err[0], run.standardError, received);
  }
  ::close(out[0]);
  ::close(err[0]);
  // If a pipe is still open at the deadline, the program is killed. It is then waited for either
  // way.
  if (outOpen || errOpen) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.status = StatusOf(status);
  return run;
}

}  // namespace zorblin::e2e
