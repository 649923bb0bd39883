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
#include <utility>

#include "platform/console/code_page_437.h"
#include "platform/console/text_console.h"
#include "platform/terminal/shown_rows.h"
#include "platform/tty/write_all.h"

namespace zorblin::platform {

namespace {

constexpr int kOutputFd = STDOUT_FILENO;

// Curses draws wide characters as the locale encodes them: make sure that is
// UTF-8, whatever LC_ALL or LANG say, touching nothing but the character type.
void UseUtf8CharacterType() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// A terminfo string without its padding ("$<5>"), which only tputs understands.
std::string WithoutPadding(const char* value) {
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  std::string text(value);
  for (std::size_t start = text.find("$<"); start != std::string::npos; start = text.find("$<", start)) {
    const std::size_t end = text.find('>', start);
    if (end == std::string::npos) break;
    text.erase(start, end - start + 1);
  }
  return text;
}

std::string Capability(const char* name) { return WithoutPadding(tigetstr(name)); }

// A terminfo string with its parameters filled in.
std::string Filled(const std::string& capability, int first, int second = 0) {
  if (capability.empty()) return {};
  return WithoutPadding(tiparm(capability.c_str(), first, second));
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

CursesScreen::CursesScreen(TerminalProfile profile) : profile_(std::move(profile)) {}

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
      whyNot = "Unknown terminal type \"" + profile_.term + "\".";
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
  set_escdelay(profile_.keys.escapeDelayMs);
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
  // lines: it is cleared instead when the full screen ends. With one it is
  // cleared just before it is left: unseen where the terminal switches back,
  // and where a terminal ignores the switch that its entry promises (mosh)
  // the list is not left standing above the shell's next lines.
  alternateScreen_ = !Capability("smcup").empty();
  clearAtEnd_ = alternateScreen_ ? std::string() : Capability("clear");
  clearBeforeLeaving_ = alternateScreen_ ? Capability("clear") : std::string();
  civis_ = Capability("civis");
  cnorm_ = Capability("cnorm");
  const TerminalSpelling spelling = SpellingOfTerminal();
  LearnTerminalColours(spelling.ansi);
  SetWriterLooks();
  writer_.SetSpelling(spelling);
  // In ASCII the box glyphs are drawn in the terminal's line drawing set,
  // enabled with the other modes and left on the way out.
  std::string leaveLineDrawing;
  if (profile_.charset == OutputCharset::Ascii) {
    const AlternateCharacterSet acs{Capability("acsc"), Capability("smacs"), Capability("rmacs"), Capability("enacs")};
    GlyphEncoder glyphs = GlyphEncoder::AsciiWith(acs);
    modesOn_ = glyphs.Enable() + modesOn_;
    bool on = true;
    glyphs.Leave(leaveLineDrawing, on);
    writer_.SetGlyphs(std::move(glyphs));
  } else {
    writer_.SetGlyphs(GlyphEncoder::For(profile_.charset, profile_.localeCodeset));
  }
  undo_ = leaveLineDrawing + modesOff_ + colours_.paletteOff + Capability("sgr0") +
          CursorShapeSequence(CursorShape::Hidden, profile_.keys.dialect) + Capability("cnorm") + clearBeforeLeaving_ +
          Capability("rmcup") + clearAtEnd_;
}

void CursesScreen::LearnTerminalColours(bool ansi) {
  ColourSituation situation;
  const int colours = has_colors() ? COLORS : 0;
  situation.depth = colourMode_ == ColourMode::Monochrome ? ColourDepth::TerminalPalette
                                                          : ColourDepthOf(profile_.colours, colours, ansi);
  situation.ownPaletteChosen = profile_.colours.choice == "terminal";
  // Only a terminal that speaks ANSI is asked: one that did not might show
  // the question. The Linux console's palette is known; it is not asked.
  if (profile_.keys.dialect == TerminalDialect::LinuxConsole) {
    situation.namedPalette = KnownPalette::LinuxConsole;
  } else if (profile_.term.starts_with("putty")) {
    situation.namedPalette = KnownPalette::Putty;
  }
  situation.mayAsk = ansi && colourMode_ != ColourMode::Monochrome && profile_.keys.dialect != TerminalDialect::LinuxConsole;
  // Curses takes the alternate screen first: whatever a terminal might show
  // of the question is cleared with the first frame, not left in the shell's.
  if (FirstQuestion(situation)) {
    wnoutrefresh(stdscr);
    doupdate();
  }
  colours_ = LearnColours(situation, STDIN_FILENO, kOutputFd, typedAhead_);
  paletteShown_ = !colours_.paletteOn.empty();
}

bool CursesScreen::BackgroundColourErase() const { return tigetflag("bce") > 0 && !profile_.insideGnuScreen; }

void CursesScreen::DefineColours() {
  colourMode_ = ColourMode::Monochrome;
  pairs_ = 0;
  if (has_colors() && start_color() == OK) {
    // Without background colour erase curses clears a screen in its own
    // colours only when it knows them to be the terminal's (see Clear).
    if (!BackgroundColourErase()) use_default_colors();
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

void CursesScreen::SetWriterLooks() {
  const ColourDepth depth = colours_.depth;
  const std::vector<ColourPair> definedPairs = ColourPairsOf(colourMode_, pairs_);
  std::array<TerminalLook, 256> terminalLooks{};
  for (std::size_t attr = 0; attr < looks_.size(); ++attr) {
    const CellLook& look = looks_[attr];
    TerminalLook& shown = terminalLooks[attr];
    const int foreground = static_cast<int>(attr & 0x0F);
    const int background = static_cast<int>((attr >> 4) & 0x07);
    shown.blink = look.blink;
    if (depth != ColourDepth::TerminalPalette) {
      // Every PC colour exactly: no bold stands in for a bright one.
      shown.foreground = TerminalColourOfPc(foreground, depth);
      shown.background = TerminalColourOfPc(background, depth);
      continue;
    }
    shown.bold = look.bold;
    shown.reverse = look.reverse;
    for (const auto& pair : definedPairs) {
      if (pair.pair != look.pair) continue;
      shown.foreground = pair.foreground;
      shown.background = pair.background;
    }
    if (colourMode_ == ColourMode::Monochrome || (!colours_.ownPalette && !colours_.paletteUnknown)) continue;
    const int readable = colours_.ownPalette ? ReadableForeground(*colours_.ownPalette, foreground, background)
                                             : FallbackForeground(foreground, background);
    if (readable == AnsiColourOfPc(foreground)) continue;
    // Eight colours show the bright ones in bold.
    const bool bright = readable >= 8;
    shown.foreground = colourMode_ == ColourMode::Sixteen ? readable : readable & 7;
    if (colourMode_ == ColourMode::EightWithBold) shown.bold = bright;
  }
  writer_.SetLooks(terminalLooks);
}

TerminalSpelling CursesScreen::SpellingOfTerminal() const {
  TerminalSpelling spelling;
  spelling.resetAttributes = Capability("sgr0");
  spelling.bold = Capability("bold");
  spelling.blink = Capability("blink");
  spelling.reverse = Capability("rev");
  const std::string setForeground = Capability("setaf");
  const std::string setBackground = Capability("setab");
  const int colours = colourMode_ == ColourMode::Sixteen ? 16 : colourMode_ == ColourMode::EightWithBold ? 8 : 0;
  bool ansi = spelling.bold == "\x1b[1m" && spelling.blink == "\x1b[5m" && spelling.reverse == "\x1b[7m";
  for (int colour = 0; colour < colours; ++colour) {
    const auto index = static_cast<std::size_t>(colour);
    spelling.foreground[index] = Filled(setForeground, colour);
    spelling.background[index] = Filled(setBackground, colour);
    const int bright = colour >= 8 ? 60 - 8 : 0;
    ansi = ansi && spelling.foreground[index] == "\x1b[" + std::to_string(30 + bright + colour) + "m" &&
           spelling.background[index] == "\x1b[" + std::to_string(40 + bright + colour) + "m";
  }
  const std::string address = Capability("cup");
  ansi = ansi && Filled(address, 4, 9) == "\x1b[5;10H";
  spelling.ansi = ansi;
  spelling.lineAndColumnAddress =
      ansi && Filled(Capability("hpa"), 4) == "\x1b[5G" && Filled(Capability("vpa"), 4) == "\x1b[5d";
  spelling.eraseCharacters = ansi && BackgroundColourErase() && Filled(Capability("ech"), 5) == "\x1b[5X";
  spelling.moveTo = [address](int row, int column) { return Filled(address, row, column); };
  return spelling;
}

void CursesScreen::Clear() {
  HandBackToCurses();
  // A terminal that clears in its own colours only would be sent a blank
  // for every cell to clear it in ours, and then the frame over them: it
  // is cleared plainly, and the frame written in full.
  const bool backgroundErase = BackgroundColourErase();
  const chtype background = getbkgd(stdscr);
  if (!backgroundErase) bkgdset(static_cast<chtype>(' '));
  clearok(curscr, TRUE);
  erase();
  wnoutrefresh(stdscr);
  doupdate();
  bkgdset(background);
  erase();
  // Automatic margins without the delayed wrap: the bottom right cell would
  // scroll the screen.
  const bool automaticMargins = tigetflag("am") > 0;
  // Cleared in the palette's black, which is not the VGA's under every
  // theme: with exact colours every cell is written.
  const bool inNormalColour = backgroundErase && (colours_.depth == ColourDepth::TerminalPalette ||
                                                  colours_.depth == ColourDepth::VgaPalette);
  writer_.ScreenCleared(LINES, COLS, inNormalColour, automaticMargins,
                        automaticMargins && tigetflag("xenl") <= 0);
  drawnValid_ = true;
}

void CursesScreen::HandBackToCurses() {
  // Curses believes the attributes are off and the cursor is where it left
  // it, at the top left after a clear: its next moves count from there.
  std::string bytes;
  writer_.ReturnToHome(bytes);
  WriteAll(kOutputFd, bytes);
}

void CursesScreen::ShowCursor(bool visible, std::string& out) {
  if (cursorKnown_ && visible == cursorVisible_) return;
  out += visible ? cnorm_ : civis_;
  cursorVisible_ = visible;
  cursorKnown_ = false;  // showing the cursor may have reset its shape
}

bool CursesScreen::Release(bool endOfPhase) {
  if (!taken_) return false;
  HandBackToCurses();
  // Undone in the reverse order of setting: our modes, then the user's own
  // cursor shape and visibility, then curses leaves the screen.
  if (modesSent_) WriteAll(kOutputFd, modesOff_);
  modesSent_ = false;
  if (paletteShown_) WriteAll(kOutputFd, colours_.paletteOff);
  paletteShown_ = false;
  WriteAll(kOutputFd, CursorShapeSequence(CursorShape::Hidden, profile_.keys.dialect));
  WriteAll(kOutputFd, cnorm_);
  if (endOfPhase) WriteAll(kOutputFd, clearBeforeLeaving_);
  def_prog_mode();
  endwin();
  taken_ = false;
  cursorKnown_ = false;
  if (!endOfPhase || clearAtEnd_.empty()) return false;
  WriteAll(kOutputFd, clearAtEnd_);
  return true;
}

void CursesScreen::SendTerminalModes() {
  if (!paletteShown_) WriteAll(kOutputFd, colours_.paletteOn);
  paletteShown_ = !colours_.paletteOn.empty();
  if (modesSent_) return;
  // Written past curses, after its own start-up output (smcup) has gone out.
  WriteAll(kOutputFd, modesOn_);
  modesSent_ = true;
}

void CursesScreen::Resume() {
  if (!taken_) return;
  // The stop handler left the full screen behind curses' back: the
  // alternate screen, the modes and the palette are taken again, and every
  // cell is written.
  WriteAll(kOutputFd, Capability("smcup"));
  modesSent_ = false;
  paletteShown_ = false;
  cursorKnown_ = false;
  drawnValid_ = false;
}

bool CursesScreen::TakeLateAnswers(std::string_view answers) {
  if (!colours_.paletteUnknown) return false;
  lateAnswers_.Feed(answers);
  const std::optional<Palette16> palette = LatePalette(lateAnswers_.Answers());
  if (!palette) return false;
  colours_.ownPalette = palette;
  colours_.paletteUnknown = false;
  SetWriterLooks();
  drawnValid_ = false;
  return true;
}

std::string CursesScreen::TakeTypedAhead() {
  std::string typed;
  typed.swap(typedAhead_);
  return typed;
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

void CursesScreen::Draw(const TextConsole& console, const std::vector<int>& rows) {
  const int rowCount = std::min({static_cast<int>(rows.size()), LINES, FrameWriter::kRows});
  if (!drawnValid_) Clear();
  SendTerminalModes();
  const CursorShape shape = console.Cursor().shape;
  const int cursorRow = console.CursorRow();
  const auto cursorAt = std::find(rows.begin(), rows.begin() + rowCount, cursorRow);
  const bool visible = shape != CursorShape::Hidden && cursorAt != rows.begin() + rowCount;
  std::string bytes;
  // Hidden before the cells change, shown after: no cursor runs over them.
  if (!visible) ShowCursor(false, bytes);
  CopyShownRows(console, rows, rowCount, frame_);
  writer_.Update(frame_, rowCount, bytes);
  if (visible) {
    writer_.MoveCursor(static_cast<int>(cursorAt - rows.begin()), console.CursorColumn() - 1, bytes);
    ShowCursor(true, bytes);
    if (!cursorKnown_ || shape != shapeSent_) {
      bytes += CursorShapeSequence(shape, profile_.keys.dialect);
      shapeSent_ = shape;
    }
  }
  cursorKnown_ = true;
  // The whole frame in one write: the terminal never shows half of it for long.
  WriteAll(kOutputFd, bytes);
}


void CursesScreen::DrawNotice(const std::vector<std::string>& lines) {
  if (drawnValid_) {
    // Curses has not seen the frames: it starts from a cleared screen.
    HandBackToCurses();
    clearok(curscr, TRUE);
  }
  erase();
  for (std::size_t i = 0; i < lines.size() && static_cast<int>(i) < LINES; ++i) {
    mvaddnstr(static_cast<int>(i), 0, lines[i].c_str(), COLS);
  }
  wnoutrefresh(stdscr);
  doupdate();
  SendTerminalModes();
  cursorKnown_ = false;
  std::string hide;
  ShowCursor(false, hide);
  WriteAll(kOutputFd, hide);
  // The next frame starts from a blank screen.
  erase();
  drawnValid_ = false;
}

void CursesScreen::Bell() { beep(); }

}  // namespace zorblin::platform
