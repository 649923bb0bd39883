#include <string>
#include <vector>

#include "browser/browser_program.h"
#include "platform/terminal/program_runner.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return zorblin::platform::RunProgram([&arguments](zorblin::platform::Machine& machine) {
    zorblin::RunBrowser(machine, arguments, {.explodeStepMs = 6});
  });
}
