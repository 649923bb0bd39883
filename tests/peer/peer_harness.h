#pragma once

// What the tests with real FidoNet software share: a free port, a server in
// the background ended by its PID, waiting for its port, a program run to
// its end with its output added to a log, and reading a log whole.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace zorblin::e2e {

// A port on 127.0.0.1 that nobody listens on now: the system picks it.
inline int FreeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  int port = -1;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(fd);
  return port;
}

// Whether a server answers on the loopback port within a generous bound.
inline bool WaitForPort(int port) {
  using namespace std::chrono_literals;
  const auto until = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < until) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    if (up) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

// How a node's CrashMail prefs begin: its sysop, its log and the folders
// under `node`.
inline std::string CrashmailCommonPrefs(const std::filesystem::path& node, const std::string& sysop) {
  const std::string d = node.string();
  return "SYSOP \"" + sysop + "\"\nLOGFILE \"" + d + "/crashmail.log\"\nLOGLEVEL 6\n" + "DUPEFILE \"" + d +
         "/dupes\" 200\nDUPEMODE IGNORE\nINBOUND \"" + d + "/inbound\"\nOUTBOUND \"" + d + "/outbound\"\n" +
         "TEMPDIR \"" + d + "/temp\"\nCREATEPKTDIR \"" + d + "/temp\"\nPACKETDIR \"" + d + "/packets\"\n" +
         "STATSFILE \"" + d + "/stats\"\n";
}

inline std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts a program, its input from /dev/null, its output and errors into
// `log` (opened with `logFlags`); its PID, or -1 when it did not start.
inline pid_t SpawnWithLog(const std::vector<std::string>& arguments, const std::filesystem::path& log, int logFlags) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | logFlags, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = -1;
  if (::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) child = -1;
  posix_spawn_file_actions_destroy(&actions);
  return child;
}

// Runs a program to its end, its output and errors added to `log`; its exit
// code, or -1 when it did not start or did not exit.
inline int RunToLog(const std::vector<std::string>& arguments, const std::filesystem::path& log) {
  const pid_t child = SpawnWithLog(arguments, log, O_APPEND);
  if (child <= 0) return -1;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A program that runs in the background until the test ends it by its PID.
class BackgroundProgram {
 public:
  explicit BackgroundProgram(const std::vector<std::string>& arguments, const std::filesystem::path& log)
      : pid_(SpawnWithLog(arguments, log, O_TRUNC)) {}
  ~BackgroundProgram() {
    using namespace std::chrono_literals;
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    for (int i = 0; i < 50; ++i) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return;
      std::this_thread::sleep_for(20ms);
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  BackgroundProgram(const BackgroundProgram&) = delete;
  BackgroundProgram& operator=(const BackgroundProgram&) = delete;
  bool Started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

}  // namespace zorblin::e2e
