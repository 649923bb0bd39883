#include "platform/process/posix_child_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string_view>

#include "platform/environment/environment.h"
#include "platform/files/dos_error_number.h"
#include "platform/process/terminal_handover.h"

extern char** environ;

namespace zorblin::platform {

namespace {

constexpr int kDosNotEnoughMemory = 8;
constexpr int kDosBadFormat = 11;
// The search path POSIX shells use when PATH is not set.
constexpr std::string_view kDefaultSearchPath = "/usr/local/bin:/usr/bin:/bin";

// The signals a child gets back with their default handling, whatever this
// program ignores or catches for itself.
constexpr int kSignalsToDefault[] = {SIGINT, SIGQUIT, SIGPIPE, SIGXFSZ, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP};

// Ctrl-C and Ctrl-\ typed while the child runs are for the child: the
// parent ignores them from the moment the child is known to run until it has
// been waited for, as system(3) does, and puts its own handling back exactly.
class IgnoreInterruptsWhileWaiting {
 public:
  IgnoreInterruptsWhileWaiting() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &interrupt_);
    ::sigaction(SIGQUIT, &ignore, &quit_);
  }
  ~IgnoreInterruptsWhileWaiting() {
    ::sigaction(SIGINT, &interrupt_, nullptr);
    ::sigaction(SIGQUIT, &quit_, nullptr);
  }
  IgnoreInterruptsWhileWaiting(const IgnoreInterruptsWhileWaiting&) = delete;
  IgnoreInterruptsWhileWaiting& operator=(const IgnoreInterruptsWhileWaiting&) = delete;

 private:
  struct sigaction interrupt_ {};
  struct sigaction quit_ {};
};

// A pipe whose ends close themselves, and close on exec.
class ReportPipe {
 public:
  ReportPipe() {
    if (::pipe2(ends_, O_CLOEXEC) != 0) ends_[0] = ends_[1] = -1;
  }
  ~ReportPipe() {
    CloseWriteEnd();
    if (ends_[0] >= 0) ::close(ends_[0]);
  }
  ReportPipe(const ReportPipe&) = delete;
  ReportPipe& operator=(const ReportPipe&) = delete;

  bool Open() const { return ends_[0] >= 0; }
  int ReadEnd() const { return ends_[0]; }
  int WriteEnd() const { return ends_[1]; }
  void CloseWriteEnd() {
    if (ends_[1] >= 0) ::close(ends_[1]);
    ends_[1] = -1;
  }

 private:
  int ends_[2] = {-1, -1};
};

bool IsExecutableFile(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The file to execute: `program` itself when it holds a "/", else the first
// executable file of that name in the search path, as a shell finds it. When
// there is none, the errno a failed start reports instead.
struct ResolvedProgram {
  std::string path;
  int error = 0;
};

ResolvedProgram Resolve(const std::string& program, const std::optional<std::string>& searchPath) {
  if (program.empty()) return {"", ENOENT};
  if (program.find('/') != std::string::npos) return {program, 0};
  const std::string_view directories = searchPath ? std::string_view(*searchPath) : kDefaultSearchPath;
  int error = ENOENT;
  std::size_t start = 0;
  while (start <= directories.size()) {
    std::size_t end = directories.find(':', start);
    if (end == std::string_view::npos) end = directories.size();
    // An empty entry is the current directory, as in a shell.
    std::string candidate(end > start ? directories.substr(start, end - start) : std::string_view("."));
    candidate += '/';
    candidate += program;
    if (IsExecutableFile(candidate)) return {candidate, 0};
    if (::access(candidate.c_str(), F_OK) == 0) error = EACCES;
    start = end + 1;
  }
  return {"", error};
}

// Runs in the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void ExecChild(const char* path, char* const* argv, int reportEnd) {
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  for (const int signal : kSignalsToDefault) ::sigaction(signal, &standard, nullptr);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::execve(path, argv, environ);
  const int error = errno;
  [[maybe_unused]] const ssize_t ignored = ::write(reportEnd, &error, sizeof error);
  ::_exit(127);
}

int WaitFor(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

// The errno the child reported before exec failed; 0 when exec succeeded
// (the pipe closed on exec without a word).
int ReadStartError(int readEnd) {
  int error = 0;
  ssize_t got = 0;
  do {
    got = ::read(readEnd, &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

ChildResult Spawn(const ResolvedProgram& program, const std::vector<std::string>& argumentsWithName) {
  if (program.error != 0) return {false, DosErrorOfFailedStart(program.error), 0};
  std::vector<char*> argv;
  argv.reserve(argumentsWithName.size() + 1);
  for (const auto& argument : argumentsWithName) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  ReportPipe report;
  if (!report.Open()) return {false, DosErrorOfFailedStart(errno), 0};
  const pid_t child = ::fork();
  if (child < 0) return {false, DosErrorOfFailedStart(errno), 0};
  if (child == 0) ExecChild(program.path.c_str(), argv.data(), report.WriteEnd());

  report.CloseWriteEnd();
  if (const int error = ReadStartError(report.ReadEnd()); error != 0) {
    WaitFor(child);
    return {false, DosErrorOfFailedStart(error), 0};
  }
  const IgnoreInterruptsWhileWaiting ignoring;
  const int status = WaitFor(child);
  if (status < 0) return {true, 0, 255};
  if (WIFEXITED(status)) return {true, 0, WEXITSTATUS(status)};
  // Killed by a signal: the shell's convention.
  return {true, 0, WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 255};
}

}  // namespace

int DosErrorOfFailedStart(int errnoValue) {
  switch (errnoValue) {
    case ENOENT: return kDosFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return kDosPathNotFound;
    case ENOMEM:
    case EAGAIN: return kDosNotEnoughMemory;
    case ENOEXEC: return kDosBadFormat;
    default: return kDosAccessDenied;
  }
}

PosixChildRunner::PosixChildRunner(const Environment& environment, TerminalHandover* handover)
    : environment_(environment), handover_(handover) {}

std::string PosixChildRunner::CommandInterpreter() const {
  for (const char* name : {"COMSPEC", "SHELL"}) {
    if (const auto value = environment_.Get(name); value && !value->empty()) return *value;
  }
  return "/bin/sh";
}

ChildResult PosixChildRunner::Run(const std::string& program, const std::vector<std::string>& arguments) {
  const ResolvedProgram resolved = Resolve(program, environment_.Get("PATH"));
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // A program that is not there needs no terminal: the screen stays as it is.
  if (handover_ == nullptr || resolved.error != 0) return Spawn(resolved, argv);
  handover_->ReleaseTerminal();
  // Taken back on every way out, so the screen never stays handed over.
  struct TakeBack {
    TerminalHandover& handover;
    ~TakeBack() { handover.TakeBackTerminal(); }
  } takeBack{*handover_};
  return Spawn(resolved, argv);
}

ChildResult PosixChildRunner::RunCommandLine(const std::string& commandLine) {
  return Run(CommandInterpreter(), {"-c", commandLine});
}

}  // namespace zorblin::platform
