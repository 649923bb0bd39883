/*
 * Creates an empty rescan flag in the directory named by each of the FD and IM environment
 * variables, in that order, and returns one message for each flag that could not be made.
 */
#include "netmail/rescan_flags.h"

#include <string_view>

#include "common/text/text_helpers.h"
#include "platform/environment/environment.h"
#include "platform/exit/program_exit.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

struct MailerFlag {
  std::string_view variable;
  std::string_view fileName;
};

constexpr MailerFlag kMailerFlags[] = {
    {"FD", "fdrescan.now"},
    {"IM", "imrescan.now"},
};

}  // namespace

std::vector<std::string> CreateRescanFlags(const platform::Environment& environment,
                                           const platform::FileSystem& files) {
  std::vector<std::string> failures;
  for (const MailerFlag& flag : kMailerFlags) {
    const auto directory = environment.Get(flag.variable);
    if (!directory || directory->empty()) continue;
    const std::string name = AddBackslash(*directory) + std::string(flag.fileName);
    try {
      // Opening with CreateTruncate and closing at once leaves an empty file, and empties one
      // already there; only a DosError becomes a failure line, so the next flag is still tried.
      files.Open(name, platform::File::Mode::CreateTruncate).Close();
    } catch (const platform::DosError& error) {
      failures.push_back("Cannot create rescan flag " + name + " (DOS error " + std::to_string(error.Number()) +
                         ")");
    }
  }
  return failures;
}

}  // namespace zorblin
