#include "platform/terminal/program_runner.h"
#include "setup/setup_program.h"

// zrbsetup takes no arguments.
int main() {
  return zorblin::platform::RunProgram(
      [](zorblin::platform::Machine& machine) { zorblin::RunSetup(machine, {.explodeStepMs = 6}); });
}
