// The browser through the multiplexers sysops reach it with: tmux with
// TERM=xterm-256color inside (its pane 80 x 23 under the status line), GNU
// screen in a tmux pane, and mosh (mosh-server and mosh-client on loopback,
// no ssh) in a tmux pane. tmux reads back what each shows (capture-pane -e);
// every step is compared cell for cell, text and colours, with the browser
// under libvterm given the same bytes at the same size and TERM.
//
// Keys go as separate writes, each awaited, so that the steps hold however
// the browser takes keys typed ahead. Every server the test starts runs on a
// socket of its own and is ended by the test (kill-server, then the PIDs).

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/browser_e2e/browser_e2e_support.h"
#include "tests/e2e/support/find_program.h"
#include "tests/e2e/support/tmux_pane.h"
#include "tests/e2e/support/vterm_session.h"

namespace zorblin::e2e {
namespace {

namespace fs = std::filesystem;

// The keys as xterm sends them with the keypad in application mode, as the
// browser sets it.
constexpr std::string_view kF1 = "\x1bOP";
constexpr std::string_view kDown = "\x1bOB";
constexpr std::string_view kEscape = "\x1b";

// The environment of every tool and of the browser: a UTF-8 locale, nothing
// of the session the test runs in (an enclosing tmux, a colour choice).
std::vector<std::string> ToolEnvironment(std::vector<std::string> settings = {}) {
  settings.insert(settings.end(), {"LANG=C.UTF-8", "ESCDELAY=25"});
  return EnvironmentWith({"COLORTERM", "ZORBLIN_COLORS", "TMUX", "TMUX_PANE", "STY", "LC_ALL", "LC_CTYPE",
                          "NO_COLOR", "LINES", "COLUMNS"},
                         settings);
}

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "zorblin-mux-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// The same steps through a pane and under libvterm, compared after each.
class ThroughAMultiplexer : public ::testing::Test {
 protected:
  // Starts the reference session once the pane shows the list: same size,
  // same TERM, the same colour choice (none).
  // With TERM=xterm the browser asks the terminal about its colours, and no
  // multiplexer answers what libvterm does: the reference then keeps to the
  // terminal's own palette, as the browser behind the multiplexer must.
  void StartReference(const std::string& term) {
    SessionOptions options;
    options.program = ZORBLIN_BROWSER;
    options.term = term;
    options.workingDirectory = referenceDemo.Path();
    options.rows = pane->PaneRows();
    options.columns = pane->PaneColumns();
    options.environment = {{"ZORBLIN_COLORS", term == "xterm" ? std::optional<std::string>("terminal") : std::nullopt}};
    reference.emplace(options);
  }

  // After the steps: the shell's line below, no list and nothing of the
  // question or of an answer left on the screen.
  void ExpectNothingLeftBehind() {
    ASSERT_TRUE(pane->WaitForText("back in the shell", 20s)) << route << "\n" << pane->Dump();
    pane->Settle();
    const std::string shown = pane->Dump();
    for (const char* left : {"Choose an echo tag", "Available Echos", "rgb:", "$r", "$q", "4;", "1;2c", "[?", "^["}) {
      EXPECT_EQ(shown.find(left), std::string::npos) << route << ": " << left << "\n" << shown;
    }
  }

  void Compare(const std::string& step) {
    const auto cells = pane->Cells();
    EXPECT_EQ(CellDifferences(*reference, cells), "")
        << route << ", " << step << ":\n" << pane->Dump() << "libvterm:\n" << reference->Dump();
    const TmuxServer::Cursor cursor = pane->CursorState();
    EXPECT_EQ(cursor.visible, reference->CursorVisible()) << route << ", " << step;
    if (cursor.visible && reference->CursorVisible()) {
      EXPECT_EQ(cursor.row, reference->CursorRow()) << route << ", " << step;
      EXPECT_EQ(cursor.column, reference->CursorColumn()) << route << ", " << step;
    }
  }

  // Sends `bytes` to both and waits until both show `shows` (when given) and
  // no longer show `hides` (when given), or else until both have answered.
  void Send(std::string_view bytes, std::string_view shows = "", std::string_view hides = "") {
    SendAndWait(bytes, shows, hides, true);
  }
  // A key that may leave the screen as it was (Space tags the echo under the
  // highlight, which looks the same): both are given time to take it.
  void SendQuietKey(std::string_view bytes) { SendAndWait(bytes, "", "", false); }

  void SendAndWait(std::string_view bytes, std::string_view shows, std::string_view hides, bool changes) {
    const std::string before = pane->CaptureRaw();
    const std::size_t referenceBefore = reference->TerminalOutput().size();
    pane->SendBytes(bytes);
    reference->SendBytes(bytes);
    if (!shows.empty()) {
      ASSERT_TRUE(pane->WaitForText(shows)) << route << ": " << shows << "\n" << pane->Dump();
      ASSERT_TRUE(reference->WaitForText(shows)) << shows << "\n" << reference->Dump();
    }
    if (!hides.empty()) {
      ASSERT_TRUE(pane->WaitForTextGone(hides)) << route << ": " << hides << "\n" << pane->Dump();
      ASSERT_TRUE(reference->WaitUntil([&] { return reference->ScreenText().find(hides) == std::string::npos; }))
          << hides << "\n" << reference->Dump();
    }
    if (!changes) {
      std::this_thread::sleep_for(300ms);
    } else if (shows.empty() && hides.empty()) {
      ASSERT_TRUE(pane->WaitForChange(before)) << route << "\n" << pane->Dump();
      reference->WaitUntil([&] { return reference->TerminalOutput().size() > referenceBefore; }, 5s);
    }
    reference->Settle(100ms);
    pane->Settle();
  }

  // The first screen, F1 and its closing, ten Downs, the tagged window, the
  // AreaFix question (answered no: exit 0).
  void RunTheSteps() {
    ASSERT_TRUE(pane->WaitForText("ESC - EXIT!", 20s)) << route << "\n" << pane->Dump();
    ASSERT_TRUE(reference->WaitForText("ESC - EXIT!")) << reference->Dump();
    ASSERT_TRUE(reference->WaitForText("Available Echos")) << reference->Dump();
    reference->Settle(100ms);
    pane->Settle();
    Compare("the first screen");
    Send(kF1, "Press any key...");
    Compare("F1");
    Send("q", "", "Press any key...");
    Compare("the help closed");
    for (int i = 0; i < 10; ++i) Send(kDown);
    Compare("ten Downs");
    SendQuietKey(" ");
    Send("?", "Tagged Echos");
    Compare("the tagged window");
    Send(kEscape, "Available Echos", "Tagged Echos");
    Send(kEscape, "Quitting Zorblin!");
    if (paletteUnknown) ExpectTitleReadsOnTheCommonPalettes();
    Send(kEscape, "Would you like To AreaFix these echos?");
    Compare("the AreaFix question");
    reference->SendBytes("n");
    pane->SendBytes("n");
    ASSERT_TRUE(reference->WaitForExit()) << reference->Dump();
    EXPECT_EQ(reference->Exit()->code, 0);
  }

  // Behind the multiplexer the palette question goes unanswered: "Quitting
  // Zorblin!", light green on light grey (1.09:1 on xterm's own colours), is
  // drawn in dark grey, bold black on eight colours, which reads 3.2:1 on
  // xterm's and PuTTY's defaults.
  void ExpectTitleReadsOnTheCommonPalettes() {
    const auto cells = pane->Cells();
    for (const auto& row : cells) {
      for (std::size_t column = 0; column + 1 < row.size(); ++column) {
        if (row[column].text != "Q" || row[column + 1].text != "u") continue;
        EXPECT_EQ(row[column].foreground, 0) << route << "\n" << pane->Dump();
        EXPECT_TRUE(row[column].bold) << route;
        EXPECT_EQ(row[column].background, 7) << route;
        return;
      }
    }
    ADD_FAILURE() << route << ": no \"Quitting\"\n" << pane->Dump();
  }

  ScratchFolder scratch;
  bool paletteUnknown = false;  // TERM=xterm: the browser asks, nothing answers
  DemoDirectory demo;
  DemoDirectory referenceDemo;
  std::optional<TmuxServer> pane;
  std::optional<VtermSession> reference;
  std::string route;
};

// tmux's pane in an 80 x 24 terminal is 80 x 23 (its status line takes a
// row); a detached session counts no status line, so it gets 23 rows.
TEST_F(ThroughAMultiplexer, TmuxWithXterm256colorInsideAn80By23Pane) {
  if (!FindProgram("tmux")) GTEST_SKIP() << "tmux is not installed";
  route = "tmux";
  pane.emplace(TmuxOptions{.directory = scratch.Path(),
                           .command = {ZORBLIN_BROWSER},
                           .workingDirectory = demo.Path(),
                           .rows = 23,
                           .statusLine = false,
                           .paneTerm = "xterm-256color",
                           .environment = ToolEnvironment()});
  ASSERT_TRUE(pane->Started()) << pane->StartOutput();
  ASSERT_EQ(pane->PaneRows(), 23);
  StartReference("xterm-256color");
  RunTheSteps();
}

TEST_F(ThroughAMultiplexer, GnuScreenInATmuxPane) {
  if (!FindProgram("tmux")) GTEST_SKIP() << "tmux is not installed";
  if (!FindProgram("screen")) GTEST_SKIP() << "GNU screen is not installed";
  route = "screen";
  // A screen of the test's own: its sockets here, no detaching, no bell
  // message, nothing on the terminal's last line.
  const fs::path screenDir = scratch.Path() / "screen";
  fs::create_directory(screenDir);
  fs::permissions(screenDir, fs::perms::owner_all);
  const fs::path screenrc = scratch.Path() / "screenrc";
  std::ofstream(screenrc) << "autodetach off\nstartup_message off\nvbell off\nhardstatus off\n"
                          << "term screen.xterm-256color\ndefutf8 on\n";
  pane.emplace(TmuxOptions{.directory = scratch.Path(),
                           .command = {"screen", "-c", screenrc.string(), "-S", "zorblin-test", ZORBLIN_BROWSER},
                           .workingDirectory = demo.Path(),
                           .rows = 24,
                           .statusLine = false,
                           .paneTerm = "xterm-256color",
                           .environment = ToolEnvironment({"SCREENDIR=" + screenDir.string()})});
  ASSERT_TRUE(pane->Started()) << pane->StartOutput();
  StartReference("screen.xterm-256color");
  RunTheSteps();
}

// The browser run by a shell that says when it is back.
constexpr const char* kBackInTheShell = "\"$0\"; echo 'back in the shell'; exec sleep 60";

TEST_F(ThroughAMultiplexer, TmuxWithXtermInsideShowsTheScreenRightAndLeavesNothingBehind) {
  if (!FindProgram("tmux")) GTEST_SKIP() << "tmux is not installed";
  route = "tmux, TERM=xterm";
  paletteUnknown = true;
  pane.emplace(TmuxOptions{.directory = scratch.Path(),
                           .command = {"sh", "-c", kBackInTheShell, ZORBLIN_BROWSER},
                           .workingDirectory = demo.Path(),
                           .rows = 23,
                           .statusLine = false,
                           .paneTerm = "xterm",
                           .environment = ToolEnvironment()});
  ASSERT_TRUE(pane->Started()) << pane->StartOutput();
  StartReference("xterm");
  RunTheSteps();
  ExpectNothingLeftBehind();
}

TEST_F(ThroughAMultiplexer, GnuScreenWithXtermInsideShowsTheScreenRightAndLeavesNothingBehind) {
  if (!FindProgram("tmux")) GTEST_SKIP() << "tmux is not installed";
  if (!FindProgram("screen")) GTEST_SKIP() << "GNU screen is not installed";
  route = "screen, TERM=xterm";
  paletteUnknown = true;
  const fs::path screenDir = scratch.Path() / "screen";
  fs::create_directory(screenDir);
  fs::permissions(screenDir, fs::perms::owner_all);
  const fs::path screenrc = scratch.Path() / "screenrc";
  std::ofstream(screenrc) << "autodetach off\nstartup_message off\nvbell off\nhardstatus off\n"
                          << "term xterm\ndefutf8 on\n";
  pane.emplace(TmuxOptions{.directory = scratch.Path(),
                           .command = {"screen", "-c", screenrc.string(), "-S", "zorblin-test", "sh", "-c",
                                       kBackInTheShell, ZORBLIN_BROWSER},
                           .workingDirectory = demo.Path(),
                           .rows = 24,
                           .statusLine = false,
                           .paneTerm = "xterm-256color",
                           .environment = ToolEnvironment({"SCREENDIR=" + screenDir.string()})});
  ASSERT_TRUE(pane->Started()) << pane->StartOutput();
  StartReference("xterm");
  RunTheSteps();
  ExpectNothingLeftBehind();
}

// mosh-server, started by the test on loopback and ended by its PID. It runs
// `script` in sh with the working directory as $1 and the program as $2;
// `colours` 256 gives the program TERM=xterm-256color, 8 TERM=xterm.
class MoshServer {
 public:
  MoshServer(const fs::path& workingDirectory, const std::string& program,
             const std::string& script = "cd \"$1\" && exec \"$2\"", const std::string& colours = "256") {
    const ToolRun run = RunTool({"mosh-server", "new", "-i", "127.0.0.1", "-p", "60100:60999", "-c", colours, "-l",
                                 "LANG=C.UTF-8", "--", "sh", "-c", script, "sh", workingDirectory.string(), program},
                                ToolEnvironment(), 10s);
    output_ = run.output;
    std::smatch match;
    if (std::regex_search(output_, match, std::regex("detached, pid = ([0-9]+)"))) {
      pid_ = static_cast<pid_t>(std::atol(match[1].str().c_str()));
    }
    if (std::regex_search(output_, match, std::regex("MOSH CONNECT ([0-9]+) ([A-Za-z0-9/+]+)"))) {
      port_ = match[1].str();
      key_ = match[2].str();
    }
  }
  ~MoshServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    for (int i = 0; i < 50 && ::kill(pid_, 0) == 0; ++i) std::this_thread::sleep_for(20ms);
    if (::kill(pid_, 0) == 0) ::kill(pid_, SIGKILL);
  }
  MoshServer(const MoshServer&) = delete;
  MoshServer& operator=(const MoshServer&) = delete;

  bool Started() const { return pid_ > 0 && !port_.empty() && !key_.empty(); }
  const std::string& Output() const { return output_; }
  const std::string& Port() const { return port_; }
  const std::string& Key() const { return key_; }

 private:
  std::string output_;
  pid_t pid_ = -1;
  std::string port_;
  std::string key_;
};

TEST_F(ThroughAMultiplexer, MoshOnLoopbackInATmuxPane) {
  if (!FindProgram("tmux")) GTEST_SKIP() << "tmux is not installed";
  if (!FindProgram("mosh-server") || !FindProgram("mosh-client")) GTEST_SKIP() << "mosh is not installed";
  route = "mosh";
  MoshServer server(demo.Path(), ZORBLIN_BROWSER);
  ASSERT_TRUE(server.Started()) << server.Output();
  // The client's guesses at what typing will show stay off: the screen is
  // what the server sends.
  pane.emplace(TmuxOptions{.directory = scratch.Path(),
                           .command = {"mosh-client", "127.0.0.1", server.Port()},
                           .workingDirectory = demo.Path(),
                           .rows = 24,
                           .statusLine = false,
                           .paneTerm = "xterm-256color",
                           .environment = ToolEnvironment({"MOSH_KEY=" + server.Key(),
                                                           "MOSH_PREDICTION_DISPLAY=never"})});
  ASSERT_TRUE(pane->Started()) << pane->StartOutput();
  // mosh-server gives the program TERM=xterm-256color.
  StartReference("xterm-256color");
  RunTheSteps();
}

// mosh ignores the switch to the alternate screen that xterm-256color
// promises: the list must not stay above what the shell writes next.
TEST_F(ThroughAMultiplexer, MoshLeavesNoListBehindWhenTheBrowserEnds) {
  if (!FindProgram("tmux")) GTEST_SKIP() << "tmux is not installed";
  if (!FindProgram("mosh-server") || !FindProgram("mosh-client")) GTEST_SKIP() << "mosh is not installed";
  MoshServer server(demo.Path(), ZORBLIN_BROWSER, "cd \"$1\" && \"$2\"; echo 'back in the shell'; exec sleep 60");
  ASSERT_TRUE(server.Started()) << server.Output();
  pane.emplace(TmuxOptions{.directory = scratch.Path(),
                           .command = {"mosh-client", "127.0.0.1", server.Port()},
                           .workingDirectory = demo.Path(),
                           .rows = 24,
                           .statusLine = false,
                           .paneTerm = "xterm-256color",
                           .environment = ToolEnvironment({"MOSH_KEY=" + server.Key(),
                                                           "MOSH_PREDICTION_DISPLAY=never"})});
  ASSERT_TRUE(pane->Started()) << pane->StartOutput();
  ASSERT_TRUE(pane->WaitForText("Available Echos", 20s)) << pane->Dump();
  pane->Settle();
  pane->SendBytes("\x1bx");  // Alt-X
  ASSERT_TRUE(pane->WaitForText("back in the shell", 20s)) << pane->Dump();
  pane->Settle();
  // The lines after it scroll the list's top rows away; its middle stays.
  const std::string shown = pane->Dump();
  EXPECT_EQ(shown.find("Choose an echo tag"), std::string::npos) << shown;
}

TEST_F(ThroughAMultiplexer, MoshWithXtermInsideShowsTheScreenRightAndLeavesNothingBehind) {
  if (!FindProgram("tmux")) GTEST_SKIP() << "tmux is not installed";
  if (!FindProgram("mosh-server") || !FindProgram("mosh-client")) GTEST_SKIP() << "mosh is not installed";
  route = "mosh, TERM=xterm";
  paletteUnknown = true;
  MoshServer server(demo.Path(), ZORBLIN_BROWSER, "cd \"$1\" && \"$2\"; echo 'back in the shell'; exec sleep 60", "8");
  ASSERT_TRUE(server.Started()) << server.Output();
  pane.emplace(TmuxOptions{.directory = scratch.Path(),
                           .command = {"mosh-client", "127.0.0.1", server.Port()},
                           .workingDirectory = demo.Path(),
                           .rows = 24,
                           .statusLine = false,
                           .paneTerm = "xterm-256color",
                           .environment = ToolEnvironment({"MOSH_KEY=" + server.Key(),
                                                           "MOSH_PREDICTION_DISPLAY=never"})});
  ASSERT_TRUE(pane->Started()) << pane->StartOutput();
  StartReference("xterm");
  RunTheSteps();
  ExpectNothingLeftBehind();
}

}  // namespace
}  // namespace zorblin::e2e
