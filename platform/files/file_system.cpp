/*
 * Maps DOS-style paths to host paths and answers questions about files through them. ToHost turns
 * backslashes into slashes and picks a base (a drive's directory from the environment, the root,
 * or the current directory); ResolveExisting then walks each name, taking an entry that exists as
 * spelled or else one that differs only in letter case. FileExists, FindFiles, FindNames, Open,
 * OpenText and Remove all go through ToHost. The host-path methods wrap std::filesystem calls with
 * error codes, so a failure comes back as false, none or empty rather than an exception. The
 * Environment is held by reference and must outlive the FileSystem.
 */
#include "platform/files/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <utility>

#include "platform/environment/environment.h"
#include "platform/exit/program_exit.h"
#include "platform/files/dos_error_number.h"
#include "platform/files/dos_wildcard.h"

namespace zorblin::platform {

namespace fs = std::filesystem;

namespace {

std::string ToHostSeparators(std::string_view dosPath) {
  std::string path(dosPath);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::int64_t ModifiedNs(const struct stat& info) {
  return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
}

// The directory part and the last name of a DOS path ("C:\FD\*.MSG" gives
// "C:\FD\" and "*.MSG"; "C:*.MSG" gives "C:" and "*.MSG").
std::pair<std::string_view, std::string_view> SplitLastName(std::string_view dosPath) {
  const auto slash = dosPath.find_last_of("\\/");
  std::size_t cut = slash == std::string_view::npos ? 0 : slash + 1;
  // A drive with no separator after it stays in the directory part, so ToHost maps the drive:
  // "C:*.MSG" cuts at 2 and gives "C:" and "*.MSG", not an empty directory and the pattern
  // "C:*.MSG".
  if (cut == 0 && dosPath.size() >= 2 && dosPath[1] == ':') cut = 2;
  return {dosPath.substr(0, cut), dosPath.substr(cut)};
}

}  // namespace

FileSystem::FileSystem(fs::path currentDirectory, const Environment& environment)
    : currentDirectory_(std::move(currentDirectory)), environment_(environment) {}

fs::path FileSystem::ToHost(std::string_view dosPath) const {
  std::string path = ToHostSeparators(dosPath);
  fs::path base = currentDirectory_;
  // Only a letter before the colon counts as a drive. For "c:\fd\x.msg" the path is now
  // "c:/fd/x.msg"; the drive 'C' looks up ZORBLIN_DRIVE_C, and with that set to "/srv/c" the rest
  // becomes "fd/x.msg" under "/srv/c".
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
    const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
    const auto mapped = environment_.Get(std::string("ZORBLIN_DRIVE_") + drive);
    // A variable that is set but empty is treated like one that is missing: path not found.
    if (!mapped || mapped->empty()) {
      throw DosError(kDosPathNotFound, "map drive of", std::string(dosPath));
    }
    base = *mapped;
    path.erase(0, 2);
    while (!path.empty() && path.front() == '/') path.erase(0, 1);
  } else if (!path.empty() && path.front() == '/') {
    base = "/";
    path.erase(0, 1);
  }
  // Recorded before resolution because ResolveExisting skips empty parts and would drop the
  // trailing separator; appending an empty element below puts it back, so "C:\FD\" still ends in
  // "/".
  const bool trailingSlash = !path.empty() && path.back() == '/';
  fs::path resolved = ResolveExisting(base, fs::path(path));
  if (trailingSlash) resolved /= "";
  return resolved;
}

fs::path FileSystem::ResolveExisting(const fs::path& base, const fs::path& relative) const {
  fs::path current = base;
  std::error_code error;
  for (const fs::path& part : relative) {
    const std::string name = part.string();
    // "." and ".." are appended as they stand, never matched by letter case.
    if (name.empty()) continue;
    if (name == "." || name == "..") {
      current /= part;
      continue;
    }
    fs::path candidate = current / part;
    // symlink_status makes a dangling link count as present, so it is taken as spelled rather than
    // swapped for a name in another case.
    if (fs::exists(fs::symlink_status(candidate, error))) {
      current = std::move(candidate);
      continue;
    }
    // Not there as spelled: look for the same name in another letter case.
    fs::path match;
    // An unreadable or missing directory stops the scan with no match. Among several case variants
    // the least by byte order wins, whatever the listing order: "FIDONET.NA" with "fidonet.na" and
    // "Fidonet.na" present picks "Fidonet.na".
    for (fs::directory_iterator it(current, error), end; !error && it != end; it.increment(error)) {
      const std::string existing = it->path().filename().string();
      if (SameNameIgnoringCase(existing, name) && (match.empty() || existing < match.filename().string())) {
        match = it->path();
      }
    }
    // Once a part is missing, later parts are looked for in a directory that does not exist, so
    // the rest of the path keeps the spelling given.
    current = match.empty() ? std::move(candidate) : std::move(match);
  }
  return current;
}

bool FileSystem::FileExists(std::string_view dosName) const {
  // A wildcard name would otherwise be resolved as a literal file name.
  if (dosName.empty() || HasWildcards(dosName)) return false;
  try {
    const fs::path path = ToHost(dosName);
    // Without blocking: a FIFO under the name must not hold the program up.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info {};
    // fstat on the opened descriptor checks the very file that was opened, not whatever the name
    // leads to afterwards.
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    return regular;
  } catch (const DosError&) {
    return false;
  }
}

std::vector<FoundFile> FileSystem::FindFiles(std::string_view dosPattern) const {
  const auto [directoryPart, pattern] = SplitLastName(dosPattern);
  // ToHost may raise DosError here for an unmapped drive; a directory that is missing or
  // unreadable only yields an empty result.
  const fs::path directory = directoryPart.empty() ? currentDirectory_ : ToHost(directoryPart);
  std::vector<FoundFile> found;
  std::error_code error;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!MatchesDosWildcard(name, pattern)) continue;
    struct stat info {};
    // stat follows links: a link to a regular file is listed, while a dangling link or a directory
    // is skipped.
    if (::stat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    found.push_back(FoundFile{name, it->path(), static_cast<std::uint64_t>(info.st_size), ModifiedNs(info)});
  }
  std::sort(found.begin(), found.end(),
            [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
  return found;
}

std::vector<std::string> FileSystem::FindNames(std::string_view dosPattern) const {
  const auto [directoryPart, pattern] = SplitLastName(dosPattern);
  const fs::path directory = directoryPart.empty() ? currentDirectory_ : ToHost(directoryPart);
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (MatchesDosWildcard(name, pattern)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<FoundFile> FileSystem::FindNewest(std::string_view dosPattern) const {
  const auto found = FindFiles(dosPattern);
  if (found.empty()) return std::nullopt;
  // Later modification time wins, and on equal times the greater name: A.MSG and B.MSG with the
  // same time give B.MSG.
  return *std::max_element(found.begin(), found.end(), [](const FoundFile& a, const FoundFile& b) {
    return a.modifiedNs != b.modifiedNs ? a.modifiedNs < b.modifiedNs : a.name < b.name;
  });
}

File FileSystem::Open(std::string_view dosName, File::Mode mode) const {
  return File::Open(ToHost(dosName), mode, std::string(dosName));
}

TextReader FileSystem::OpenText(std::string_view dosName, TextReader::EndMark endMark, std::size_t bufferSize) const {
  return TextReader(Open(dosName, File::Mode::Read), bufferSize, 4 << 20, endMark);
}

bool FileSystem::Remove(std::string_view dosName) const {
  try {
    // unlink removes no directory; any failure, an unmapped drive included, gives false.
    return ::unlink(ToHost(dosName).c_str()) == 0;
  } catch (const DosError&) {
    return false;
  }
}

bool FileSystem::IsDirectory(const fs::path& host) const {
  std::error_code error;
  return fs::is_directory(host, error);
}

bool FileSystem::Exists(const fs::path& host) const {
  std::error_code error;
  return fs::exists(host, error);
}

std::optional<std::uint64_t> FileSystem::FileSize(const fs::path& host) const {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(host, error);
  if (error) return std::nullopt;
  return static_cast<std::uint64_t>(size);
}

std::optional<fs::file_time_type> FileSystem::ChangedAt(const fs::path& host) const {
  std::error_code error;
  const fs::file_time_type changed = fs::last_write_time(host, error);
  if (error) return std::nullopt;
  return changed;
}

bool FileSystem::RemoveHost(const fs::path& host) const { return RemoveHostPath(host); }

std::string FileSystem::MakeDirectory(const fs::path& host) const {
  std::error_code error;
  fs::create_directory(host, error);
  // An empty string means success; otherwise it is the system's message.
  return error ? error.message() : std::string();
}

std::vector<DirectoryEntry> FileSystem::ListDirectory(const fs::path& host) const {
  std::vector<DirectoryEntry> entries;
  std::error_code error;
  for (fs::directory_iterator it(host, error), end; !error && it != end; it.increment(error)) {
    std::error_code kind;
    // The error-code form follows links, so a link to a directory counts as one, and a failed
    // check reads as not a directory.
    entries.push_back({it->path(), it->is_directory(kind)});
  }
  return entries;
}

File FileSystem::OpenHost(const fs::path& path, File::Mode mode, std::string displayName) const {
  return File::Open(path, mode, std::move(displayName));
}

File FileSystem::CreateUniqueIn(const fs::path& directory, std::string_view prefix, std::string_view suffix,
                                unsigned permissions) const {
  return File::CreateUnique(directory, prefix, suffix, permissions);
}

bool FileSystem::RenameNoReplace(const fs::path& from, const fs::path& to) const {
  return platform::RenameNoReplace(from, to);
}

void FileSystem::RenameReplacing(const fs::path& from, const fs::path& to) const {
  platform::RenameReplacing(from, to);
}

FileSystem::HostEntry FileSystem::EntryAt(const fs::path& host) {
  std::error_code error;
  const fs::file_status status = fs::status(host, error);
  // Only permission_denied becomes Denied; any other error leaves a status that exists() rejects,
  // so it reads as Missing.
  if (error == std::errc::permission_denied) return HostEntry::Denied;
  if (!fs::exists(status)) return HostEntry::Missing;
  return fs::is_regular_file(status) ? HostEntry::RegularFile : HostEntry::Other;
}

std::optional<fs::perms> FileSystem::PermissionsAt(const fs::path& host) {
  std::error_code error;
  const fs::perms permissions = fs::status(host, error).permissions();
  if (error) return std::nullopt;
  return permissions;
}

bool FileSystem::SameFile(const fs::path& one, const fs::path& other) {
  std::error_code error;
  // False when either path is missing or cannot be compared.
  return fs::equivalent(one, other, error);
}

bool FileSystem::RemoveHostPath(const fs::path& host) noexcept {
  std::error_code ignored;
  // False both on failure and when nothing was there.
  return fs::remove(host, ignored);
}

std::optional<fs::path> FileSystem::WorkingDirectory() {
  std::error_code error;
  fs::path here = fs::current_path(error);
  if (error) return std::nullopt;
  return here;
}

}  // namespace zorblin::platform
