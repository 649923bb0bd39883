/*
 * Searches each folder of PATH, then /usr/sbin and /sbin, for an executable file with the given
 * name; the first hit wins.
 */
#include "tests/e2e/support/find_program.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace zorblin::e2e {

std::optional<std::filesystem::path> FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  // Without PATH the search starts from /usr/bin:/bin. Empty entries are skipped below rather than
  // read as the current folder.
  std::stringstream folders(std::string(path != nullptr ? path : "/usr/bin:/bin") + ":/usr/sbin:/sbin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / name;
    if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

}  // namespace zorblin::e2e
