#include "compiler/compiler_program.h"
#include "platform/host/host_system.h"
#include "platform/terminal/program_runner.h"

// zrbcomp takes no arguments.
int main() {
  return zorblin::platform::RunProgram([](zorblin::platform::Machine& machine) {
    zorblin::RunCompiler(machine, zorblin::platform::QueryHostSystem());
  });
}
