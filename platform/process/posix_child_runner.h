#pragma once

#include <string>
#include <vector>

#include "platform/process/child_runner.h"

namespace zorblin::platform {

class Environment;
class TerminalHandover;

// Runs child programs with fork and exec, handing the terminal over for the
// time they run. A program that cannot be executed is told apart from one
// that ran and returned 127: the child reports a failed exec through a
// close-on-exec pipe. Arguments always travel as a list, never through a
// shell command built here; only RunCommandLine() uses the command
// interpreter, with the caller's command line as it stands.
class PosixChildRunner final : public ChildRunner {
 public:
  // `handover` may be null (no terminal to hand over).
  PosixChildRunner(const Environment& environment, TerminalHandover* handover);

  ChildResult Run(const std::string& program, const std::vector<std::string>& arguments) override;
  // The interpreter is COMSPEC when set, else SHELL, else /bin/sh, run as
  // `<interpreter> -c <command line>`.
  ChildResult RunCommandLine(const std::string& commandLine) override;

  std::string CommandInterpreter() const;

 private:
  const Environment& environment_;
  TerminalHandover* handover_;
};

// The DOS error number of a program that could not be started: 2 not found,
// 3 path not found, 5 access denied, 8 not enough memory, 11 not a program.
int DosErrorOfFailedStart(int errnoValue);

}  // namespace zorblin::platform
