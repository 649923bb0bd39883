/*
 * Entry of zrbcomp: answers a help or version request, or else runs the compiler inside the
 * program runner.
 */
#include "common/runtime/program_info.h"
#include "compiler/compiler_program.h"
#include "platform/host/host_system.h"
#include "platform/runner/program_runner.h"

// zrbcomp takes no arguments beyond --help and --version.
int main(int argc, char** argv) {
  // A code here means the request was answered.
  if (const auto code = zorblin::AnswerInfoRequest(zorblin::ProgramKind::Compiler, argc, argv)) return *code;
  return zorblin::platform::RunProgram([](zorblin::platform::Machine& machine) {
    zorblin::RunCompiler(machine, zorblin::platform::QueryHostSystem());
  });
}
