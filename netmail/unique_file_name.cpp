#include "netmail/unique_file_name.h"

#include <cctype>
#include <utility>

#include "common/text/text_helpers.h"
#include "platform/exit/program_exit.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

constexpr std::string_view kPrefix = "zr";
constexpr std::string_view kSuffix = ".tmp";
// Attempts at a work file that stays ours from its creation to its lock.
constexpr int kCreateAttempts = 5;

// "zr", six letters or digits, ".tmp": as CreateUnique names a work file.
bool IsWorkFileName(std::string_view name) {
  if (name.size() != kPrefix.size() + 6 + kSuffix.size() || !name.starts_with(kPrefix) || !name.ends_with(kSuffix)) {
    return false;
  }
  for (const char c : name.substr(kPrefix.size(), 6)) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

std::optional<UniqueWorkFile> UniqueFileName(const platform::FileSystem& files, std::string_view directory,
                                             int& systemError) {
  systemError = 0;
  try {
    const std::filesystem::path host = files.ToHost(directory);
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
      platform::File file = platform::File::CreateUnique(host, kPrefix, kSuffix, kWorkFilePermissions);
      file.Lock(platform::File::LockKind::Exclusive);
      // Between its creation and the lock another program's clearing may
      // have taken it for a leftover: then it is no longer under its name.
      if (!file.IsAt(file.Path())) continue;
      std::string name = AddBackslash(directory) + file.Path().filename().string();
      return UniqueWorkFile{std::move(name), std::move(file)};
    }
    return std::nullopt;
  } catch (const platform::DosError& error) {
    systemError = error.SystemError();
    return std::nullopt;
  }
}

std::vector<std::string> RemoveLeftoverWorkFiles(const platform::FileSystem& files, std::string_view directory) {
  std::vector<std::string> removed;
  try {
    const std::string folder = AddBackslash(directory);
    for (const std::string& name : files.FindNames(folder + "ZR*.TMP")) {
      if (!IsWorkFileName(name)) continue;
      const std::filesystem::path path = files.ToHost(folder + name);
      try {
        platform::File file = platform::File::Open(path, platform::File::Mode::Read);
        // A writer holds its work file locked until it is named or removed.
        if (!file.TryLock(platform::File::LockKind::Exclusive) || !file.IsAt(path)) continue;
        if (files.RemoveHost(path)) removed.push_back(name);
      } catch (const platform::DosError&) {
        continue;  // gone meanwhile, or not a file
      }
    }
  } catch (const platform::DosError&) {
    return removed;
  }
  return removed;
}

}  // namespace zorblin
