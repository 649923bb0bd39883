#pragma once

// End-to-end test harness: runs a program in a pseudo-terminal under libvterm,
// a real terminal emulator library, so that keys go in exactly as a terminal
// sends them and the screen comes back as the terminal would show it (text,
// palette colours, bold, blink, cursor position, visibility and shape, bell,
// alternate screen, scroll-back).
//
// Typical use:
//
//   VtermSession s({.program = ZORBLIN_TERMINAL_DEMO, .term = "xterm-256color"});
//   ASSERT_TRUE(s.WaitForText("KEY none")) << s.Dump();
//   s.Settle();                                    // the first frame is complete
//   s.Key(VTERM_KEY_PAGEUP, VTERM_MOD_CTRL);       // libvterm sends ESC [ 5 ; 5 ~
//   ASSERT_TRUE(s.WaitForRowText(22, "KEY 0,132")) << s.Dump();
//   EXPECT_EQ(s.Cell(2, 2).foreground, 0);
//   ASSERT_TRUE(s.WaitForExit());
//   EXPECT_EQ(s.Exit()->code, 0);
//
// Rows and columns count from 1, as on the PC screen. Waiting never sleeps a
// fixed time: it reads the program's output until a condition holds or a
// timeout passes (and then returns false, so the test can fail with Dump()).
// A session that is still running when it is destroyed is killed.

#include <sys/types.h>
#include <termios.h>
#include <vterm.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorblin::e2e {

using namespace std::chrono_literals;

inline constexpr std::chrono::milliseconds kDefaultTimeout = 5s;

// F1..F12 as libvterm names them (its macro gives a plain int).
constexpr VTermKey FunctionKey(int n) { return static_cast<VTermKey>(VTERM_KEY_FUNCTION_0 + n); }

// How to start the program under test.
struct SessionOptions {
  std::string program;  // path of the executable (or a name on PATH)
  std::vector<std::string> arguments;
  // TERM of the child; LANG is C.UTF-8, COLORTERM unset and ZORBLIN_COLORS
  // "terminal" (the palette's 16 colours) unless `environment` says otherwise.
  std::string term = "xterm-256color";
  std::optional<int> escapeDelayMs = 25;  // ESCDELAY; nullopt leaves it unset
  std::filesystem::path workingDirectory;  // empty: the test's own
  // Set after the above, in order; a value of nullopt removes the variable.
  std::vector<std::pair<std::string, std::optional<std::string>>> environment;
  int rows = 25;
  int columns = 80;
  // Standard output to a pipe instead of the terminal (see StandardOutput());
  // standard input and error stay on the terminal.
  bool standardOutputToPipe = false;
  // The terminal shows code page 437 as SyncTERM does (bytes above 127 and
  // the pictures of the control range are glyphs) instead of reading UTF-8.
  bool codePage437 = false;
  // The terminal reads this 8-bit codeset (an iconv name: "KOI8-R",
  // "CP1251") instead of UTF-8; empty: UTF-8.
  std::string terminalCodeset;
  // The terminal answers what the program asks it (device attributes, a
  // DECRQSS read-back) as libvterm does; false: a terminal that answers
  // nothing at all.
  bool answers = true;
  // The terminal also behaves as an xterm without direct colours: it maps a
  // direct colour to its 256 (its DECRQSS read-back says 38:5:16), and it
  // tells and takes its palette entries 0..15 through OSC 4, xterm's
  // defaults at first (libvterm does neither). See Palette().
  bool xtermPalette = false;
  // The palette entries 0..15 the terminal has at first (xtermPalette
  // only); nothing: xterm's defaults.
  std::optional<std::array<std::uint32_t, 16>> initialPalette;
  // The terminal's answers reach the program this long after its question,
  // as over a slow link (keys typed are not delayed).
  std::chrono::milliseconds answerDelay{0};
  // The test holds the terminal's other side open too, so that the output of
  // a program that writes and ends at once is never lost to the hang-up of
  // its last close; what is left is read until the terminal stays quiet.
  bool holdTerminalOpen = false;
};

// One cell of the emulated screen.
struct ScreenCell {
  std::string text;     // UTF-8; " " for an empty cell
  // Palette index 0..255, -1 the terminal's default, or a direct colour as
  // 0x1000000 | red << 16 | green << 8 | blue.
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
};

// How the program ended.
struct ExitStatus {
  bool exited = false;  // ended by itself, with `code`
  int code = 0;
  bool signalled = false;  // killed by `signal`
  int signal = 0;
};

class VtermSession {
 public:
  explicit VtermSession(SessionOptions options);
  ~VtermSession();
  VtermSession(const VtermSession&) = delete;
  VtermSession& operator=(const VtermSession&) = delete;

  // ---- input, as the terminal sends it ----
  // A named key (VTERM_KEY_UP, VTERM_KEY_FUNCTION(2), ...) with modifiers.
  void Key(VTermKey key, VTermModifier modifiers = VTERM_MOD_NONE);
  // A character key with modifiers (Alt+x is ESC x, Ctrl+v is 0x16).
  void Character(char32_t character, VTermModifier modifiers = VTERM_MOD_NONE);
  // Each character of UTF-8 text as typed.
  void Type(std::string_view utf8);
  // Bytes to the program unchanged.
  void SendBytes(std::string_view bytes);

  // ---- waiting ----
  bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = kDefaultTimeout);
  // The text appears anywhere on the screen.
  bool WaitForText(std::string_view text, std::chrono::milliseconds timeout = kDefaultTimeout);
  // Row `row` contains the text.
  bool WaitForRowText(int row, std::string_view text, std::chrono::milliseconds timeout = kDefaultTimeout);
  // Reads output until none has come for `quiet` (a frame may arrive in
  // several writes); gives up after `timeout`.
  void Settle(std::chrono::milliseconds quiet = 50ms, std::chrono::milliseconds timeout = 2s);
  // Reads output until the program has ended and its output is drained.
  bool WaitForExit(std::chrono::milliseconds timeout = kDefaultTimeout);

  // ---- the screen ----
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  // A row's text as UTF-8, trailing blanks removed.
  std::string RowText(int row) const;
  // Every row's text, joined by "\n".
  std::string ScreenText() const;
  ScreenCell Cell(int row, int column) const;
  int CursorRow() const;
  int CursorColumn() const;
  bool CursorVisible() const { return cursorVisible_; }
  bool CursorBlinking() const { return cursorBlink_; }
  // VTERM_PROP_CURSORSHAPE_BLOCK, _UNDERLINE or _BAR_LEFT.
  int CursorShape() const { return cursorShape_; }
  int BellCount() const { return bells_; }
  // The palette entries 0..15 as 0xRRGGBB (xtermPalette only).
  const std::array<std::uint32_t, 16>& Palette() const { return palette_; }
  // How often entries of it were set (xtermPalette only).
  int PaletteSettings() const { return paletteSettings_; }
  bool AlternateScreen() const { return alternateScreen_; }
  // Lines that scrolled off the top of the normal screen, oldest first.
  const std::vector<std::string>& ScrollbackLines() const { return scrollback_; }
  // The normal screen's history as a user scrolls through it: the
  // scroll-back, then the screen's rows, without trailing empty rows.
  std::vector<std::string> History() const;
  // Everything the program wrote to the terminal, unchanged.
  const std::string& TerminalOutput() const { return terminalOutput_; }
  // What the program wrote to standard output (standardOutputToPipe only).
  const std::string& StandardOutput() const { return standardOutput_; }
  // The screen with row numbers and the cursor, for failure messages.
  std::string Dump() const;

  // ---- the process ----
  pid_t Pid() const { return pid_; }
  // Changes the terminal's size; the program gets SIGWINCH.
  void Resize(int rows, int columns);
  void SendSignal(int signal);
  bool Running();
  const std::optional<ExitStatus>& Exit() const { return exit_; }
  // The terminal's modes as the program left them (echo, canonical input, ...).
  termios TerminalModes() const;

 private:
  static int OnSetTermProp(VTermProp prop, VTermValue* value, void* user);
  static int OnBell(void* user);
  static int OnPushLine(int columns, const VTermScreenCell* cells, void* user);
  static void OnOutput(const char* bytes, std::size_t length, void* user);
  static int OnUnknownOsc(const char* command, std::size_t length, void* user);

  // Reads what the program writes for up to `timeout`; true if anything came.
  bool Pump(std::chrono::milliseconds timeout);
  void Reap(bool wait);
  void WriteToTerminal(std::string_view bytes);
  // An answer of the terminal: written now, or held back by answerDelay.
  void Answer(std::string_view bytes);
  void WriteDueAnswers();

  int rows_;
  int columns_;
  bool codePage437_ = false;
  std::optional<std::array<char32_t, 128>> codesetUpperHalf_;  // see SessionOptions::terminalCodeset
  bool answers_ = true;
  bool xtermPalette_ = false;
  std::array<std::uint32_t, 16> palette_{};
  int paletteSettings_ = 0;
  // While libvterm reads the program's output, what it writes back is an answer.
  bool readingOutput_ = false;
  std::chrono::milliseconds answerDelay_{0};
  // Answers held back by answerDelay, with when each is due, in order.
  std::vector<std::pair<std::chrono::steady_clock::time_point, std::string>> heldAnswers_;
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int master_ = -1;
  int terminalHold_ = -1;  // see SessionOptions::holdTerminalOpen
  int outputPipe_ = -1;
  pid_t pid_ = -1;
  bool masterOpen_ = false;
  std::optional<ExitStatus> exit_;
  std::string terminalOutput_;
  std::string standardOutput_;
  std::vector<std::string> scrollback_;
  bool cursorVisible_ = true;
  bool cursorBlink_ = true;
  int cursorShape_ = VTERM_PROP_CURSORSHAPE_BLOCK;
  int bells_ = 0;
  bool alternateScreen_ = false;
};

// What a run without any terminal produced.
struct CapturedRun {
  std::string standardOutput;
  std::string standardError;
  ExitStatus status;
};

// Runs a program with standard input from /dev/null and standard output and
// error captured: no terminal anywhere. Uses the options' program,
// arguments, working directory and environment (TERM included).
CapturedRun RunWithoutTerminal(const SessionOptions& options, std::chrono::milliseconds timeout = kDefaultTimeout);

}  // namespace zorblin::e2e
