#include "platform/process/posix_child_runner.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/environment/environment.h"
#include "platform/files/dos_error_number.h"
#include "platform/process/terminal_handover.h"

extern char** environ;

namespace zorblin::platform {

namespace {

constexpr int kDosNotEnoughMemory = 8;
constexpr int kDosBadFormat = 11;

// Ctrl-C and Ctrl-\ typed while the child runs are for the child: the
// parent ignores them meanwhile, as system(3) does.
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

// The child starts with default signal handling and nothing blocked, whatever
// the parent ignores or blocks for itself.
class SpawnAttributes {
 public:
  SpawnAttributes() {
    posix_spawnattr_init(&attributes_);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGINT, SIGQUIT, SIGPIPE, SIGXFSZ, SIGTERM, SIGHUP, SIGWINCH}) sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes_, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  const posix_spawnattr_t* Get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_{};
};

ChildResult Spawn(const std::string& program, const std::vector<std::string>& argumentsWithName) {
  std::vector<char*> argv;
  argv.reserve(argumentsWithName.size() + 1);
  for (const auto& argument : argumentsWithName) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const SpawnAttributes attributes;
  const IgnoreInterruptsWhileWaiting ignoring;
  pid_t child = 0;
  // posix_spawnp looks a name without "/" up on PATH, as the shell would.
  const int error = ::posix_spawnp(&child, program.c_str(), nullptr, attributes.Get(), argv.data(), environ);
  if (error != 0) return {false, DosErrorOfFailedStart(error), 0};

  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return {true, 0, 255};
  }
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
  if (program.empty()) return {false, kDosFileNotFound, 0};
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  if (handover_ == nullptr) return Spawn(program, argv);
  handover_->ReleaseTerminal();
  // Taken back on every way out, so the screen never stays handed over.
  struct TakeBack {
    TerminalHandover& handover;
    ~TakeBack() { handover.TakeBackTerminal(); }
  } takeBack{*handover_};
  return Spawn(program, argv);
}

ChildResult PosixChildRunner::RunCommandLine(const std::string& commandLine) {
  return Run(CommandInterpreter(), {"-c", commandLine});
}

}  // namespace zorblin::platform
