// The terminal path end to end: the demo program in a pseudo-terminal under
// libvterm. Keys go in as a terminal sends them; the screen, the cursor, the
// bell, the scroll-back and the exit come back as the terminal saw them.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/support/shown_rows_compare.h"
#include "tests/e2e/support/vterm_session.h"

namespace zorblin::e2e {
namespace {

// Rows and columns here count from 1, as RowText(1) for the top row and Cell(25, 80) for the
// bottom right corner show; the demo writes each key's codes on row 22 and its other reports
// (CURSOR, BEEP, PICKED, POLL, CHILD EXIT and the like) on row 24.
constexpr int kKeyRow = 22;
constexpr int kStatusRow = 24;

// Where the demo puts its cursor: after "Key:" in its help window.
constexpr int kPromptRow = 19;
// Tests compare the cursor with this pair only while it is shown, and also after a child has run
// or a frame has changed its shape, so the demo must put it back here each time.
constexpr int kPromptColumn = 57;

// The banner and the loading line are the line output printed before the full screen. Tests look
// for them on rows 1 and 2 of the normal screen and at indexes 0 and 1 of the scroll-back. With
// output redirected, they are the whole of standard output, each ended by a newline.
const char* const kBanner = "Zorblin terminal demo 1.0";
const char* const kLoadingLine = "Loading...| ok";
// Without any terminal this is the whole of standard error. With only standard output redirected
// it still shows on the terminal's screen, where WaitForText finds it.
const char* const kRefusal = "Full screen needs a terminal: standard input and output must not be redirected.";

// Every session starts from these options. Tests then set rows, columns, environment, arguments or
// a pipe on the copy they get back, and every other field keeps SessionOptions' defaults.
SessionOptions DemoOptions(const std::string& term) {
  SessionOptions options;
  options.program = ZORBLIN_TERMINAL_DEMO;
  options.term = term;
  return options;
}

// The demo on a terminal that tells its palette, the VGA's: where the
// terminal's own palette is used every PC colour is drawn in its own entry,
// which is what the colour tables below check (libvterm tells none, and
// where none is known pairs are drawn to read on the common palettes).
SessionOptions DemoOptionsWithVgaPalette(const std::string& term) {
  // The palette is reported only when this flag is set.
  SessionOptions options = DemoOptions(term);
  options.xtermPalette = true;
  // initialPalette is in the terminal's ANSI order, with red at index 1 and blue at 4. That order
  // differs from the PC order used by kVga in the colour test below.
  options.initialPalette = std::array<std::uint32_t, 16>{0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA,
                                                         0x00AAAA, 0xAAAAAA, 0x555555, 0xFF5555, 0x55FF55, 0xFFFF55,
                                                         0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF};
  return options;
}

// Starts the demo and waits for its first complete frame.
void WaitForFirstFrame(VtermSession& session) {
  // On a small terminal the rows move up where rows of background are left out.
  ASSERT_TRUE(session.WaitForText("KEY none")) << session.Dump();
  // READY comes after KEY none, so both must be on the screen. Settle then comes before any caller
  // reads cells, so those reads see the finished frame and not part of it.
  ASSERT_TRUE(session.WaitForText("READY")) << session.Dump();
  session.Settle();
}

// The terminal's palette index of a PC colour.
int Ansi(int pcColour) {
  // PC colours put blue at 1 and red at 4, and ANSI swaps them, as it does cyan and brown/yellow;
  // the bright bit 8 is kept. For example, PC 1 (blue) gives kAnsi[1] = 4, and PC 14 gives
  // kAnsi[6] + 8 = 3 + 8 = 11.
  static const int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsi[pcColour & 7] + (pcColour & 8);
}

// Whether this system has a terminfo entry for `term`.
bool TerminfoEntryExists(const std::string& term) {
  // Each folder is searched in its first-letter subfolder, e.g.
  // /usr/share/terminfo/x/xterm-256color. The first folder holding the entry answers true.
  for (const char* folder : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) {
    if (std::filesystem::exists(std::filesystem::path(folder) / term.substr(0, 1) / term)) return true;
  }
  return false;
}

// Position of `line` in `lines` at or after `from`, or -1.
long IndexOf(const std::vector<std::string>& lines, const std::string& line, long from = 0) {
  // `from` must lie in 0..lines.size(). Callers chain searches with `earlier + 1`, so a missing
  // earlier line (-1) makes the next search start at 0 rather than fail. The result is an index,
  // and -1 sorts before every found index in the EXPECT_GT order checks.
  const auto found = std::find(lines.begin() + from, lines.end(), line);
  return found == lines.end() ? -1 : found - lines.begin();
}

// The terminal modes of the full screen as they reached the terminal, in
// order: K+ / K- the keypad in application mode on / off (terminfo's smkx
// and rmkx, here xterm's), M+ / M- xterm's "meta sends escape" set after
// saving it / the saved setting put back. A switch repeated at once counts
// once (curses' own end also switches the keypad back).
std::string ModeSwitches(const std::string& output) {
  // The byte sequences and their names are spelled out in the comment above. Their order matters
  // only when two could start at the same byte, and none of these do.
  static const struct {
    std::string_view bytes;
    const char* name;
  } kSwitches[] = {
      {"\x1b[?1h\x1b=", "K+"}, {"\x1b[?1l\x1b>", "K-"}, {"\x1b[?1036s\x1b[?1036h", "M+"}, {"\x1b[?1036r", "M-"},
  };
  std::string switches;
  // Every byte offset is tried against every switch, so sequences are found wherever they lie in
  // the output, even inside longer writes. The cost is quadratic, but the output of one session is
  // small.
  for (std::size_t i = 0; i < output.size(); ++i) {
    for (const auto& s : kSwitches) {
      // Only the last name appended is compared. So "K+ K+ M+" becomes "K+M+", while "K+ M+ K+"
      // keeps all three. That is why a full screen entered twice gives "K+M+M-K-K+M+M-K-".
      if (std::string_view(output).substr(i).starts_with(s.bytes) && !switches.ends_with(s.name)) switches += s.name;
    }
  }
  return switches;
}

// Gives a newline after every line, including the last. It is used only to print the scroll-back
// in failure messages.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// One key press and what the demo must report for it. `name` labels failures, `press` sends the
// key through the session, and `code` is compared as written on the key row.
struct KeyCase {
  const char* name;
  std::function<void(VtermSession&)> press;
  const char* code;  // character code, scan code
};

// K and C wrap a named key or a character with its modifiers. The lambdas capture by value, so the
// table can keep them after these calls return.
std::function<void(VtermSession&)> K(VTermKey key, VTermModifier modifiers = VTERM_MOD_NONE) {
  return [=](VtermSession& s) { s.Key(key, modifiers); };
}
std::function<void(VtermSession&)> C(char32_t character, VTermModifier modifiers = VTERM_MOD_NONE) {
  return [=](VtermSession& s) { s.Character(character, modifiers); };
}

// The list is built once and shared. Its order is part of the test, because ExpectEveryKey expects
// the demo's press counter to equal each case's 1-based position. Entries with character code 0
// are extended keys that have only a scan code. The two typed UTF-8 characters must arrive as one
// character code with scan code 0.
const std::vector<KeyCase>& KeyCases() {
  static const std::vector<KeyCase> cases = {
      {"Up", K(VTERM_KEY_UP), "0,72"},
      {"Down", K(VTERM_KEY_DOWN), "0,80"},
      {"Left", K(VTERM_KEY_LEFT), "0,75"},
      {"Right", K(VTERM_KEY_RIGHT), "0,77"},
      {"PgUp", K(VTERM_KEY_PAGEUP), "0,73"},
      {"PgDn", K(VTERM_KEY_PAGEDOWN), "0,81"},
      {"Home", K(VTERM_KEY_HOME), "0,71"},
      {"End", K(VTERM_KEY_END), "0,79"},
      {"Ins", K(VTERM_KEY_INS), "0,82"},
      {"Del", K(VTERM_KEY_DEL), "0,83"},
      {"F1", K(FunctionKey(1)), "0,59"},
      {"F2", K(FunctionKey(2)), "0,60"},
      {"F5", K(FunctionKey(5)), "0,63"},
      {"F10", K(FunctionKey(10)), "0,68"},
      {"Shift-F2", K(FunctionKey(2), VTERM_MOD_SHIFT), "0,85"},
      {"Ctrl-F3", K(FunctionKey(3), VTERM_MOD_CTRL), "0,96"},
      {"Alt-F1", K(FunctionKey(1), VTERM_MOD_ALT), "0,104"},
      {"Alt-F5", K(FunctionKey(5), VTERM_MOD_ALT), "0,108"},
      {"Alt-F10", K(FunctionKey(10), VTERM_MOD_ALT), "0,113"},
      {"Ctrl-PgUp", K(VTERM_KEY_PAGEUP, VTERM_MOD_CTRL), "0,132"},
      {"Ctrl-PgDn", K(VTERM_KEY_PAGEDOWN, VTERM_MOD_CTRL), "0,118"},
      {"Ctrl-End", K(VTERM_KEY_END, VTERM_MOD_CTRL), "0,117"},
      {"Ctrl-Home", K(VTERM_KEY_HOME, VTERM_MOD_CTRL), "0,119"},
      {"Ctrl-Right", K(VTERM_KEY_RIGHT, VTERM_MOD_CTRL), "0,116"},
      {"Alt-Up", K(VTERM_KEY_UP, VTERM_MOD_ALT), "0,152"},
      {"Shift-Tab", K(VTERM_KEY_TAB, VTERM_MOD_SHIFT), "0,15"},
      {"Enter", K(VTERM_KEY_ENTER), "13,28"},
      {"Tab", K(VTERM_KEY_TAB), "9,15"},
      {"Backspace", K(VTERM_KEY_BACKSPACE), "8,14"},
      {"Alt-C", C('c', VTERM_MOD_ALT), "0,46"},
      {"Alt-J", C('j', VTERM_MOD_ALT), "0,36"},
      {"Alt-M", C('m', VTERM_MOD_ALT), "0,50"},
      {"Alt-S", C('s', VTERM_MOD_ALT), "0,31"},
      {"Alt-U", C('u', VTERM_MOD_ALT), "0,22"},
      {"Alt-X", C('x', VTERM_MOD_ALT), "0,45"},
      {"Ctrl-V", C('v', VTERM_MOD_CTRL), "22,47"},
      {"Ctrl-C", C('c', VTERM_MOD_CTRL), "3,46"},
      {"a", C('a'), "97,30"},
      {"Z", C('Z'), "90,44"},
      {"e acute", [](VtermSession& s) { s.Type("é"); }, "130,0"},
      {"shade block", [](VtermSession& s) { s.Type("▒"); }, "177,0"},
  };
  // The reference stays valid for the whole program because `cases` is a function-local static.
  return cases;
}

// The expected row is "KEY <code> #n" for the nth case, e.g. "KEY 0,72 #1" for Up and "KEY 0,80
// #2" for Down. The demo's own count is part of the text. So a key it never receives makes every
// later case fail too, and the first failing name is the one to look at. EXPECT is used rather
// than ASSERT, so all cases still run.
void ExpectEveryKey(const std::string& term) {
  VtermSession session(DemoOptions(term));
  WaitForFirstFrame(session);
  int count = 0;
  for (const auto& c : KeyCases()) {
    c.press(session);
    const std::string expected = std::string("KEY ") + c.code + " #" + std::to_string(++count);
    EXPECT_TRUE(session.WaitUntil([&] { return session.RowText(kKeyRow) == expected; }))
        << term << " " << c.name << ": expected " << expected << "\n"
        << session.Dump();
  }
}

// Each TERM value brings different key sequences from its terminfo entry. They must all map to the
// same PC codes.
TEST(TerminalEndToEnd, KeysArriveAsPcCodesUnderXterm256color) { ExpectEveryKey("xterm-256color"); }
TEST(TerminalEndToEnd, KeysArriveAsPcCodesUnderScreen256color) { ExpectEveryKey("screen-256color"); }
TEST(TerminalEndToEnd, KeysArriveAsPcCodesUnderTmux256color) { ExpectEveryKey("tmux-256color"); }
TEST(TerminalEndToEnd, KeysArriveAsPcCodesUnderLinux) { ExpectEveryKey("linux"); }

// The demo draws a grid: row 2 + background, column 2 + 3 * foreground holds the hex digit, and
// two columns on holds a shade in the same colours. For example, foreground 14 on background 1 is
// at row 3, column 44, digit "E".
TEST(TerminalEndToEnd, EveryPcColourShowsExactlyOnA256ColourTerminal) {
  for (const char* term : {"xterm-256color", "screen-256color"}) {
    VtermSession session(DemoOptionsWithVgaPalette(term));
    WaitForFirstFrame(session);
    for (int background = 0; background < 8; ++background) {
      for (int foreground = 0; foreground < 16; ++foreground) {
        const int row = 2 + background;
        const int column = 2 + 3 * foreground;
        const ScreenCell digit = session.Cell(row, column);
        const ScreenCell shade = session.Cell(row, column + 2);
        SCOPED_TRACE(::testing::Message() << term << " fg " << foreground << " bg " << background);
        // Indexing the literal picks the foreground's hex digit, e.g. 10 gives "A".
        EXPECT_EQ(digit.text, std::string(1, "0123456789ABCDEF"[foreground]));
        EXPECT_EQ(shade.text, "▒");
        EXPECT_EQ(digit.foreground, Ansi(foreground));
        EXPECT_EQ(digit.background, Ansi(background));
        EXPECT_EQ(shade.foreground, Ansi(foreground));
        EXPECT_FALSE(digit.bold);
        EXPECT_FALSE(digit.blink);
      }
    }
    // Row 11 below the grid holds a blinking cell next to a steady one. Blink must reach the
    // terminal as blink, never as a bright background.
    EXPECT_TRUE(session.Cell(11, 2).blink);
    EXPECT_EQ(session.Cell(11, 2).foreground, Ansi(14));
    EXPECT_FALSE(session.Cell(11, 4).blink);
    // The "#" in the bottom right corner proves the frame fills all 80 x 25 cells.
    EXPECT_EQ(session.Cell(25, 80).text, "#");
    EXPECT_EQ(session.RowText(1), "                             Zorblin terminal demo");
    // The title bar, row 1, is drawn on PC blue.
    EXPECT_EQ(session.Cell(1, 1).background, Ansi(1));
    // The help window's double frame and its shadow.
    EXPECT_EQ(session.Cell(12, 50).text, "╔");
    EXPECT_EQ(session.Cell(20, 79).text, "╝");
    // The shadow is one row below and one column right of the frame's corner at row 20, column 79,
    // and is drawn in dark grey.
    EXPECT_EQ(session.Cell(21, 80).foreground, Ansi(8));
  }
}

// What COLORTERM and ZORBLIN_COLORS make of the PC colours: the VGA's red,
// green and blue, the 256-colour entries nearest them (never 0..15, which
// colour themes change), or the terminal's own palette.
TEST(TerminalEndToEnd, ThePcColoursFollowColortermAndZorblinColors) {
  // The VGA colours as 0xRRGGBB in PC order, indexed by PC colour, so index 1 is blue.
  constexpr int kVga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                            0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  // The 256-colour entry chosen for each PC colour. All of them are 16 or above, e.g. PC 9
  // (0x5555FF) gives 63, which is why "38;5;63" is among the sent pieces.
  constexpr int k256[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
  using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;
  const struct {
    const char* what;
    Environment environment;
    std::function<int(int)> colourOf;
    std::vector<std::string> sent;     // SGR pieces the first frame holds
    std::vector<std::string> notSent;  // and pieces it never holds
  } cases[] = {
      {"COLORTERM=truecolor",
       {{"COLORTERM", "truecolor"}, {"ZORBLIN_COLORS", std::nullopt}},
       [&](int pc) { return 0x1000000 | kVga[pc]; },
       {"38;2;85;85;255", "48;2;0;0;170", "38;2;170;85;0"},
       {";38;5;", "\x1b[38;5;", ";1;"}},
      {"a 256-colour entry",
       {{"COLORTERM", std::nullopt}, {"ZORBLIN_COLORS", std::nullopt}},
       [&](int pc) { return k256[pc]; },
       {"38;5;63", "48;5;19", "38;5;130"},
       {"38;2;", ";94", "[94", ";44", "[44"}},
      {"ZORBLIN_COLORS=terminal",
       {{"COLORTERM", "truecolor"}, {"ZORBLIN_COLORS", "terminal"}},
       [&](int pc) { return Ansi(pc); },
       {"94", "44"},
       {"38;2;", "38;5;", "48;2;", "48;5;"}},
  };
  for (const auto& c : cases) {
    SessionOptions options = DemoOptionsWithVgaPalette("xterm-256color");
    // Each case replaces the whole environment list, and a nullopt value asks for that variable to
    // be absent.
    options.environment = c.environment;
    VtermSession session(options);
    WaitForFirstFrame(session);
    for (int background = 0; background < 8; ++background) {
      for (int foreground = 0; foreground < 16; ++foreground) {
        const ScreenCell digit = session.Cell(2 + background, 2 + 3 * foreground);
        SCOPED_TRACE(::testing::Message() << c.what << ": fg " << foreground << " bg " << background);
        EXPECT_EQ(digit.foreground, c.colourOf(foreground));
        EXPECT_EQ(digit.background, c.colourOf(background));
        EXPECT_FALSE(digit.bold);
      }
    }
    EXPECT_TRUE(session.Cell(11, 2).blink) << c.what;
    // The full screen's bytes (line output keeps the palette's colours).
    const std::string& all = session.TerminalOutput();
    // Only bytes from the switch to the alternate screen onward are checked, because line output
    // keeps the palette's colours. If the switch is missing, find returns npos, the min clamps it
    // to size(), and the output is empty, so every "sent" piece then fails.
    const std::string output = all.substr(std::min(all.find("\x1b[?1049h"), all.size()));
    for (const auto& piece : c.sent) EXPECT_NE(output.find(piece), std::string::npos) << c.what << ": " << piece;
    for (const auto& piece : c.notSent) EXPECT_EQ(output.find(piece), std::string::npos) << c.what << ": " << piece;
  }
}

// No frame repeats a character with REP, whatever the terminfo entry
// declares: tmux repeats only ASCII, mosh ignores REP.
TEST(TerminalEndToEnd, NoTerminalIsSentRep) {
  // Matches CSI, optional digits, then "b": the repeat-previous-character control with any count.
  const std::regex repeat("\x1b\\[[0-9]*b");
  for (const char* term : {"xterm-256color", "xterm", "tmux-256color", "screen.xterm-256color", "vte-256color",
                           "putty-256color", "kitty", "alacritty", "linux"}) {
    // Entries differ between systems, so a TERM without one is reported on standard output and
    // passed over rather than failed.
    if (!TerminfoEntryExists(term)) {
      std::cout << "no terminfo entry " << term << " here: not tried\n";
      continue;
    }
    VtermSession session(DemoOptions(term));
    WaitForFirstFrame(session);
    // PageDown makes the demo draw again after a key, so bytes beyond the first frame are checked
    // as well.
    session.Key(VTERM_KEY_PAGEDOWN);
    session.Settle();
    EXPECT_FALSE(std::regex_search(session.TerminalOutput(), repeat)) << term;
  }
}

// With only eight colours, brightness must come as bold: PC foreground 9 is expected as Ansi(1) =
// 4 with bold set. Backgrounds use only 0..7 here, so they map one to one.
TEST(TerminalEndToEnd, BrightColoursAreBoldOnAnEightColourTerminal) {
  VtermSession session(DemoOptionsWithVgaPalette("xterm"));
  WaitForFirstFrame(session);
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < 16; ++foreground) {
      const ScreenCell digit = session.Cell(2 + background, 2 + 3 * foreground);
      SCOPED_TRACE(::testing::Message() << "fg " << foreground << " bg " << background);
      EXPECT_EQ(digit.text, std::string(1, "0123456789ABCDEF"[foreground]));
      // Plain xterm has 64 colour pairs, one short: magenta on magenta
      // borrows light grey on magenta.
      const bool borrowed = (foreground & 7) == 5 && background == 5;
      // Both PC 5 and PC 13 on background 5 hit the borrowed pair. PC 13 still gets bold from the
      // check below.
      EXPECT_EQ(digit.foreground, borrowed ? Ansi(7) : Ansi(foreground & 7));
      EXPECT_EQ(digit.background, Ansi(background));
      EXPECT_EQ(digit.bold, foreground >= 8);
    }
  }
}

// The demo starts with an underline cursor at the prompt. Each "k" steps it through block, hidden,
// bar and back to underline. The status row names the step as "CURSOR n", and the order here must
// follow the demo's order.
TEST(TerminalEndToEnd, CursorFollowsTheConsoleInPositionVisibilityAndShape) {
  VtermSession session(DemoOptions("xterm-256color"));
  WaitForFirstFrame(session);
  EXPECT_TRUE(session.CursorVisible());
  EXPECT_EQ(session.CursorRow(), kPromptRow);
  EXPECT_EQ(session.CursorColumn(), kPromptColumn);
  EXPECT_EQ(session.CursorShape(), VTERM_PROP_CURSORSHAPE_UNDERLINE);

  const struct {
    const char* status;
    bool visible;
    int shape;
  } steps[] = {
      {"CURSOR 3", true, VTERM_PROP_CURSORSHAPE_BLOCK},
      {"CURSOR 0", false, -1},
      {"CURSOR 1", true, VTERM_PROP_CURSORSHAPE_BAR_LEFT},
      {"CURSOR 2", true, VTERM_PROP_CURSORSHAPE_UNDERLINE},
  };
  for (const auto& step : steps) {
    session.Character('k');
    // The status text proves the key was handled. Settle then lets the cursor's own controls
    // arrive before it is read. The shape -1 given for the hidden step is never compared.
    ASSERT_TRUE(session.WaitForRowText(kStatusRow, step.status)) << session.Dump();
    session.Settle();
    EXPECT_EQ(session.CursorVisible(), step.visible) << step.status;
    if (step.visible) {
      EXPECT_EQ(session.CursorShape(), step.shape) << step.status;
      EXPECT_EQ(session.CursorRow(), kPromptRow) << step.status;
      EXPECT_EQ(session.CursorColumn(), kPromptColumn) << step.status;
    }
  }
}

TEST(TerminalEndToEnd, BeepRingsTheTerminalBell) {
  VtermSession session(DemoOptions("xterm-256color"));
  WaitForFirstFrame(session);
  // A bell before any key would make the count below pass for the wrong reason.
  EXPECT_EQ(session.BellCount(), 0);
  session.Character('b');
  // The count must be exactly 1, so a doubled bell fails too.
  EXPECT_TRUE(session.WaitUntil([&] { return session.BellCount() == 1; })) << session.Dump();
  EXPECT_TRUE(session.WaitForRowText(kStatusRow, "BEEP")) << session.Dump();
}

TEST(TerminalEndToEnd, PickMenuChoosesAndGivesTheCoveredCellsBack) {
  VtermSession session(DemoOptions("xterm-256color"));
  WaitForFirstFrame(session);
  // The cell is read before the menu opens, so the values compared afterwards are what the menu
  // covered, not what it drew.
  const ScreenCell covered = session.Cell(6, 30);
  session.Character('m');
  ASSERT_TRUE(session.WaitForText("Second")) << session.Dump();
  session.Key(VTERM_KEY_DOWN);
  // Down then Enter picks the second entry, hence "PICKED 2".
  session.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(session.WaitForRowText(kStatusRow, "PICKED 2")) << session.Dump();
  session.Settle();
  EXPECT_EQ(session.ScreenText().find("Second"), std::string::npos) << session.Dump();
  const ScreenCell restored = session.Cell(6, 30);
  EXPECT_EQ(restored.text, covered.text);
  EXPECT_EQ(restored.foreground, covered.foreground);
  EXPECT_EQ(restored.background, covered.background);
}

TEST(TerminalEndToEnd, AChildGetsTheNormalScreenAndTheFullScreenComesBackRepainted) {
  VtermSession session(DemoOptions("xterm-256color"));
  WaitForFirstFrame(session);
  // Row 3 is the colour grid's background-1 row. After the child it must come back identical, and
  // its PC 14 cell must come back in its colours.
  const std::string gridRow = session.RowText(3);
  session.Character('!');
  ASSERT_TRUE(session.WaitForText("CHILD RUNNING")) << session.Dump();
  EXPECT_FALSE(session.AlternateScreen());
  EXPECT_TRUE(session.CursorVisible());
  // The child's output starts below the line output, which stays whole.
  EXPECT_EQ(session.RowText(1), kBanner);
  EXPECT_EQ(session.RowText(2), kLoadingLine);
  EXPECT_EQ(session.RowText(3), "CHILD RUNNING");
  // The child reads a line: the terminal is in its normal modes.
  EXPECT_NE(session.TerminalModes().c_lflag & ICANON, 0u);
  // The carriage return ends the line the child reads, and the child then exits with 3.
  session.Type("\r");
  ASSERT_TRUE(session.WaitForRowText(kStatusRow, "CHILD EXIT 3")) << session.Dump();
  session.Settle();
  EXPECT_TRUE(session.AlternateScreen());
  EXPECT_EQ(session.RowText(3), gridRow);
  EXPECT_EQ(session.Cell(3, 2 + 3 * 14).foreground, Ansi(14));
  EXPECT_EQ(session.Cell(3, 2 + 3 * 14).background, Ansi(1));
  // The cursor shape is checked because the normal screen may have changed it.
  EXPECT_EQ(session.CursorShape(), VTERM_PROP_CURSORSHAPE_UNDERLINE);
  // Keys reach the program again.
  session.Key(VTERM_KEY_UP);
  EXPECT_TRUE(session.WaitForRowText(kKeyRow, "KEY 0,72")) << session.Dump();
  // The closing line comes after everything the child wrote.
  session.Key(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  const auto history = session.History();
  EXPECT_GT(IndexOf(history, "Demo finished."), IndexOf(history, "CHILD RUNNING")) << Joined(history);
  // Index 2 means the child's first line comes straight after the banner (0) and the loading line
  // (1) in the scroll-back.
  EXPECT_EQ(IndexOf(history, "CHILD RUNNING"), 2) << Joined(history);
  // The child got the keypad and the Meta key as the user had them.
  EXPECT_EQ(ModeSwitches(session.TerminalOutput()), "K+M+M-K-K+M+M-K-");
}

// Pressing "$" makes the demo run a command line through the interpreter named by COMSPEC. A
// working shell gives the command's exit status. A missing interpreter gives ERROR 2 instead of a
// crash.
TEST(TerminalEndToEnd, CommandLinesRunThroughTheCommandInterpreter) {
  const struct {
    std::optional<std::string> comspec;
    const char* status;
  } cases[] = {
      {"/bin/sh", "COMMAND EXIT 7"},
      {"/no/such/interpreter", "COMMAND ERROR 2"},
  };
  for (const auto& c : cases) {
    SessionOptions options = DemoOptions("xterm-256color");
    // emplace_back adds COMSPEC to the environment DemoOptions leaves, without replacing it.
    options.environment.emplace_back("COMSPEC", c.comspec);
    VtermSession session(options);
    WaitForFirstFrame(session);
    session.Character('$');
    EXPECT_TRUE(session.WaitForRowText(kStatusRow, c.status)) << session.Dump();
  }
}

// Pressing "w" starts a loop that rewrites the status row while waiting for a key. The row must
// change on its own between two readings. Alt-X then stops the loop and shows the same code as the
// Alt-X key case, 0,45.
TEST(TerminalEndToEnd, APollingLoopKeepsTheScreenCurrentAndSeesAKey) {
  VtermSession session(DemoOptions("xterm-256color"));
  WaitForFirstFrame(session);
  session.Character('w');
  ASSERT_TRUE(session.WaitForRowText(kStatusRow, "POLL ")) << session.Dump();
  const std::string first = session.RowText(kStatusRow);
  ASSERT_TRUE(session.WaitUntil([&] { return session.RowText(kStatusRow) != first; })) << session.Dump();
  session.Character('x', VTERM_MOD_ALT);
  ASSERT_TRUE(session.WaitForRowText(kStatusRow, "POLL STOPPED")) << session.Dump();
  EXPECT_TRUE(session.WaitForRowText(kKeyRow, "KEY 0,45")) << session.Dump();
}

TEST(TerminalEndToEnd, EscEndsWithTheClosingLineAfterTheLineOutput) {
  for (const char* term : {"xterm-256color", "screen-256color"}) {
    VtermSession session(DemoOptions(term));
    WaitForFirstFrame(session);
    EXPECT_TRUE(session.AlternateScreen()) << term;
    session.Key(VTERM_KEY_ESCAPE);
    ASSERT_TRUE(session.WaitForExit()) << session.Dump();
    ASSERT_TRUE(session.Exit()->exited) << term;
    EXPECT_EQ(session.Exit()->code, 0) << term;
    EXPECT_FALSE(session.AlternateScreen()) << term;
    EXPECT_TRUE(session.CursorVisible()) << term;
    const auto history = session.History();
    const long banner = IndexOf(history, kBanner);
    // Each search starts after the line before it, so the three EXPECT_EQs also check the order:
    // banner 0, loading 1, closing 2.
    const long loading = IndexOf(history, kLoadingLine, banner + 1);
    const long closing = IndexOf(history, "Demo finished.", loading + 1);
    EXPECT_EQ(banner, 0) << term << "\n" << Joined(history);
    EXPECT_EQ(loading, 1) << term << "\n" << Joined(history);
    EXPECT_EQ(closing, 2) << term << "\n" << Joined(history);
    // Line output keeps its colours, and the terminal its normal modes.
    EXPECT_EQ(session.Cell(1, 1).foreground, Ansi(15)) << term;
    EXPECT_EQ(session.Cell(1, 23).foreground, -1) << term;
    EXPECT_NE(session.TerminalModes().c_lflag & ECHO, 0u) << term;
    EXPECT_NE(session.TerminalModes().c_lflag & ICANON, 0u) << term;
    // Only xterm's entry has xterm's Meta controls.
    EXPECT_EQ(ModeSwitches(session.TerminalOutput()), term == std::string("xterm-256color") ? "K+M+M-K-" : "K+K-")
        << term;
  }
}

// A plain "e" and a plain "x" (not Alt-X) end the demo with a run-time error. The exit code equals
// the error number, and the report is printed after the line output on the normal screen.
TEST(TerminalEndToEnd, ErrorsEndWithTheRuntimeErrorReportInTheScrollBack) {
  const struct {
    char32_t key;
    int code;
    const char* report;
  } cases[] = {
      {'e', 5, "Runtime error 5 at open DEMO.DAT."},
      {'x', 217, "Runtime error 217 at demo failure."},
  };
  for (const auto& c : cases) {
    VtermSession session(DemoOptions("xterm-256color"));
    WaitForFirstFrame(session);
    session.Character(c.key);
    ASSERT_TRUE(session.WaitForExit()) << session.Dump();
    EXPECT_EQ(session.Exit()->code, c.code);
    EXPECT_FALSE(session.AlternateScreen());
    const auto history = session.History();
    EXPECT_GT(IndexOf(history, c.report), IndexOf(history, kLoadingLine)) << Joined(history);
    EXPECT_NE(session.TerminalModes().c_lflag & ECHO, 0u);
    EXPECT_EQ(ModeSwitches(session.TerminalOutput()), "K+M+M-K-");
  }
}

TEST(TerminalEndToEnd, SignalsRestoreTheTerminalBeforeTheProgramDies) {
  // Signals a program can end on and those a fault raises. For each one the program must still be
  // reported as ended by that same signal, not by a normal exit.
  for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT}) {
    VtermSession session(DemoOptions("xterm-256color"));
    WaitForFirstFrame(session);
    // Pressing "k" once gives the block cursor, as in the cursor test's first step.
    session.Character('k');  // a block cursor, to see it reset
    ASSERT_TRUE(session.WaitForRowText(kStatusRow, "CURSOR 3")) << session.Dump();
    session.SendSignal(signal);
    ASSERT_TRUE(session.WaitForExit()) << "signal " << signal << "\n" << session.Dump();
    EXPECT_TRUE(session.Exit()->signalled) << "signal " << signal;
    EXPECT_EQ(session.Exit()->signal, signal);
    EXPECT_FALSE(session.AlternateScreen()) << "signal " << signal;
    EXPECT_TRUE(session.CursorVisible()) << "signal " << signal;
    EXPECT_EQ(session.RowText(1), kBanner) << "signal " << signal;
    EXPECT_NE(session.TerminalModes().c_lflag & ECHO, 0u) << "signal " << signal;
    EXPECT_NE(session.TerminalModes().c_lflag & ICANON, 0u) << "signal " << signal;
    EXPECT_EQ(ModeSwitches(session.TerminalOutput()), "K+M+M-K-") << "signal " << signal;
    // The unfinished "Loading..." line was ended: the shell's prompt starts
    // on the line below it.
    EXPECT_EQ(session.RowText(2), kLoadingLine) << "signal " << signal;
    // Row 3, column 1 is the start of the line after the loading line. So the ended line's newline
    // was written before the program died.
    EXPECT_EQ(session.CursorRow(), 3) << "signal " << signal;
    EXPECT_EQ(session.CursorColumn(), 1) << "signal " << signal;
  }
}

TEST(TerminalEndToEnd, ASignalDuringLineOutputEndsTheUnfinishedLine) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SessionOptions options = DemoOptions("xterm-256color");
    // The argument keeps the demo waiting before it enters the full screen, so each signal arrives
    // while the loading line is still unfinished.
    options.arguments = {"--wait-in-line-mode"};
    VtermSession session(options);
    ASSERT_TRUE(session.WaitForText(kLoadingLine)) << session.Dump();
    session.Settle();
    session.SendSignal(signal);
    ASSERT_TRUE(session.WaitForExit()) << "signal " << signal << "\n" << session.Dump();
    EXPECT_TRUE(session.Exit()->signalled) << "signal " << signal;
    EXPECT_EQ(session.RowText(2), kLoadingLine) << "signal " << signal;
    EXPECT_EQ(session.CursorRow(), 3) << "signal " << signal;
    EXPECT_EQ(session.CursorColumn(), 1) << "signal " << signal;
    // The line's colours ended with it.
    EXPECT_EQ(ModeSwitches(session.TerminalOutput()), "") << "signal " << signal;
    EXPECT_NE(session.TerminalModes().c_lflag & ECHO, 0u) << "signal " << signal;
  }
}

// Without an alternate screen, a normal end must leave "Demo finished." on the top row with the
// cursor on row 2. A SIGTERM must clear the screen and leave the cursor at 1,1.
TEST(TerminalEndToEnd, WithoutAnAlternateScreenTheFullScreenIsClearedAtTheEnd) {
  // TERM=linux and vt100 have no alternate screen: the demo's screen would
  // stay under the closing line.
  for (const char* term : {"linux", "vt100"}) {
    VtermSession session(DemoOptions(term));
    WaitForFirstFrame(session);
    session.Key(VTERM_KEY_ESCAPE);
    ASSERT_TRUE(session.WaitForExit()) << session.Dump();
    EXPECT_EQ(session.Exit()->code, 0) << term;
    EXPECT_EQ(session.RowText(1), "Demo finished.") << term << "\n" << session.Dump();
    // "KEY 27,1" would be the key row after Esc. Finding it would mean the demo's last frame was
    // left on the screen.
    EXPECT_EQ(session.ScreenText().find("KEY 27,1"), std::string::npos) << term << "\n" << session.Dump();
    EXPECT_EQ(session.CursorRow(), 2) << term;

    VtermSession killed(DemoOptions(term));
    WaitForFirstFrame(killed);
    killed.SendSignal(SIGTERM);
    ASSERT_TRUE(killed.WaitForExit()) << killed.Dump();
    EXPECT_EQ(killed.ScreenText().find("KEY none"), std::string::npos) << term << "\n" << killed.Dump();
    EXPECT_EQ(killed.CursorRow(), 1) << term;
    EXPECT_EQ(killed.CursorColumn(), 1) << term;
  }
}

TEST(TerminalEndToEnd, WithStandardOutputRedirectedLineOutputIsPlainAndFullScreenRefused) {
  SessionOptions options = DemoOptions("xterm-256color");
  // Only standard output goes to a pipe; standard error stays on the terminal, which is why the
  // refusal is looked for on the screen.
  options.standardOutputToPipe = true;
  VtermSession session(options);
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.Exit()->code, 1);
  // The pipe must get the two lines with no control sequences at all.
  EXPECT_EQ(session.StandardOutput(), std::string(kBanner) + "\n" + kLoadingLine + "\n");
  EXPECT_TRUE(session.WaitForText(kRefusal)) << session.Dump();
  EXPECT_FALSE(session.AlternateScreen());
}

TEST(TerminalEndToEnd, WithoutAnyTerminalLineOutputIsPlainAndFullScreenRefused) {
  // Here no stream is a terminal, so the refusal is read from captured standard error instead of
  // the screen.
  const CapturedRun run = RunWithoutTerminal(DemoOptions("xterm-256color"));
  EXPECT_TRUE(run.status.exited);
  EXPECT_EQ(run.status.code, 1);
  EXPECT_EQ(run.standardOutput, std::string(kBanner) + "\n" + kLoadingLine + "\n");
  EXPECT_EQ(run.standardError, std::string(kRefusal) + "\n");
}

// At 60 x 20 the demo shows a notice naming both sizes. Keys typed meanwhile must be dropped, not
// queued. After the resize to 80 x 23 the first key must be counted as "#1", which proves none of
// the earlier three was.
TEST(TerminalEndToEnd, ATooSmallTerminalIsAskedToGrowDropsKeysAndThenShowsTheScreen) {
  SessionOptions options = DemoOptionsWithVgaPalette("xterm-256color");
  options.rows = 20;
  options.columns = 60;
  VtermSession session(options);
  ASSERT_TRUE(session.WaitForText("Terminal too small:")) << session.Dump();
  EXPECT_TRUE(session.WaitForText("60 x 20, needs 80 x 23.")) << session.Dump();
  EXPECT_TRUE(session.WaitForText("or press Ctrl-C to leave.")) << session.Dump();
  // Keys typed at the notice are never acted on: "e" would end the demo
  // with a run-time error, Alt-X and an arrow would show their codes.
  session.Type("e");
  session.Character('x', VTERM_MOD_ALT);
  session.Key(VTERM_KEY_UP);
  // The pause gives the demo time to act on the dropped keys if it were going to.
  session.Settle(300ms);
  session.Resize(23, 80);
  WaitForFirstFrame(session);
  EXPECT_TRUE(session.Running());
  EXPECT_EQ(session.ScreenText().find("Terminal too small"), std::string::npos) << session.Dump();
  // Row 9 is background 7 in the colour grid, and column 47 is foreground 15. So the grid shows at
  // 80 x 23 in the reported palette's colours.
  EXPECT_EQ(session.Cell(9, 2 + 3 * 15).foreground, Ansi(15));
  session.Key(VTERM_KEY_DOWN);
  EXPECT_TRUE(session.WaitForText("KEY 0,80 #1")) << session.Dump();
}

TEST(TerminalEndToEnd, CtrlCAtTheTooSmallNoticeEndsTheProgramWithTheTerminalRestored) {
  SessionOptions options = DemoOptions("xterm-256color");
  options.rows = 20;
  options.columns = 60;
  VtermSession session(options);
  ASSERT_TRUE(session.WaitForText("needs 80 x 23.")) << session.Dump();
  session.Settle();
  // Ctrl-C must end the program by SIGINT while the notice is up. The terminal must still be fully
  // restored, including the keypad and meta switches that were already sent.
  session.Character('c', VTERM_MOD_CTRL);
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_TRUE(session.Exit()->signalled);
  EXPECT_EQ(session.Exit()->signal, SIGINT);
  EXPECT_FALSE(session.AlternateScreen());
  EXPECT_TRUE(session.CursorVisible());
  EXPECT_EQ(ModeSwitches(session.TerminalOutput()), "K+M+M-K-");
  EXPECT_NE(session.TerminalModes().c_lflag & ECHO, 0u);
  EXPECT_NE(session.TerminalModes().c_lflag & ICANON, 0u);
}

// On 80 x 24 and 80 x 23 each terminal row is a row of the 80 x 25 screen,
// in order, and only rows of background are left out: the demo's title bar
// and the "#" in its bottom right corner stay.
TEST(TerminalEndToEnd, SmallTerminalsLeaveOutOnlyRowsOfBackground) {
  // The default session is the 25-row reference. ShownRowsDifferences returns an empty string when
  // every row of the smaller session matches a row of it in order.
  VtermSession tall(DemoOptions("xterm-256color"));
  WaitForFirstFrame(tall);
  for (const int rows : {24, 23}) {
    SessionOptions options = DemoOptions("xterm-256color");
    options.rows = rows;
    VtermSession session(options);
    WaitForFirstFrame(session);
    EXPECT_EQ(ShownRowsDifferences(tall, session), "") << rows << " rows\n" << session.Dump() << tall.Dump();
    EXPECT_EQ(session.RowText(1), tall.RowText(1));
    // The "#" moves to the last terminal row, so the bottom row is never one of those left out.
    EXPECT_EQ(session.Cell(rows, 80).text, "#") << session.Dump();
  }
}

// At 100 x 30 the 80 x 25 screen keeps its top-left place. Rows below it stay empty, and column 90
// stays blank beside it. The cursor still sits at the prompt row.
TEST(TerminalEndToEnd, ALargerTerminalShowsTheScreenAtTheTopLeft) {
  SessionOptions options = DemoOptions("xterm-256color");
  options.rows = 30;
  options.columns = 100;
  VtermSession session(options);
  WaitForFirstFrame(session);
  EXPECT_EQ(session.Cell(25, 80).text, "#");
  EXPECT_EQ(session.Cell(2, 2).text, "0");
  for (int row = 26; row <= 30; ++row) EXPECT_EQ(session.RowText(row), "") << row;
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(session.Cell(row, 90).text, " ") << row;
  }
  EXPECT_EQ(session.CursorRow(), kPromptRow);
}

}  // namespace
}  // namespace zorblin::e2e
