/*
 * Entry point. It picks one command-line mode by the first argument and otherwise starts the
 * full-screen browser. Info and tag-list requests are answered first. The requests journal, the
 * hub query and report, and the nodelist lookup each build their own file system and write to the
 * standard streams. Each returns its exit code without reaching RunProgram. Any other arguments go
 * to RunBrowser inside RunProgram, including the node option given with other than exactly one
 * value.
 */
#include <string>
#include <vector>

#include <filesystem>
#include <iostream>
#include <string_view>

#include "browser/browser_program.h"
#include "browser/hub_commands.h"
#include "browser/node_command.h"
#include "browser/requests_command.h"
#include "browser/tag_list_option.h"
#include "platform/clock/local_time.h"
#include "platform/environment/environment.h"
#include "platform/files/file_system.h"
#include "common/runtime/program_info.h"
#include "netmail/create_netmail.h"
#include "platform/process/own_program.h"
#include "platform/console/locale_text.h"
#include "platform/runner/program_runner.h"

int main(int argc, char** argv) {
  // An empty optional means the arguments were not such a request, and the next mode is tried.
  if (const auto code = zorblin::AnswerInfoRequest(zorblin::ProgramKind::Browser, argc, argv)) return *code;
  if (const auto code = zorblin::AnswerTagListRequest(argc, argv)) return *code;
  // The journal for cron and grep, before the terminal is touched.
  if (argc >= 2 && std::string_view(argv[1]) == zorblin::kRequestsOption) {
    const zorblin::platform::ProcessEnvironment environment;
    const zorblin::platform::FileSystem files(
        zorblin::platform::FileSystem::WorkingDirectory().value_or(std::filesystem::path()), environment);
    const zorblin::platform::LocaleTextEncoder localeText(zorblin::platform::LocaleCodeset());
    // The journal command gets the local time once, at start, and the locale's encoder for what it
    // prints.
    return zorblin::RunRequestsCommand(files, zorblin::platform::LocalTimeNow(), std::cout, std::cerr,
                                       &environment, &localeText);
  }
  // The hub conversation from cron: queries sent, drift reported.
  if (argc >= 2 && (std::string_view(argv[1]) == zorblin::kQueryHubsOption ||
                    std::string_view(argv[1]) == zorblin::kReportOption)) {
    const zorblin::platform::ProcessEnvironment environment;
    zorblin::platform::FileSystem files(
        zorblin::platform::FileSystem::WorkingDirectory().value_or(std::filesystem::path()), environment);
    zorblin::platform::HostClock clock;
    const zorblin::NetmailServices services{clock, environment, files};
    // The hub commands see only the arguments after their option.
    const std::vector<std::string> rest(argv + 2, argv + argc);
    return std::string_view(argv[1]) == zorblin::kReportOption
               ? zorblin::RunReportCommand(services, rest, std::cout, std::cerr)
               : zorblin::RunQueryHubsCommand(services, rest, std::cout, std::cerr);
  }
  // One node's nodelist entry, before the terminal is touched.
  if (argc == 3 && std::string_view(argv[1]) == zorblin::kNodeOption) {
    const zorblin::platform::ProcessEnvironment environment;
    std::error_code error;
    // This overload of current_path does not throw; on failure it returns an empty path, and the
    // file system is rooted there.
    const zorblin::platform::FileSystem files(std::filesystem::current_path(error), environment);
    return zorblin::RunNodeCommand(files, argv[2], std::cout, std::cerr);
  }
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const zorblin::BrowserOptions options{.explodeStepMs = 6,
                                        .programDirectory = zorblin::platform::OwnProgramDirectory(argv[0])};
  // RunProgram builds the machine the browser runs on; main returns whatever RunProgram returns.
  return zorblin::platform::RunProgram([&arguments, &options](zorblin::platform::Machine& machine) {
    zorblin::RunBrowser(machine, arguments, options);
  });
}
