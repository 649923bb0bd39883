#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include "platform/terminal/curses_screen.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/console/code_page_437.h"
#include "platform/console/text_console.h"

namespace zorblin::platform {

namespace {

constexpr int kOutputFd = STDOUT_FILENO;

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Curses draws wide characters as the locale encodes them: make sure that is
// UTF-8, whatever LC_ALL or LANG say, touching nothing but the character type.
void UseUtf8CharacterType() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// A terminfo string without its padding ("$<5>"), which only tputs understands.
std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  std::string text(value);
  for (std::size_t start = text.find("$<"); start != std::string::npos; start = text.find("$<", start)) {
    const std::size_t end = text.find('>', start);
    if (end == std::string::npos) break;
    text.erase(start, end - start + 1);
  }
  return text;
}

// The character curses draws for each code page byte.
std::array<wchar_t, 256> WideGlyphs() {
  std::array<wchar_t, 256> glyphs{};
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const char32_t c = Cp437ToUnicode(static_cast<std::uint8_t>(i));
    glyphs[i] = c == 0 ? L' ' : static_cast<wchar_t>(c);
  }
  return glyphs;
}

// xterm's controls for the Meta key: save the "meta sends escape" setting,
// turn it on (Alt-X sends ESC x instead of an accented letter), put the saved
// setting back. Terminals that do not know them ignore them.
constexpr std::string_view kSaveMetaSendsEscape = "\x1b[?1036s";
constexpr std::string_view kMetaSendsEscape = "\x1b[?1036h";
constexpr std::string_view kRestoreMetaSendsEscape = "\x1b[?1036r";
// xterm's 8-bit meta mode, as its terminfo entry names it: the mark of a
// terminal that has xterm's Meta controls.
constexpr std::string_view kXtermMetaMode = "\x1b[?1034h";

attr_t AttributesOf(const CellLook& look) {
  attr_t attributes = A_NORMAL;
  if (look.bold) attributes |= A_BOLD;
  if (look.blink) attributes |= A_BLINK;
  if (look.reverse) attributes |= A_REVERSE;
  return attributes;
}

}  // namespace

CursesScreen::CursesScreen(int escapeDelayMs, TerminalDialect dialect)
    : escapeDelayMs_(escapeDelayMs), dialect_(dialect) {}

CursesScreen::~CursesScreen() {
  Release();
  if (screen_ != nullptr) delscreen(screen_);
}

bool CursesScreen::Take(std::string& whyNot) {
  if (screen_ == nullptr) {
    UseUtf8CharacterType();
    use_tioctl(TRUE);  // the window size from the terminal, not from LINES/COLUMNS
    screen_ = newterm(nullptr, stdout, stdin);
    if (screen_ == nullptr) {
      const char* term = std::getenv("TERM");
      whyNot = std::string("Unknown terminal type \"") + (term != nullptr ? term : "") + "\".";
      return false;
    }
    Start();
  } else {
    reset_prog_mode();
  }
  clearok(curscr, TRUE);
  erase();
  taken_ = true;
  cursorKnown_ = false;
  drawnValid_ = false;
  return true;
}

void CursesScreen::Start() {
  set_term(screen_);
  raw();  // Ctrl-C, Ctrl-S, Ctrl-V and Ctrl-Z arrive as keys
  noecho();
  nonl();
  typeahead(-1);  // never look at the input while drawing: the keyboard reads it
  intrflush(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  set_escdelay(escapeDelayMs_);
  DefineColours();
  const bool xtermMeta = Capability("smm") == kXtermMetaMode;
  modesOn_ = Capability("smkx");
  modesOff_.clear();
  if (xtermMeta) {
    modesOn_ += kSaveMetaSendsEscape;
    modesOn_ += kMetaSendsEscape;
    modesOff_ += kRestoreMetaSendsEscape;
  }
  modesOff_ += Capability("rmkx");
  // Without an alternate screen our screen would stay under the shell's next
  // lines: it is cleared instead when the full screen ends.
  alternateScreen_ = !Capability("smcup").empty();
  clearAtEnd_ = alternateScreen_ ? std::string() : Capability("clear");
  undo_ = modesOff_ + Capability("sgr0") + CursorShapeSequence(CursorShape::Hidden, dialect_) + Capability("cnorm") +
          Capability("rmcup") + clearAtEnd_;
}

void CursesScreen::DefineColours() {
  colourMode_ = ColourMode::Monochrome;
  pairs_ = 0;
  if (has_colors() && start_color() == OK) {
    colourMode_ = ColourModeOf(COLORS, COLOR_PAIRS);
    pairs_ = COLOR_PAIRS;
    for (const auto& pair : ColourPairsOf(colourMode_, pairs_)) init_pair(pair.pair, pair.foreground, pair.background);
  }
  for (std::size_t attr = 0; attr < looks_.size(); ++attr) {
    looks_[attr] = LookOfAttribute(static_cast<std::uint8_t>(attr), colourMode_, pairs_);
  }
  // Whatever lies outside the 80 x 25 screen is blank in the PC's normal colour.
  const CellLook& normal = looks_[0x07];
  bkgdset(static_cast<chtype>(' ') | AttributesOf(normal) | static_cast<chtype>(COLOR_PAIR(normal.pair)));
}

bool CursesScreen::Release(bool endOfPhase) {
  if (!taken_) return false;
  // Undone in the reverse order of setting: our modes, then the user's own
  // cursor shape, then curses leaves the screen.
  if (modesSent_) WriteAll(kOutputFd, modesOff_);
  modesSent_ = false;
  WriteAll(kOutputFd, CursorShapeSequence(CursorShape::Hidden, dialect_));
  def_prog_mode();
  endwin();
  taken_ = false;
  cursorKnown_ = false;
  if (!endOfPhase || clearAtEnd_.empty()) return false;
  WriteAll(kOutputFd, clearAtEnd_);
  return true;
}

void CursesScreen::SendTerminalModes() {
  if (modesSent_) return;
  // Written past curses, after its own start-up output (smcup) has gone out.
  WriteAll(kOutputFd, modesOn_);
  modesSent_ = true;
}

void CursesScreen::FollowWindowSize() {
  if (screen_ == nullptr) return;
  winsize size{};
  if (::ioctl(kOutputFd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  resize_term(size.ws_row, size.ws_col);
  clearok(curscr, TRUE);
  erase();
  drawnValid_ = false;
}

int CursesScreen::Rows() const { return LINES; }
int CursesScreen::Columns() const { return COLS; }

void CursesScreen::Draw(const TextConsole& console, int firstRow) {
  const int lastRow = std::min(TextConsole::kRows, firstRow + LINES - 1);
  // A window's text moved by one line (a list scrolled by one entry) looks
  // to curses like whole terminal lines moving: it would scroll them with a
  // scroll region and then repaint the rows the region uncovers in full, at
  // more than twice the bytes of rewriting the changed cells. Shown in two
  // frames, every other moved row first, no row of the first frame matches a
  // shown row alone, so curses rewrites cells only.
  const auto moved = drawnValid_ && firstRow == drawnFirstRow_ ? RowsMovedByOneLine(console, firstRow, lastRow)
                                                               : std::array<bool, 26>{};
  std::array<bool, 26> keepShown{};
  bool twoFrames = false;
  for (int row = firstRow; row <= lastRow; ++row) {
    keepShown[static_cast<std::size_t>(row)] = moved[static_cast<std::size_t>(row)] && row % 2 == 1;
    twoFrames = twoFrames || keepShown[static_cast<std::size_t>(row)];
  }
  const CursorShape shape = console.Cursor().shape;
  const int cursorRow = console.CursorRow();
  const bool visible = shape != CursorShape::Hidden && cursorRow >= firstRow && cursorRow <= lastRow;
  if (twoFrames) {
    PutRows(console, firstRow, lastRow, keepShown);
    // A visible cursor stays where it belongs between the two frames.
    if (visible) move(cursorRow - firstRow, console.CursorColumn() - 1);
    wnoutrefresh(stdscr);
    doupdate();
  }
  PutRows(console, firstRow, lastRow, {});
  drawnFirstRow_ = firstRow;
  drawnValid_ = true;
  if (visible) move(cursorRow - firstRow, console.CursorColumn() - 1);
  if (!cursorKnown_ || visible != cursorVisible_) {
    curs_set(visible ? 1 : 0);
    cursorVisible_ = visible;
    cursorKnown_ = false;  // showing the cursor may have reset its shape
  }
  wnoutrefresh(stdscr);
  doupdate();
  SendTerminalModes();
  if (visible && (!cursorKnown_ || shape != shapeSent_)) SendCursorShape(shape);
  cursorKnown_ = true;
}

void CursesScreen::PutRows(const TextConsole& console, int firstRow, int lastRow,
                           const std::array<bool, 26>& keepShown) {
  static const std::array<wchar_t, 256> kGlyphs = WideGlyphs();
  for (int row = firstRow; row <= lastRow; ++row) {
    auto& drawnRow = drawn_[static_cast<std::size_t>(row)];
    const bool keep = keepShown[static_cast<std::size_t>(row)];
    for (int column = 1; column <= TextConsole::kColumns; ++column) {
      Cell& drawnCell = drawnRow[static_cast<std::size_t>(column - 1)];
      const Cell cell = keep ? drawnCell : console.At(row, column);
      drawnCell = cell;
      const CellLook& look = looks_[cell.attr];
      const wchar_t text[2] = {kGlyphs[cell.glyph], L'\0'};
      cchar_t character{};
      setcchar(&character, text, AttributesOf(look), look.pair, nullptr);
      // The bottom right cell reports an error but is drawn.
      mvadd_wch(row - firstRow, column - 1, &character);
    }
  }
}

std::array<bool, 26> CursesScreen::RowsMovedByOneLine(const TextConsole& console, int firstRow, int lastRow) const {
  const auto sameAsDrawn = [&](int row, int drawnRow) {
    if (drawnRow < firstRow || drawnRow > lastRow) return false;
    const auto& drawn = drawn_[static_cast<std::size_t>(drawnRow)];
    for (int column = 1; column <= TextConsole::kColumns; ++column) {
      if (!(console.At(row, column) == drawn[static_cast<std::size_t>(column - 1)])) return false;
    }
    return true;
  };
  std::array<bool, 26> moved{};
  int count = 0;
  for (int row = firstRow; row <= lastRow; ++row) {
    if (sameAsDrawn(row, row)) continue;
    if (sameAsDrawn(row, row + 1) || sameAsDrawn(row, row - 1)) {
      moved[static_cast<std::size_t>(row)] = true;
      ++count;
    }
  }
  // Curses moves no fewer than three lines at a time.
  constexpr int kFewestMovedLines = 3;
  return count >= kFewestMovedLines ? moved : std::array<bool, 26>{};
}

void CursesScreen::DrawNotice(const std::vector<std::string>& lines) {
  erase();
  for (std::size_t i = 0; i < lines.size() && static_cast<int>(i) < LINES; ++i) {
    mvaddnstr(static_cast<int>(i), 0, lines[i].c_str(), COLS);
  }
  curs_set(0);
  cursorVisible_ = false;
  cursorKnown_ = false;
  wnoutrefresh(stdscr);
  doupdate();
  SendTerminalModes();
  // The next frame starts from a blank screen.
  erase();
  drawnValid_ = false;
}

void CursesScreen::Bell() { beep(); }

void CursesScreen::SendCursorShape(CursorShape shape) {
  // Written past curses, after its output has been flushed by doupdate().
  WriteAll(kOutputFd, CursorShapeSequence(shape, dialect_));
  shapeSent_ = shape;
}

}  // namespace zorblin::platform
