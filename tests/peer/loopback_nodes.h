#pragma once

// What the tests with real FidoNet software share: ports on loopback, a
// program left running in the background, files read whole, and the wait
// for a server to answer.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace zorblin::e2e {

// A port on 127.0.0.1 that nobody listens on now: the system picks it.
int FreeLoopbackPort();

std::string ReadAll(const std::filesystem::path& file);

// Whether something accepts connections on the loopback port, asked again
// until it does or `bound` has passed.
bool WaitForLoopbackPort(int port, std::chrono::milliseconds bound);

// A program that runs in the background until the test ends it by its PID.
class BackgroundProgram {
 public:
  BackgroundProgram(const std::vector<std::string>& arguments, const std::filesystem::path& log);
  ~BackgroundProgram();
  BackgroundProgram(const BackgroundProgram&) = delete;
  BackgroundProgram& operator=(const BackgroundProgram&) = delete;
  bool Started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

}  // namespace zorblin::e2e
