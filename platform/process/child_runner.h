#pragma once

#include <string>
#include <vector>

namespace zorblin::platform {

// The outcome of running a child program.
struct ChildResult {
  bool started = false;  // false: the program could not be started
  int errorNumber = 0;   // DOS error number when it could not be started
  int exitCode = 0;      // the child's exit code when it ran
};

// Runs another program with the terminal handed over to it: the full-screen
// phase is left before the child starts and the screen is repainted when it
// ends.
class ChildRunner {
 public:
  virtual ~ChildRunner() = default;
  // Runs `program` (a host path, or a name looked up on PATH when it holds no
  // "/") with its arguments, directly.
  virtual ChildResult Run(const std::string& program, const std::vector<std::string>& arguments) = 0;
  // Runs a command line through the command interpreter.
  virtual ChildResult RunCommandLine(const std::string& commandLine) = 0;
};

}  // namespace zorblin::platform
