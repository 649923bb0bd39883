// The browser asks the terminal about its colours once at start: end to end
// under libvterm, as a terminal that answers nothing, as libvterm answers
// (it keeps a direct colour), and as an xterm that tells and takes its
// palette, whose own palette must come back on every way out.

#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/browser_e2e/browser_e2e_support.h"
#include "tests/e2e/support/vterm_session.h"

namespace zorblin::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::array<std::uint32_t, 16> kXtermPalette = {0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD,
                                                         0x00CDCD, 0xE5E5E5, 0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00,
                                                         0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
// The VGA's colours in ANSI order (red before blue).
constexpr std::array<std::uint32_t, 16> kVgaPalette = {0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA,
                                                       0x00AAAA, 0xAAAAAA, 0x555555, 0xFF5555, 0x55FF55, 0xFFFF55,
                                                       0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF};
constexpr std::string_view kF1 = "\x1bOP";

std::string PaletteText(const std::array<std::uint32_t, 16>& palette) {
  std::string text;
  for (const auto colour : palette) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%06x ", colour);
    text += hex;
  }
  return text;
}

// The first cell whose text or colours differ, as "row,column: ...", or "".
std::string FirstDifference(const VtermSession& a, const VtermSession& b) {
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const ScreenCell x = a.Cell(row, column);
      const ScreenCell y = b.Cell(row, column);
      if (x.text != y.text || x.foreground != y.foreground || x.background != y.background || x.bold != y.bold ||
          x.blink != y.blink) {
        return std::to_string(row) + "," + std::to_string(column) + ": '" + x.text + "' " +
               std::to_string(x.foreground) + "/" + std::to_string(x.background) + " against '" + y.text + "' " +
               std::to_string(y.foreground) + "/" + std::to_string(y.background);
      }
    }
  }
  return "";
}

// Row and column of the first cell of `text` (ASCII) on the screen; 0, 0
// when it is not there.
std::pair<int, int> Find(const VtermSession& s, std::string_view text) {
  for (int row = 1; row <= s.Rows(); ++row) {
    for (int column = 1; column + static_cast<int>(text.size()) - 1 <= s.Columns(); ++column) {
      bool found = true;
      for (std::size_t i = 0; i < text.size() && found; ++i) {
        found = s.Cell(row, column + static_cast<int>(i)).text == std::string(1, text[i]);
      }
      if (found) return {row, column};
    }
  }
  return {0, 0};
}

// Whether the process is stopped (its state in /proc).
bool Stopped(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t end = text.rfind(')');
  return end != std::string::npos && end + 2 < text.size() && (text[end + 2] == 'T' || text[end + 2] == 't');
}

class ColoursEndToEnd : public ::testing::Test {
 protected:
  // TERM=xterm as Debian's xterm sets it, no COLORTERM, no colour choice.
  SessionOptions Options(const DemoScratchDirectory& directory) const {
    SessionOptions options;
    options.program = ZORBLIN_BROWSER;
    options.term = "xterm";
    options.workingDirectory = directory.Path();
    options.environment = {{"ZORBLIN_COLORS", std::nullopt}};
    return options;
  }

  DemoDirectory demo;
  DemoDirectory referenceDemo;
};

TEST_F(ColoursEndToEnd, ATerminalThatAnswersNothingShowsTheScreenItAlwaysDidAndAKeyTypedAheadActs) {
  SessionOptions silent = Options(demo);
  silent.answers = false;
  VtermSession s(silent);
  s.SendBytes(kF1);  // typed before the browser has even asked
  ASSERT_TRUE(s.WaitForText("Press any key...")) << s.Dump();
  s.Settle(100ms);
  // The same screen as where the terminal's own palette is chosen (nothing
  // about it asked that needs an answer), F1 pressed once the list shows.
  SessionOptions own = Options(referenceDemo);
  own.environment = {{"ZORBLIN_COLORS", "terminal"}};
  VtermSession reference(own);
  WaitForList(reference);
  reference.SendBytes(kF1);
  ASSERT_TRUE(reference.WaitForText("Press any key...")) << reference.Dump();
  reference.Settle(100ms);
  EXPECT_EQ(FirstDifference(s, reference), "") << s.Dump() << reference.Dump();
  // Asked once, a single question.
  const std::string& sent = s.TerminalOutput();
  EXPECT_EQ(sent.find("\x1b[c"), sent.rfind("\x1b[c"));
  s.SendBytes("q");
  ASSERT_TRUE(s.WaitForText("Available Echos")) << s.Dump();
  s.SendBytes("\x1bx");
  ASSERT_TRUE(s.WaitForExit()) << s.Dump();
  EXPECT_EQ(s.Exit()->code, 0);
}

TEST_F(ColoursEndToEnd, ATerminalThatKeepsADirectColourGetsTheVgaColoursAndItsAnswersShowNowhere) {
  VtermSession s(Options(demo));
  s.SendBytes(kF1);
  ASSERT_TRUE(s.WaitForText("Press any key...")) << s.Dump();
  s.Settle(100ms);
  SessionOptions own = Options(referenceDemo);
  own.environment = {{"ZORBLIN_COLORS", "terminal"}};
  VtermSession reference(own);
  WaitForList(reference);
  reference.SendBytes(kF1);
  ASSERT_TRUE(reference.WaitForText("Press any key...")) << reference.Dump();
  reference.Settle(100ms);
  EXPECT_EQ(s.ScreenText(), reference.ScreenText());
  // The title bar's blue is the VGA's, as a direct colour.
  EXPECT_EQ(s.Cell(1, 60).background, 0x10000AA);
  EXPECT_EQ(s.Cell(1, 1).foreground, 0x1FFFF55);
}

// The browser's process, the one child of the shell that runs it.
pid_t ChildOf(pid_t shell) {
  std::ifstream children("/proc/" + std::to_string(shell) + "/task/" + std::to_string(shell) + "/children");
  pid_t child = -1;
  children >> child;
  return child;
}

TEST_F(ColoursEndToEnd, AnXtermThatTakesItsPaletteHasItsOwnBackOnEveryWayOut) {
  SessionOptions options = Options(demo);
  options.xtermPalette = true;
  // The shell ALT-J starts: it shows it runs and waits for a line.
  std::ofstream(demo.Path() / "shell.sh") << "#!/bin/sh\nprintf 'IN THE SHELL\\n'\nread answer\n";
  fs::permissions(demo.Path() / "shell.sh", fs::perms::owner_all);
  options.environment.emplace_back("SHELL", (demo.Path() / "shell.sh").string());
  options.environment.emplace_back("COMSPEC", std::nullopt);
  // A shell with job control runs it, as a sysop's does: a stop stops it
  // (the kernel does not stop a process group without such a parent), and
  // the shell brings it back with fg once it reads a line.
  options.program = "/bin/bash";
  options.arguments = {"--norc", "--noprofile", "-c", "set -m; \"$0\"; read line; fg", ZORBLIN_BROWSER};
  VtermSession s(options);
  WaitForList(s);
  const pid_t browser = ChildOf(s.Pid());
  ASSERT_GT(browser, 0);
  EXPECT_EQ(PaletteText(s.Palette()), PaletteText(kVgaPalette));
  // The title bar in palette entry 4, now the VGA's blue; light blue on
  // blue in 12 (SGR 94), not in bold.
  EXPECT_EQ(s.Cell(1, 60).background, 4);
  EXPECT_EQ(s.Cell(24, 1).foreground, 12);
  EXPECT_FALSE(s.Cell(24, 1).bold);

  // Stopped: the palette and the shell's screen are back while it waits.
  ::kill(browser, SIGTSTP);
  ASSERT_TRUE(s.WaitUntil([&] { return Stopped(browser); })) << s.Dump();
  ASSERT_TRUE(s.WaitUntil([&] { return PaletteText(s.Palette()) == PaletteText(kXtermPalette); }))
      << PaletteText(s.Palette());
  EXPECT_FALSE(s.AlternateScreen());
  const termios stoppedModes = s.TerminalModes();
  EXPECT_NE(stoppedModes.c_lflag & ECHO, 0U) << "the user's own modes while stopped";
  s.SendBytes("\r");  // the shell's fg
  ASSERT_TRUE(s.WaitUntil([&] { return PaletteText(s.Palette()) == PaletteText(kVgaPalette); }))
      << PaletteText(s.Palette());
  ASSERT_TRUE(s.WaitForText("Available Echos")) << s.Dump();
  EXPECT_TRUE(s.AlternateScreen());

  // A child program: ALT-J starts the shell, which gets the palette back.
  s.SendBytes("\x1bj");
  ASSERT_TRUE(s.WaitForText("IN THE SHELL")) << s.Dump();
  EXPECT_FALSE(s.AlternateScreen());
  EXPECT_EQ(PaletteText(s.Palette()), PaletteText(kXtermPalette));
  s.SendBytes("\r");
  ASSERT_TRUE(s.WaitForText("Available Echos")) << s.Dump();
  ASSERT_TRUE(s.WaitUntil([&] { return PaletteText(s.Palette()) == PaletteText(kVgaPalette); }));

  // The end: ALT-X.
  s.SendBytes("\x1bx");
  ASSERT_TRUE(s.WaitForExit()) << s.Dump();
  EXPECT_EQ(s.Exit()->code, 0);
  EXPECT_EQ(PaletteText(s.Palette()), PaletteText(kXtermPalette));
}

TEST_F(ColoursEndToEnd, AnXtermThatTakesItsPaletteHasItsOwnBackWhenTheBrowserIsKilled) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SessionOptions options = Options(demo);
    options.xtermPalette = true;
    VtermSession s(options);
    WaitForList(s);
    ASSERT_EQ(PaletteText(s.Palette()), PaletteText(kVgaPalette)) << signal;
    s.SendSignal(signal);
    ASSERT_TRUE(s.WaitForExit()) << s.Dump();
    EXPECT_TRUE(s.Exit()->signalled) << signal;
    EXPECT_EQ(PaletteText(s.Palette()), PaletteText(kXtermPalette)) << signal;
  }
}

// ZORBLIN_COLORS=terminal: the palette is read, never set; pairs that do
// not read in it are drawn in the nearest colour that does.
TEST_F(ColoursEndToEnd, WithTheTerminalsOwnPaletteChosenItIsOnlyReadAndWhatCannotBeReadIsRedrawn) {
  SessionOptions options = Options(demo);
  options.xtermPalette = true;
  options.environment = {{"ZORBLIN_COLORS", "terminal"}};
  VtermSession s(options);
  WaitForList(s);
  EXPECT_EQ(s.PaletteSettings(), 0);
  // "Quitting Zorblin!", light green on light grey, reads 1.09:1 in xterm's
  // palette: green there (bold off), 1.71:1.
  s.SendBytes(" ");  // tag the echo under the highlight: Esc then asks
  s.Settle(100ms);
  s.SendBytes("\x1b");
  ASSERT_TRUE(s.WaitForText("Quitting Zorblin!")) << s.Dump();
  s.Settle(100ms);
  const auto [row, column] = Find(s, "Quitting");
  ASSERT_GT(row, 0) << s.Dump();
  const ScreenCell cell = s.Cell(row, column);
  EXPECT_EQ(cell.foreground, 2) << s.Dump();
  EXPECT_EQ(cell.background, 7);
  EXPECT_FALSE(cell.bold);
  s.SendSignal(SIGTERM);
  ASSERT_TRUE(s.WaitForExit());
  EXPECT_EQ(s.PaletteSettings(), 0);
}

// Tags the echo under the highlight and asks to quit: the "Quitting
// Zorblin!" window's title, light green on light grey, as drawn.
ScreenCell QuittingTitle(VtermSession& s) {
  s.SendBytes(" ");
  s.Settle(100ms);
  s.SendBytes("\x1b");
  EXPECT_TRUE(s.WaitForText("Quitting Zorblin!")) << s.Dump();
  s.Settle(100ms);
  const auto [row, column] = Find(s, "Quitting");
  EXPECT_GT(row, 0) << s.Dump();
  return row > 0 ? s.Cell(row, column) : ScreenCell{};
}

// A terminal that never tells its palette: pairs drawn to read on xterm's
// and PuTTY's defaults alike. The title reads 1.09:1 on xterm's own light
// green; dark grey reads 3.2:1 on both (TERM=xterm has eight colours: dark
// grey is black in bold).
TEST_F(ColoursEndToEnd, WhereThePaletteIsNotKnownThePairsReadOnTheCommonPalettes) {
  SessionOptions silent = Options(demo);
  silent.answers = false;
  VtermSession s(silent);
  WaitForList(s);
  const ScreenCell title = QuittingTitle(s);
  EXPECT_EQ(title.foreground, 0) << s.Dump();
  EXPECT_TRUE(title.bold);
  EXPECT_EQ(title.background, 7);
  s.SendSignal(SIGTERM);
  ASSERT_TRUE(s.WaitForExit());
}

// Over a slow link the palette's answers come after the bound: the screen
// is first drawn for the common palettes, then, once they are in, for the
// palette they tell (as where it is known at once: green, 1.71:1, the
// nearest that reads); the palette is never set that late.
TEST_F(ColoursEndToEnd, PaletteAnswersThatComeLateAreUsedForTheRestOfTheRun) {
  SessionOptions slow = Options(demo);
  slow.xtermPalette = true;
  slow.answerDelay = 300ms;
  VtermSession s(slow);
  WaitForList(s);
  // Half a second more: the answers come in meanwhile.
  s.WaitUntil([] { return false; }, 500ms);
  const ScreenCell title = QuittingTitle(s);
  EXPECT_EQ(title.foreground, 2) << s.Dump();
  EXPECT_EQ(title.background, 7);
  EXPECT_FALSE(title.bold);
  EXPECT_EQ(s.PaletteSettings(), 0) << "no palette set once the start is over";
  // Asked once: the late answers are used, not asked for again.
  const std::string& sent = s.TerminalOutput();
  EXPECT_EQ(sent.find("\x1b[c"), sent.rfind("\x1b[c"));
  s.SendSignal(SIGTERM);
  ASSERT_TRUE(s.WaitForExit());
}

// Ctrl-Z typed in the list stops the browser as SIGTSTP does: the shell's
// screen and the terminal's palette back while it is stopped, the list
// redrawn once the shell continues it.
TEST_F(ColoursEndToEnd, CtrlZTypedInTheListSuspendsTheBrowser) {
  SessionOptions options = Options(demo);
  options.xtermPalette = true;
  options.program = "/bin/bash";
  options.arguments = {"--norc", "--noprofile", "-c", "set -m; \"$0\"; read line; fg", ZORBLIN_BROWSER};
  VtermSession s(options);
  WaitForList(s);
  const pid_t browser = ChildOf(s.Pid());
  ASSERT_GT(browser, 0);
  ASSERT_EQ(PaletteText(s.Palette()), PaletteText(kVgaPalette));
  s.SendBytes("\x1a");
  ASSERT_TRUE(s.WaitUntil([&] { return Stopped(browser); })) << s.Dump();
  ASSERT_TRUE(s.WaitUntil([&] { return !s.AlternateScreen(); })) << s.Dump();
  EXPECT_EQ(PaletteText(s.Palette()), PaletteText(kXtermPalette));
  EXPECT_NE(s.TerminalModes().c_lflag & ECHO, 0U) << "the user's own modes while stopped";
  s.SendBytes("\r");  // the shell's fg
  ASSERT_TRUE(s.WaitUntil([&] { return !Stopped(browser) && s.AlternateScreen(); })) << s.Dump();
  ASSERT_TRUE(s.WaitForText("Available Echos")) << s.Dump();
  ASSERT_TRUE(s.WaitUntil([&] { return PaletteText(s.Palette()) == PaletteText(kVgaPalette); }));
  // Still the list: the key did nothing else.
  s.SendBytes("\x1bx");
  ASSERT_TRUE(s.WaitForExit()) << s.Dump();
  EXPECT_EQ(s.Exit()->code, 0) << s.Dump();
}

}  // namespace
}  // namespace zorblin::e2e
