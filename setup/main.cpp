#include "common/runtime/program_info.h"
#include "platform/runner/program_runner.h"
#include "setup/setup_program.h"

// zrbsetup takes no arguments but --help and --version, which are answered
// before the terminal or the configuration is touched.
int main(int argc, char** argv) {
  if (const auto code = zorblin::AnswerInfoRequest(zorblin::ProgramKind::Setup, argc, argv)) return *code;
  return zorblin::platform::RunProgram(
      [](zorblin::platform::Machine& machine) { zorblin::RunSetup(machine, {.explodeStepMs = 6}); });
}
