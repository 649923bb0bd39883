#pragma once

// A program seen through real terminal multiplexers: a tmux server of the
// test's own (its socket in a scratch directory, no user configuration), one
// session whose pane runs a command, its screen read back with
// `capture-pane -e` as cells with colours. GNU screen and mosh-client run in
// such a pane, so tmux reads back what they draw.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/e2e/support/vterm_session.h"

namespace zorblin::e2e {

// What a tool run without a shell left: its exit status (-1 when it could not
// be started or was killed at the timeout) and its output (standard output and
// error together).
struct ToolRun {
  int status = -1;
  std::string output;
};

// Runs `argv` (looked up on PATH) with the environment `environment`, for at
// most `timeout`; a tool still running then is killed. Output left by
// children it started in the background is not waited for.
ToolRun RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                std::chrono::milliseconds timeout = 10s);


// This process's environment without the variables named, and with the
// settings given ("NAME=value") added.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& without,
                                         const std::vector<std::string>& settings);

struct TmuxOptions {
  std::filesystem::path directory;    // for the socket and the config file
  std::vector<std::string> command;   // run in the pane, without a shell
  std::filesystem::path workingDirectory;
  int columns = 80;
  int rows = 24;                      // the window; the status line takes one
  bool statusLine = true;
  std::string paneTerm = "xterm-256color";  // TERM inside the pane
  std::vector<std::string> environment;     // the server's (and so the pane's)
};

class TmuxServer {
 public:
  explicit TmuxServer(TmuxOptions options);
  // kill-server, and the server killed by its PID should it linger.
  ~TmuxServer();
  TmuxServer(const TmuxServer&) = delete;
  TmuxServer& operator=(const TmuxServer&) = delete;

  bool Started() const { return started_; }
  const std::string& StartOutput() const { return startOutput_; }

  // The bytes to the pane's program as typed (send-keys -H).
  void SendBytes(std::string_view bytes);
  // The pane as tmux shows it: its text with the escape sequences of its
  // colours, row by row.
  std::string CaptureRaw() const;
  // The pane as cells, colours encoded as ScreenCell encodes them.
  std::vector<std::vector<ScreenCell>> Cells() const;
  // Cursor row and column (from 1), and whether it is shown.
  struct Cursor {
    int row = 0;
    int column = 0;
    bool visible = false;
  };
  Cursor CursorState() const;
  int PaneRows() const;
  int PaneColumns() const;
  // Whether the pane's program still runs (the session exists).
  bool Running() const;

  // Waits until the pane shows `text` (true), or until `timeout`.
  bool WaitForText(std::string_view text, std::chrono::milliseconds timeout = 10s) const;
  // Waits until the pane no longer shows `text`.
  bool WaitForTextGone(std::string_view text, std::chrono::milliseconds timeout = 10s) const;
  // Waits until the capture differs from `before`.
  bool WaitForChange(const std::string& before, std::chrono::milliseconds timeout = 10s) const;
  // Waits until the capture has stayed the same for `quiet`.
  void Settle(std::chrono::milliseconds quiet = 150ms, std::chrono::milliseconds timeout = 5s) const;
  // Text rows, for failure messages.
  std::string Dump() const;

 private:
  ToolRun Tmux(std::vector<std::string> arguments) const;

  TmuxOptions options_;
  std::filesystem::path socket_;
  bool started_ = false;
  std::string startOutput_;
  pid_t serverPid_ = -1;
};

// Parses capture-pane -e output into `rows` x `columns` cells.
std::vector<std::vector<ScreenCell>> ParseCapture(const std::string& capture, int rows, int columns);

// Cell-for-cell differences (text, colours; a blank's foreground is not
// seen) between a libvterm session and a pane: empty when they agree.
std::string CellDifferences(const VtermSession& expected, const std::vector<std::vector<ScreenCell>>& shown);

}  // namespace zorblin::e2e
