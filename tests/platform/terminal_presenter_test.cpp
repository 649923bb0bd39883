/*
 * Tests TerminalPresenter in line mode, with no terminal (TtyModes on -1) and the standard streams
 * redirected into pipes by CapturedStream. PresenterFixture registers the presenter as the
 * TextConsole's listener, so console writes reach the presenter, which decides the stream and the
 * byte form. The tests cover switching line output to standard error, raw standard-output data, a
 * failed write reported as DOS error 101, refusing full screen, starting a fresh line for a
 * runtime error report, and the too-small notice.
 */
#include "platform/terminal/terminal_presenter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

#include "platform/console/text_console.h"
#include "platform/exit/program_exit.h"
#include "platform/tty/tty_modes.h"

namespace zorblin::platform {
namespace {

// Points a standard stream at a pipe for the length of a test.
class CapturedStream {
 public:
  // Flushing all stdio buffers before the dup keeps earlier buffered output going to the real
  // stream instead of the pipe. The read end is non-blocking so that Take stops when the pipe is
  // empty. The write end stays open, so Take's read never returns 0.
  explicit CapturedStream(int fd) : fd_(fd), saved_((std::fflush(nullptr), ::dup(fd))) {
    if (::pipe(pipe_) != 0) throw std::runtime_error("pipe failed");
    ::fcntl(pipe_[0], F_SETFL, O_NONBLOCK);
    ::dup2(pipe_[1], fd_);
  }
  // Restores the original descriptor before closing the pipe. pipe_[0] is -1 if CloseReadingEnd
  // already closed it.
  ~CapturedStream() {
    ::dup2(saved_, fd_);
    ::close(saved_);
    ::close(pipe_[1]);
    if (pipe_[0] >= 0) ::close(pipe_[0]);
  }
  CapturedStream(const CapturedStream&) = delete;
  CapturedStream& operator=(const CapturedStream&) = delete;

  // Reads until read fails with EAGAIN on the empty non-blocking pipe.
  std::string Take() {
    std::string text;
    char buffer[256];
    ssize_t n = 0;
    while ((n = ::read(pipe_[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    return text;
  }
  // Nobody reads any more: writes fail.
  void CloseReadingEnd() {
    ::close(pipe_[0]);
    // -1 tells the destructor that the read end is already closed.
    pipe_[0] = -1;
  }

 private:
  int fd_;
  int saved_;
  int pipe_[2] = {-1, -1};
};

struct PresenterFixture {
  // No terminal descriptor is given. Members are destroyed in reverse order, presenter first, so
  // the destructor clears the listener to keep the console from holding a pointer to a destroyed
  // presenter.
  PresenterFixture() : tty(-1), presenter(console, tty, TerminalProfile{}) { console.SetListener(&presenter); }
  ~PresenterFixture() { console.SetListener(nullptr); }
  TextConsole console;
  TtyModes tty;
  TerminalPresenter presenter;
};

TEST(TerminalPresenter, LineOutputGoesToStandardOutputUntilSentToStandardError) {
  std::string standardOutput;
  std::string standardError;
  {
    CapturedStream out(STDOUT_FILENO);
    CapturedStream err(STDERR_FILENO);
    PresenterFixture f;
    f.console.WriteLine("\xc9\xcd Banner");
    f.console.Write("Working... ");
    f.console.StepSpinner('|');
    f.console.StepSpinner('/');
    f.presenter.SendLineOutputToStandardError();
    f.console.WriteLine("To the error stream");
    // Into a pipe the text goes as it stands, code page bytes and controls.
    f.presenter.WriteStandardOutputText("data \xC9\xCD\x1b[m bytes\r\n");
    f.presenter.FlushStandardOutput();
    f.presenter.Shutdown();
    // Taken inside the scope, before the CapturedStreams' destructors close the pipes.
    standardOutput = out.Take();
    standardError = err.Take();
  }
  // The console's code page bytes come out as UTF-8 box characters, while the raw data keeps its
  // bytes. Only the last spinner step remains, in place of the trailing space, and the open line
  // is ended before the data follows.
  EXPECT_EQ(standardOutput, "╔═ Banner\nWorking.../\ndata \xC9\xCD\x1b[m bytes\r\n");
  EXPECT_EQ(standardError, "To the error stream\n");
}

TEST(TerminalPresenter, AFailedWriteToStandardOutputIsDosError101) {
  struct sigaction ignore {};
  struct sigaction previous {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &previous);
  std::optional<std::string> report;
  {
    CapturedStream out(STDOUT_FILENO);
    PresenterFixture f;
    out.CloseReadingEnd();
    // The text is buffered, and the failure only shows when FlushStandardOutput writes it.
    f.presenter.WriteStandardOutputText("lost");
    try {
      f.presenter.FlushStandardOutput();
    } catch (const DosError& error) {
      report = RuntimeErrorReport(error);
    }
  }
  ::sigaction(SIGPIPE, &previous, nullptr);
  EXPECT_EQ(report, "Runtime error 101 at write standard output.");
}

TEST(TerminalPresenter, FullScreenIsRefusedWithoutATerminal) {
  std::optional<int> code;
  bool fullScreen = true;
  std::string standardOutput;
  std::string standardError;
  {
    CapturedStream out(STDOUT_FILENO);
    CapturedStream err(STDERR_FILENO);
    PresenterFixture f;
    f.console.WriteLine("before");
    try {
      // Standard output is a pipe and there is no terminal, so full screen is refused with exit
      // code 1. The console stays in line mode, the earlier line output survives, and the reason
      // goes to standard error.
      f.console.EnterFullScreen();
    } catch (const ProgramExit& exit) {
      code = exit.Code();
    }
    fullScreen = f.console.FullScreen();
    standardOutput = out.Take();
    standardError = err.Take();
  }
  EXPECT_EQ(code, 1);
  EXPECT_FALSE(fullScreen);
  EXPECT_EQ(standardOutput, "before\n");
  EXPECT_EQ(standardError, "Full screen needs a terminal: standard input and output must not be redirected.\n");
}

TEST(TerminalPresenter, TheRuntimeErrorReportStartsALineOfItsOwn) {
  std::string standardOutput;
  {
    CapturedStream out(STDOUT_FILENO);
    {
      PresenterFixture f;
      // Leaves the line open without a newline; ReportLine must end it before its own line.
      f.console.Write("Scanning... ");
      f.presenter.ReportLine("Runtime error 2 at open X.");
      f.presenter.Shutdown();
    }
    standardOutput = out.Take();
  }
  EXPECT_EQ(standardOutput, "Scanning... \nRuntime error 2 at open X.\n");
}

TEST(TerminalPresenter, TheTooSmallNoticeNamesBothSizesAndTheWayOut) {
  // The sizes given are 60 by 20; the required 80 x 23 comes from the presenter itself, not from
  // the arguments.
  const auto notice = TooSmallNotice(60, 20);
  ASSERT_EQ(notice.size(), 4u);
  EXPECT_EQ(notice[1], "60 x 20, needs 80 x 23.");
  EXPECT_EQ(notice[3], "or press Ctrl-C to leave.");
}

}  // namespace
}  // namespace zorblin::platform
