#include "platform/process/running_process.h"

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <fstream>
#include <string>

namespace zorblin::platform {

ProcessLife LifeOfProcess(long pid) {
  // Numbers 0 and below name process groups to kill(), never one process.
  if (pid <= 0 || pid > INT_MAX) return ProcessLife::Gone;
  if (::kill(static_cast<pid_t>(pid), 0) == 0) return ProcessLife::Running;
  if (errno == ESRCH) return ProcessLife::Gone;
  // EPERM: it runs under a user we may not signal.
  return errno == EPERM ? ProcessLife::Running : ProcessLife::Unknown;
}

std::string NameOfProcess(long pid) {
  if (pid <= 0 || pid > INT_MAX) return {};
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  if (!comm || !std::getline(comm, name)) return {};
  return name;
}

long OwnProcessId() { return static_cast<long>(::getpid()); }

std::string OwnHostName() {
  char name[HOST_NAME_MAX + 1] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

}  // namespace zorblin::platform
