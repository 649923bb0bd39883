#include <string>
#include <vector>

#include "browser/browser_program.h"
#include "browser/tag_list_option.h"
#include "common/runtime/program_info.h"
#include "platform/process/own_program.h"
#include "platform/terminal/program_runner.h"

int main(int argc, char** argv) {
  if (const auto code = zorblin::AnswerInfoRequest(zorblin::ProgramKind::Browser, argc, argv)) return *code;
  if (const auto code = zorblin::AnswerTagListRequest(argc, argv)) return *code;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const zorblin::BrowserOptions options{.explodeStepMs = 6,
                                        .programDirectory = zorblin::platform::OwnProgramDirectory(argv[0])};
  return zorblin::platform::RunProgram([&arguments, &options](zorblin::platform::Machine& machine) {
    zorblin::RunBrowser(machine, arguments, options);
  });
}
