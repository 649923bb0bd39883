#include "netmail/unique_file_name.h"

#include <utility>

#include "common/text/text_helpers.h"
#include "platform/exit/program_exit.h"
#include "platform/files/file_system.h"

namespace zorblin {

std::optional<UniqueWorkFile> UniqueFileName(const platform::FileSystem& files, std::string_view directory,
                                             int& systemError) {
  systemError = 0;
  try {
    platform::File file = platform::File::CreateUnique(files.ToHost(directory), "zr", ".tmp", kMessagePermissions);
    std::string name = AddBackslash(directory) + file.Path().filename().string();
    return UniqueWorkFile{std::move(name), std::move(file)};
  } catch (const platform::DosError& error) {
    systemError = error.SystemError();
    return std::nullopt;
  }
}

}  // namespace zorblin
