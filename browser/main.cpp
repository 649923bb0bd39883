#include <string>
#include <vector>

#include "browser/browser_program.h"
#include "common/runtime/program_info.h"
#include "platform/terminal/program_runner.h"

int main(int argc, char** argv) {
  if (const auto code = zorblin::AnswerInfoRequest(zorblin::ProgramKind::Browser, argc, argv)) return *code;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return zorblin::platform::RunProgram([&arguments](zorblin::platform::Machine& machine) {
    zorblin::RunBrowser(machine, arguments, {.explodeStepMs = 6});
  });
}
