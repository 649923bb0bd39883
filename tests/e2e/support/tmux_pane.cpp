/*
 * Drives a tmux server through its command-line client. Each query or key press goes through
 * RunTool, which forks the tool, collects its merged output through a pipe and kills it at a
 * timeout. TmuxServer writes a config file and starts a detached session when constructed, records
 * the server's PID for teardown, and sends every later command over its own socket. Pane contents
 * come back from capture-pane with escape sequences. ParseCapture replays their SGR colours into a
 * grid of ScreenCell, which CellDifferences compares with a libvterm session.
 */
#include "tests/e2e/support/tmux_pane.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace zorblin::e2e {

namespace {

using Clock = std::chrono::steady_clock;

// Every command targets this one session name.
const char* const kSession = "zorblin";

// One SGR sequence's parameters applied to the current look.
void ApplySgr(const std::string& parameters, ScreenCell& look) {
  // Empty parameters count as 0, and a bare ESC[m resets like ESC[0m.
  std::vector<int> values;
  std::stringstream stream(parameters);
  for (std::string value; std::getline(stream, value, ';');) values.push_back(value.empty() ? 0 : std::stoi(value));
  if (values.empty()) values.push_back(0);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int value = values[i];
    // After 38 or 48, a following 5;n selects palette entry n, while 2;r;g;b selects a direct
    // colour flagged by bit 24, as VtermSession encodes one. For example, 38;2;255;0;0 gives
    // 0x1FF0000. The consumed parameters are skipped by advancing i.
    const auto extended = [&](int& colour) {
      if (i + 2 < values.size() && values[i + 1] == 5) {
        colour = values[i + 2];
        i += 2;
      } else if (i + 4 < values.size() && values[i + 1] == 2) {
        colour = 0x1000000 | (values[i + 2] << 16) | (values[i + 3] << 8) | values[i + 4];
        i += 4;
      }
    };
    if (value == 0) {
      look = ScreenCell{};
    } else if (value == 1) {
      look.bold = true;
    } else if (value == 5) {
      look.blink = true;
    } else if (value == 7) {
      look.reverse = true;
    } else if (value == 22) {
      look.bold = false;
    } else if (value == 25) {
      look.blink = false;
    } else if (value == 27) {
      look.reverse = false;
    } else if (value >= 30 && value <= 37) {
      look.foreground = value - 30;
    } else if (value == 38) {
      extended(look.foreground);
    } else if (value == 39) {
      look.foreground = -1;
    } else if (value >= 40 && value <= 47) {
      look.background = value - 40;
    } else if (value == 48) {
      extended(look.background);
    } else if (value == 49) {
      look.background = -1;
    } else if (value >= 90 && value <= 97) {
      // Bright colours map to palette entries 8 to 15: 91 gives foreground 9 and 101 gives
      // background 9.
      look.foreground = value - 90 + 8;
    } else if (value >= 100 && value <= 107) {
      look.background = value - 100 + 8;
    }
  }
}

}  // namespace

ToolRun RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                std::chrono::milliseconds timeout) {
  ToolRun run;
  int pipeFds[2];
  // An empty argv or a failed pipe leaves status -1 and no output.
  if (argv.empty() || ::pipe2(pipeFds, O_CLOEXEC) != 0) return run;
  std::vector<char*> arguments;
  for (const auto& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  std::vector<char*> variables;
  for (const auto& variable : environment) variables.push_back(const_cast<char*>(variable.c_str()));
  variables.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    return run;
  }
  if (pid == 0) {
    // In the child, input comes from /dev/null and output and errors both go into the pipe. If
    // exec fails, the exit status is 127.
    const int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, STDIN_FILENO);
    ::dup2(pipeFds[1], STDOUT_FILENO);
    ::dup2(pipeFds[1], STDERR_FILENO);
    ::execvpe(arguments[0], arguments.data(), variables.data());
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  const auto deadline = Clock::now() + timeout;
  // readSome polls for up to waitMs and appends one read of at most 4096 bytes. It returns false
  // on timeout, end of file or error.
  const auto readSome = [&](int waitMs) {
    pollfd input{pipeFds[0], POLLIN, 0};
    if (::poll(&input, 1, waitMs) <= 0) return false;
    char buffer[4096];
    const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
    if (n <= 0) return false;
    run.output.append(buffer, static_cast<std::size_t>(n));
    return true;
  };
  int status = 0;
  bool ended = false;
  // Reading and reaping alternate in 10 ms steps, so a chatty tool cannot fill the pipe and block
  // before it exits.
  while (!ended) {
    readSome(10);
    ended = ::waitpid(pid, &status, WNOHANG) == pid;
    // Past the deadline the tool is killed and reaped. Status stays -1, and a marker is appended
    // to whatever the tool wrote.
    if (!ended && Clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      ::close(pipeFds[0]);
      run.output += "\n[killed at the timeout]";
      return run;
    }
  }
  // What it wrote before it ended; a child left in the background may keep
  // the pipe open, so nothing more is awaited.
  while (readSome(20)) {
  }
  ::close(pipeFds[0]);
  // A tool ended by a signal reports -1, like one that never ran.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& without,
                                         const std::vector<std::string>& settings) {
  std::vector<std::string> result;
  const auto named = [](const std::string& variable, const std::string& name) {
    // A variable matches a name only with '=' right after it, so PATHEXT=x does not match PATH.
    return variable.compare(0, name.size() + 1, name + "=") == 0;
  };
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string text = *variable;
    bool dropped = false;
    for (const auto& name : without) dropped = dropped || named(text, name);
    // Variables that a setting overrides are dropped as well, so each setting appears once, after
    // the kept variables.
    for (const auto& setting : settings) dropped = dropped || named(text, setting.substr(0, setting.find('=')));
    if (!dropped) result.push_back(text);
  }
  result.insert(result.end(), settings.begin(), settings.end());
  return result;
}

TmuxServer::TmuxServer(TmuxOptions options) : options_(std::move(options)) {
  // The socket and the config file both live in the given directory, and -f points tmux at that
  // file.
  socket_ = options_.directory / "tmux.socket";
  const auto config = options_.directory / "tmux.conf";
  {
    std::ofstream out(config);
    out << "set -g default-terminal \"" << options_.paneTerm << "\"\n"
        << "set -g status " << (options_.statusLine ? "on" : "off") << "\n"
        << "set -g history-limit 0\n";
  }
  // The session is detached (-d) and sized by -x and -y. It runs the command after -- in the
  // working directory.
  std::vector<std::string> arguments = {"-f", config.string(), "new-session", "-d", "-s", kSession,
                                        "-x", std::to_string(options_.columns), "-y", std::to_string(options_.rows),
                                        "-c", options_.workingDirectory.string(), "--"};
  arguments.insert(arguments.end(), options_.command.begin(), options_.command.end());
  const ToolRun start = Tmux(arguments);
  startOutput_ = start.output;
  // When the start fails, later queries still run but find no session, and StartOutput keeps
  // tmux's message.
  started_ = start.status == 0;
  if (!started_) return;
  // #{pid} is the tmux server's process ID; the destructor uses it if kill-server leaves the
  // server alive.
  const ToolRun pid = Tmux({"display-message", "-p", "-t", kSession, "#{pid}"});
  if (pid.status == 0) serverPid_ = static_cast<pid_t>(std::atol(pid.output.c_str()));
}

TmuxServer::~TmuxServer() {
  Tmux({"kill-server"});
  if (serverPid_ <= 0) return;
  // The server is checked up to 50 times, 20 ms apart (about a second), with signal 0 only probing
  // that it exists. If it is still there, it gets SIGKILL.
  for (int i = 0; i < 50 && ::kill(serverPid_, 0) == 0; ++i) std::this_thread::sleep_for(20ms);
  if (::kill(serverPid_, 0) == 0) ::kill(serverPid_, SIGKILL);
}

ToolRun TmuxServer::Tmux(std::vector<std::string> arguments) const {
  // Every command names this server's socket, runs with the options' environment and is limited to
  // 10 s.
  arguments.insert(arguments.begin(), {"tmux", "-S", socket_.string()});
  return RunTool(arguments, options_.environment, 10s);
}

void TmuxServer::SendBytes(std::string_view bytes) {
  std::vector<std::string> arguments = {"send-keys", "-t", kSession, "-H"};
  for (const unsigned char byte : bytes) {
    char hex[4];
    // Each byte becomes two hex digits (ESC becomes 1b), which send-keys -H passes as a raw byte
    // rather than a key name.
    std::snprintf(hex, sizeof hex, "%02x", byte);
    arguments.emplace_back(hex);
  }
  Tmux(arguments);
}

std::string TmuxServer::CaptureRaw() const {
  // -e keeps the colour escapes, and -N keeps trailing spaces so every column of a row is present.
  return Tmux({"capture-pane", "-p", "-e", "-N", "-t", kSession}).output;
}

std::vector<std::vector<ScreenCell>> TmuxServer::Cells() const {
  return ParseCapture(CaptureRaw(), PaneRows(), PaneColumns());
}

TmuxServer::Cursor TmuxServer::CursorState() const {
  const ToolRun run = Tmux({"display-message", "-p", "-t", kSession, "#{cursor_y} #{cursor_x} #{cursor_flag}"});
  Cursor cursor;
  std::stringstream(run.output) >> cursor.row >> cursor.column >> cursor.visible;
  // tmux counts the cursor position from 0, so both values are made 1-based to match VtermSession.
  // A failed query leaves 0 and comes back as 1.
  ++cursor.row;
  ++cursor.column;
  return cursor;
}

int TmuxServer::PaneRows() const {
  // atoi of empty or failed output gives 0.
  return std::atoi(Tmux({"display-message", "-p", "-t", kSession, "#{pane_height}"}).output.c_str());
}

int TmuxServer::PaneColumns() const {
  return std::atoi(Tmux({"display-message", "-p", "-t", kSession, "#{pane_width}"}).output.c_str());
}

bool TmuxServer::Running() const { return Tmux({"has-session", "-t", kSession}).status == 0; }

bool TmuxServer::WaitForText(std::string_view text, std::chrono::milliseconds timeout) const {
  const auto deadline = Clock::now() + timeout;
  // Polls the plain text capture every 30 ms. Rows are separated by newlines, so text split across
  // two rows is not found.
  while (Clock::now() < deadline) {
    if (Dump().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(30ms);
  }
  return false;
}

bool TmuxServer::WaitForTextGone(std::string_view text, std::chrono::milliseconds timeout) const {
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
    if (Dump().find(text) == std::string::npos) return true;
    std::this_thread::sleep_for(30ms);
  }
  return false;
}

bool TmuxServer::WaitForChange(const std::string& before, std::chrono::milliseconds timeout) const {
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
    // The raw capture is compared, so a change of colour alone counts.
    if (CaptureRaw() != before) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

void TmuxServer::Settle(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) const {
  const auto deadline = Clock::now() + timeout;
  std::string last = CaptureRaw();
  auto since = Clock::now();
  // Returns once the capture has not changed for `quiet`, or at the deadline; nothing tells the
  // caller which.
  while (Clock::now() < deadline && Clock::now() - since < quiet) {
    std::this_thread::sleep_for(30ms);
    std::string now = CaptureRaw();
    if (now != last) {
      last = std::move(now);
      since = Clock::now();
    }
  }
}

std::string TmuxServer::Dump() const { return Tmux({"capture-pane", "-p", "-t", kSession}).output; }

std::vector<std::vector<ScreenCell>> ParseCapture(const std::string& capture, int rows, int columns) {
  // Negative sizes give an empty grid. Every cell starts as a blank, so rows shorter than the pane
  // stay blank.
  std::vector<std::vector<ScreenCell>> cells(static_cast<std::size_t>(std::max(rows, 0)),
                                             std::vector<ScreenCell>(static_cast<std::size_t>(std::max(columns, 0))));
  for (auto& row : cells) {
    for (auto& cell : row) cell.text = " ";
  }
  ScreenCell look;
  int row = 0;
  int column = 0;
  for (std::size_t i = 0; i < capture.size();) {
    if (capture[i] == '\n') {
      // Each newline moves to the next row. Rows beyond `rows` are parsed but dropped.
      ++row;
      column = 0;
      ++i;
      continue;
    }
    if (capture[i] == '\x1b' && i + 1 < capture.size() && capture[i + 1] == '[') {
      // A CSI sequence runs to its final byte in 0x40..0x7E. Only SGR (final byte m) changes the
      // look; other sequences are skipped.
      std::size_t end = i + 2;
      while (end < capture.size() && !(capture[end] >= 0x40 && capture[end] <= 0x7E)) ++end;
      if (end < capture.size() && capture[end] == 'm') ApplySgr(capture.substr(i + 2, end - i - 2), look);
      i = end + 1;
      continue;
    }
    const auto lead = static_cast<unsigned char>(capture[i]);
    // The length comes from the UTF-8 lead byte alone; for example, 0xE2 gives 3. Each character
    // takes one column.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (row < rows && column < columns) {
      ScreenCell& cell = cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
      // The cell takes the current colours and attributes, then its own text.
      cell = look;
      cell.text = capture.substr(i, length);
    }
    ++column;
    i += length;
  }
  return cells;
}

std::string CellDifferences(const VtermSession& expected, const std::vector<std::vector<ScreenCell>>& shown) {
  std::string differences;
  // A mismatch in row count is reported alone. Columns are compared only up to the shorter of the
  // two widths.
  if (static_cast<int>(shown.size()) != expected.Rows()) {
    return "the pane has " + std::to_string(shown.size()) + " rows, the terminal " + std::to_string(expected.Rows());
  }
  const auto colour = [](int value) {
    if (value < 0) return std::string("default");
    // Bit 24 marks a direct colour, printed as #rrggbb. Palette entries print as numbers, and -1
    // prints as default.
    if ((value & 0x1000000) != 0) {
      char text[16];
      std::snprintf(text, sizeof text, "#%06x", value & 0xFFFFFF);
      return std::string(text);
    }
    return std::to_string(value);
  };
  int reported = 0;
  for (int row = 1; row <= expected.Rows(); ++row) {
    const auto& cells = shown[static_cast<std::size_t>(row - 1)];
    for (int column = 1; column <= expected.Columns() && column <= static_cast<int>(cells.size()); ++column) {
      const ScreenCell want = expected.Cell(row, column);
      const ScreenCell got = cells[static_cast<std::size_t>(column - 1)];
      const bool blank = want.text == " " && got.text == " ";
      if (want.text == got.text && want.background == got.background && (blank || want.foreground == got.foreground)) {
        continue;
      }
      differences += "row " + std::to_string(row) + " column " + std::to_string(column) + ": \"" + got.text +
                     "\" " + colour(got.foreground) + " on " + colour(got.background) + ", wants \"" + want.text +
                     "\" " + colour(want.foreground) + " on " + colour(want.background) + "\n";
      // Reports at most five differences in all, and only the first one in each row.
      if (++reported >= 5) return differences;
      break;  // one a row is enough to see what went wrong
    }
  }
  return differences;
}

}  // namespace zorblin::e2e
