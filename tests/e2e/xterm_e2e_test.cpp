// The keyboard in real terminal emulators: the terminal demo runs in xterm
// (and rxvt-unicode and st where installed) on a virtual X display, keys are
// pressed through the X keyboard (xdotool), and the demo writes the code of
// each key it decoded to a file. xterm runs with its distribution settings,
// where Alt-X only works once the program has asked for "meta sends escape".
// Skips where no X server can be started.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/support/find_program.h"
#include "tests/e2e/support/x_display.h"

namespace zorblin::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool WaitForLines(const fs::path& file, std::size_t count, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    if (Lines(file).size() >= count) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

// A terminal emulator to run the demo in: its program, and the arguments
// that set the window title and run the demo (appended).
struct Emulator {
  const char* program;
  std::vector<std::string> titleArguments;  // the title follows
  std::vector<std::string> runArguments;    // the command follows
};

// Presses Alt-X, Del, Ctrl-PgUp, F1 and Esc in the demo running in
// `emulator`; the codes the demo logged ("ready" first), or a skip reason.
struct KeyRun {
  std::vector<std::string> lines;
  std::string skipped;
  std::string failed;
};

KeyRun PressKeysIn(const Emulator& emulator) {
  KeyRun run;
  const auto xvfb = FindProgram("Xvfb");
  const auto terminal = FindProgram(emulator.program);
  const auto xdotool = FindProgram("xdotool");
  if (!xvfb || !terminal || !xdotool) {
    run.skipped = std::string("needs Xvfb, xdotool and ") + emulator.program;
    return run;
  }
  VirtualDisplay display(*xvfb);
  if (display.Name().empty()) {
    run.skipped = "no X server could be started (Xvfb)";
    return run;
  }
  const fs::path folder = fs::temp_directory_path() / ("zorblin-xterm-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path log = folder / "keys.log";
  const std::string title = "zorblin-e2e-" + std::string(emulator.program) + "-" + std::to_string(::getpid());
  const std::vector<std::string> environment = {"DISPLAY=" + display.Name(), "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
  std::vector<std::string> argv = {*terminal};
  argv.insert(argv.end(), emulator.titleArguments.begin(), emulator.titleArguments.end());
  argv.push_back(title);
  argv.insert(argv.end(), emulator.runArguments.begin(), emulator.runArguments.end());
  for (const char* argument : {ZORBLIN_TERMINAL_DEMO, "--key-log"}) argv.emplace_back(argument);
  argv.push_back(log.string());
  const pid_t pid = StartProgram(argv, environment);
  const bool ready = WaitForLines(log, 1, 15s);
  std::this_thread::sleep_for(300ms);  // the first frame and the modes reach the terminal
  const bool typed = ready && TypeIntoWindow(*xdotool, title, folder, environment,
                                             {"--delay", "80", "alt+x", "Delete", "ctrl+Prior", "F1", "Escape"});
  WaitForLines(log, 6, 10s);
  StopProgram(pid);
  run.lines = Lines(log);
  fs::remove_all(folder);
  if (!ready) run.failed = "the demo never showed its full screen";
  if (ready && !typed) run.failed = "xdotool found no window";
  return run;
}

const std::vector<std::string> kExpectedCodes = {"ready", "0,45", "0,83", "0,132", "0,59", "27,1"};

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + " ";
  return text;
}

TEST(XtermEndToEnd, AltXDelCtrlPgUpAndF1ArriveAsPcCodesInARealXterm) {
  // xterm as installed: its own TERM ("xterm"), its default 80 x 24 window.
  const KeyRun run = PressKeysIn({"xterm", {"-title"}, {"-tn", "xterm", "-e"}});
  if (!run.skipped.empty()) GTEST_SKIP() << run.skipped;
  ASSERT_EQ(run.failed, "");
  EXPECT_EQ(run.lines, kExpectedCodes) << Joined(run.lines);
}

TEST(XtermEndToEnd, TheSameKeysArriveInRxvtUnicodeAndSt) {
  // rxvt sends Ctrl-PgUp as ESC [ 5 ^; st sends Del as ESC [ P unless the
  // keypad is in application mode.
  const Emulator emulators[] = {
      {"urxvt", {"-title"}, {"-tn", "rxvt-unicode-256color", "-e"}},
      {"st", {"-t"}, {"-e"}},
  };
  for (const auto& emulator : emulators) {
    const KeyRun run = PressKeysIn(emulator);
    if (!run.skipped.empty()) {
      std::cout << emulator.program << " skipped: " << run.skipped << "\n";
      continue;
    }
    EXPECT_EQ(run.failed, "") << emulator.program;
    EXPECT_EQ(run.lines, kExpectedCodes) << emulator.program << ": " << Joined(run.lines);
  }
}

// The whole screen of the tmux pane as text ("" when tmux does not answer).
std::string PaneText(const std::string& tmux, const fs::path& socket, const fs::path& folder,
                     const std::vector<std::string>& environment) {
  const fs::path file = folder / "pane";
  RunToEnd({"/bin/sh", "-c", "\"$0\" -S \"$1\" capture-pane -p > \"$2\"", tmux, socket.string(), file.string()},
           environment);
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(XtermEndToEnd, AltXThroughTmuxEndsTheBrowserInXtermsDefaultSettings) {
  // tmux never passes "meta sends escape" on to xterm, so xterm sends Alt-X
  // as U+00F8 (measured: C3 B8 reaches the pane); the browser reads it as
  // Alt-X in its list.
  const auto xvfb = FindProgram("Xvfb");
  const auto xterm = FindProgram("xterm");
  const auto xdotool = FindProgram("xdotool");
  const auto tmux = FindProgram("tmux");
  if (!xvfb || !xterm || !xdotool || !tmux) GTEST_SKIP() << "needs Xvfb, xdotool, xterm and tmux";
  VirtualDisplay display(*xvfb);
  if (display.Name().empty()) GTEST_SKIP() << "no X server could be started (Xvfb)";

  const fs::path folder = fs::temp_directory_path() / ("zorblin-xterm-tmux-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  fs::copy_file(fs::path(ZORBLIN_DEMO_DATA) / "FIDONET.NA", folder / "FIDONET.NA");
  const fs::path socket = folder / "tmux.socket";
  const std::string title = "zorblin-e2e-tmux-" + std::to_string(::getpid());
  const std::vector<std::string> environment = {"DISPLAY=" + display.Name(), "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
  // The pane records its TERM and the browser's exit code beside the data.
  const std::string inPane = "cd '" + folder.string() + "' && echo \"$TERM\" > term && '" + ZORBLIN_BROWSER +
                             "'; echo $? > exit-code";
  // 25 rows: tmux's status line takes one, the browser needs 24.
  const pid_t pid = StartProgram({*xterm, "-geometry", "80x25", "-title", title, "-e", *tmux, "-S", socket.string(), "-f",
                           "/dev/null", "new-session", inPane},
                          environment);
  const auto paneShows = [&](std::string_view text) {
    for (int i = 0; i < 150; ++i) {
      if (PaneText(*tmux, socket, folder, environment).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  };
  const bool listShown = paneShows("Available Echos");
  if (listShown) std::this_thread::sleep_for(300ms);  // the modes reach the terminal
  const bool typed = listShown && TypeIntoWindow(*xdotool, title, folder, environment, {"alt+x"});
  std::string exitCode;
  for (int i = 0; i < 100 && exitCode.empty(); ++i) {
    std::this_thread::sleep_for(100ms);
    std::ifstream(folder / "exit-code") >> exitCode;
  }
  std::string term;
  std::ifstream(folder / "term") >> term;
  RunToEnd({*tmux, "-S", socket.string(), "kill-server"}, environment);
  StopProgram(pid);
  fs::remove_all(folder);

  ASSERT_TRUE(listShown) << "the browser never showed its list in tmux";
  ASSERT_TRUE(typed) << "xdotool found no window";
  EXPECT_EQ(term, "tmux-256color");
  EXPECT_EQ(exitCode, "0") << "Alt-X did not end the browser";
}

}  // namespace
}  // namespace zorblin::e2e
