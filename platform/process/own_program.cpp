#include "platform/process/own_program.h"

#include <system_error>

namespace zorblin::platform {

std::filesystem::path OwnProgramDirectory(std::string_view argv0) {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && executable.is_absolute()) return executable.parent_path();
  // A name without "/" was found on PATH: its directory is not known here.
  if (argv0.find('/') == std::string_view::npos) return {};
  const std::filesystem::path given = std::filesystem::absolute(std::filesystem::path(argv0), error);
  return error ? std::filesystem::path() : given.parent_path();
}

}  // namespace zorblin::platform
