#include <string>
#include <vector>

#include "browser/browser_program.h"
#include "platform/process/own_program.h"
#include "platform/terminal/program_runner.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const zorblin::BrowserOptions options{.explodeStepMs = 6,
                                        .programDirectory = zorblin::platform::OwnProgramDirectory(argv[0])};
  return zorblin::platform::RunProgram([&arguments, &options](zorblin::platform::Machine& machine) {
    zorblin::RunBrowser(machine, arguments, options);
  });
}
