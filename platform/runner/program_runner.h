#pragma once

#include <functional>

#include "platform/machine.h"

namespace zorblin::platform {

// The whole life of a program on the real terminal; every main() is
//
//   int main() { return zorblin::platform::RunProgram([](Machine& pc) { ... }); }
//
// It chooses the terminal's profile once (see TerminalProfile), builds the
// machine (the console shown by the terminal presenter, the terminal
// keyboard, the system clock and speaker, the process environment, files in
// the current directory, the child runner, the exit steps and the standard
// streams), installs the signal handlers that restore the terminal,
// and runs `body`. Then:
// - `body` returns: exit code 0;
// - ProgramExit: its code;
// - DosError: the full-screen phase is left and the line "Runtime error N at
//   LOCATION." is written as line output; exit code N;
// - any other exception: the same report with number 217 and the
//   exception's text as location; exit code 217.
// The exit steps run, the terminal is restored, and the code is returned.
int RunProgram(const std::function<void(Machine&)>& body);

}  // namespace zorblin::platform
