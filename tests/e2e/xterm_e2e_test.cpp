// The keyboard in a real xterm: the terminal demo runs in xterm on a virtual X
// display, keys are pressed through the X keyboard (xdotool), and the demo
// writes the code of each key it decoded to a file. This is xterm with its
// distribution settings, where Alt-X only works once the program has asked
// for "meta sends escape". Skips where no X server can be started.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace zorblin::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::optional<std::string> FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const fs::path candidate = fs::path(folder) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return std::nullopt;
}

// Starts a program with an argument vector and the given extra environment;
// `keepFd` stays open in the child (-1: none).
pid_t Start(const std::vector<std::string>& argv, const std::vector<std::string>& environment, int keepFd = -1) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  for (const auto& assignment : environment) ::putenv(const_cast<char*>(assignment.c_str()));
  const int null = ::open("/dev/null", O_RDWR);
  ::dup2(null, STDIN_FILENO);
  ::dup2(null, STDOUT_FILENO);
  ::dup2(null, STDERR_FILENO);
  if (keepFd >= 0) ::fcntl(keepFd, F_SETFD, 0);
  std::vector<char*> args;
  for (const auto& argument : argv) args.push_back(const_cast<char*>(argument.c_str()));
  args.push_back(nullptr);
  ::execv(args[0], args.data());
  ::_exit(127);
}

// Runs a program to its end; its exit code (-1 when it did not end normally).
int RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
  const pid_t pid = Start(argv, environment);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

// A virtual X display for the test's lifetime.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const std::string& xvfb) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    pid_ = Start({xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {},
                 fds[1]);
    ::close(fds[1]);
    // Xvfb writes the display number it chose once it accepts clients.
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    while (::poll(&ready, 1, 10000) > 0) {
      char c = 0;
      if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    ::close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~VirtualDisplay() { Stop(pid_); }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // Empty when no display could be started.
  const std::string& Name() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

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

TEST(XtermEndToEnd, AltXDelCtrlPgUpAndF1ArriveAsPcCodesInARealXterm) {
  const auto xvfb = FindProgram("Xvfb");
  const auto xterm = FindProgram("xterm");
  const auto xdotool = FindProgram("xdotool");
  if (!xvfb || !xterm || !xdotool) GTEST_SKIP() << "needs Xvfb, xterm and xdotool (packages xvfb, xterm, xdotool)";
  VirtualDisplay display(*xvfb);
  if (display.Name().empty()) GTEST_SKIP() << "no X server could be started (Xvfb)";

  const fs::path folder = fs::temp_directory_path() / ("zorblin-xterm-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path log = folder / "keys.log";
  const std::string title = "zorblin-xterm-e2e-" + std::to_string(::getpid());
  const std::vector<std::string> environment = {"DISPLAY=" + display.Name(), "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
  // xterm as installed: its own TERM ("xterm"), its default 80 x 24 window.
  const pid_t terminal = Start({*xterm, "-title", title, "-tn", "xterm", "-e", ZORBLIN_TERMINAL_DEMO, "--key-log",
                                log.string()},
                               environment);
  const bool ready = WaitForLines(log, 1, 15s);
  std::this_thread::sleep_for(300ms);  // the first frame and the modes reach xterm
  std::string window;
  if (ready) {
    // Keys go to the focused window: xterm ignores events sent to it directly.
    const fs::path idFile = folder / "window";
    RunToEnd({"/bin/sh", "-c", "\"$0\" search --sync --name \"$1\" > \"$2\"", *xdotool, title, idFile.string()},
        environment);
    std::ifstream(idFile) >> window;
  }
  if (!window.empty()) {
    RunToEnd({*xdotool, "windowfocus", "--sync", window}, environment);
    RunToEnd({*xdotool, "key", "--delay", "80", "alt+x", "Delete", "ctrl+Prior", "F1", "Escape"}, environment);
  }
  const bool allKeys = WaitForLines(log, 6, 10s);
  Stop(terminal);
  const auto lines = Lines(log);
  fs::remove_all(folder);

  ASSERT_TRUE(ready) << "the demo never showed its full screen in xterm";
  ASSERT_FALSE(window.empty()) << "xdotool found no xterm window";
  std::string logged;
  for (const auto& line : lines) logged += line + " ";
  ASSERT_TRUE(allKeys) << "keys logged: " << logged;
  EXPECT_EQ(lines, (std::vector<std::string>{"ready", "0,45", "0,83", "0,132", "0,59", "27,1"})) << logged;
}

}  // namespace
}  // namespace zorblin::e2e
