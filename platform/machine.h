#pragma once

#include "platform/clock/clock.h"
#include "platform/console/text_console.h"
#include "platform/environment/environment.h"
#include "platform/exit/program_exit.h"
#include "platform/files/file_system.h"
#include "platform/keyboard/keyboard.h"
#include "platform/process/child_runner.h"
#include "platform/terminal/terminal.h"

namespace zorblin::platform {

// The PC a program runs on: every platform service, real or a test double.
// Owned by main (or by a test) and passed by reference to everything above.
struct Machine {
  TextConsole& console;
  Keyboard& keyboard;
  Clock& clock;
  Speaker& speaker;
  const Environment& environment;
  FileSystem& files;
  ChildRunner& children;
  ExitSteps& exitSteps;
  Terminal& terminal;
};

}  // namespace zorblin::platform
