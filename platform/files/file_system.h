#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file.h"
#include "platform/files/text_reader.h"

namespace zorblin::platform {

class Environment;

// An entry of a directory listed by its host path (FileSystem::ListDirectory).
struct DirectoryEntry {
  std::filesystem::path path;
  bool directory = false;  // a directory, or a link to one
};

// A file found by a directory search.
struct FoundFile {
  std::string name;             // the name as it exists on disk
  std::filesystem::path path;   // its host path
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;  // modification time, nanoseconds since the epoch
};

// Files as the programs name them: DOS paths ("FIDONET.NA", ".\", "C:\FD\",
// "ELIST???.SUM"), resolved against the current directory of the run.
//
// Mapping of a DOS path to a host path: "\" becomes "/"; a drive letter "X:"
// maps to the directory named by the environment variable ZORBLIN_DRIVE_X
// (an unmapped drive is DOS error 3); a path that starts with "/" is a host
// path; anything else is relative to the current directory. Each name that
// exists is found whatever its letter case ("FIDONET.NA" finds "fidonet.na");
// a name that does not exist keeps the spelling the program gave it.
class FileSystem {
 public:
  FileSystem(std::filesystem::path currentDirectory, const Environment& environment);

  const std::filesystem::path& CurrentDirectory() const { return currentDirectory_; }

  // The host path of a DOS path. Throws DosError 3 for an unmapped drive.
  std::filesystem::path ToHost(std::string_view dosPath) const;

  // True when the name is not empty, holds no wildcard, and names a regular
  // file (not a directory, FIFO or device) that can be opened for reading.
  // Never blocks, never throws.
  bool FileExists(std::string_view dosName) const;

  // Ordinary files (no directories, no hidden dot files) in the directory of
  // `dosPattern` whose names match its last part by DOS wildcard rules,
  // sorted by name. A missing directory gives no files.
  std::vector<FoundFile> FindFiles(std::string_view dosPattern) const;
  // The names of every entry of the directory of `dosPattern` that match its
  // last part, whatever they are (files, directories, FIFOs, symbolic links,
  // dangling ones too), sorted by name: for a caller that must not reuse a
  // name that is taken. A missing directory gives none.
  std::vector<std::string> FindNames(std::string_view dosPattern) const;
  // The newest match by modification time; on equal times the greatest name.
  std::optional<FoundFile> FindNewest(std::string_view dosPattern) const;

  // Opening files by DOS name; errors raise DosError naming `dosName`.
  File Open(std::string_view dosName, File::Mode mode) const;
  // `bufferSize`: a small one for a look at a file's first lines.
  TextReader OpenText(std::string_view dosName, TextReader::EndMark endMark = TextReader::EndMark::EndsText,
                      std::size_t bufferSize = kTextBufferSize) const;
  static constexpr std::size_t kTextBufferSize = 256 * 1024;
  static constexpr std::size_t kGlanceBufferSize = 16 * 1024;

  // Deletes a file; false when it could not be deleted (or was not there).
  bool Remove(std::string_view dosName) const;

  // Host paths, for what keeps its files by them (the netmail bases, the
  // mailer's outbound, busy flags). None of these throws: a failure reads
  // as false, none or empty.
  // Whether `host` is a directory (or a link to one); whether anything is
  // there at all.
  bool IsDirectory(const std::filesystem::path& host) const;
  bool Exists(const std::filesystem::path& host) const;
  // The size of the file at `host`; none when it cannot be told.
  std::optional<std::uint64_t> FileSize(const std::filesystem::path& host) const;
  // When the file at `host` last changed; none when it cannot be told.
  std::optional<std::filesystem::file_time_type> ChangedAt(const std::filesystem::path& host) const;
  // Removes the file (or empty directory) at `host`; false when nothing was
  // removed.
  bool RemoveHost(const std::filesystem::path& host) const;
  // Makes the directory `host`; the system's reason when it could not be
  // made, else empty.
  std::string MakeDirectory(const std::filesystem::path& host) const;
  // The entries of the directory `host` in the order the system lists
  // them, up to the first that cannot be read; none for a directory that
  // cannot be read.
  std::vector<DirectoryEntry> ListDirectory(const std::filesystem::path& host) const;
  // Files named by a host path (one ToHost gave), for a file the programs
  // lock, replace in one step or set aside, as the request journal: the
  // file opened, errors naming `displayName`; a new file of a unique name
  // in `directory` (as File::CreateUnique); a rename that never replaces
  // (false when `to` is taken) and one that replaces in one step.
  File OpenHost(const std::filesystem::path& path, File::Mode mode, std::string displayName) const;
  File CreateUniqueIn(const std::filesystem::path& directory, std::string_view prefix, std::string_view suffix,
                      unsigned permissions) const;
  bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) const;
  void RenameReplacing(const std::filesystem::path& from, const std::filesystem::path& to) const;
  // Host paths a caller already holds (a file it made, a program beside this
  // one, an included configuration) are asked about and removed here too, so
  // that nothing above platform/ touches the disk itself.
  enum class HostEntry { Missing, Denied, RegularFile, Other };
  // What the path names, following symbolic links: Denied when a directory
  // on the way may not be searched, Missing when nothing is there (or it
  // cannot be told).
  static HostEntry EntryAt(const std::filesystem::path& host);
  // The permission bits of the file the path names; nothing when unknown.
  static std::optional<std::filesystem::perms> PermissionsAt(const std::filesystem::path& host);
  // True when both paths name the same existing file.
  static bool SameFile(const std::filesystem::path& one, const std::filesystem::path& other);
  // Deletes what the path names (a file, an empty directory); false when
  // nothing was deleted. Never throws.
  static bool RemoveHostPath(const std::filesystem::path& host) noexcept;
  // The process's working directory; nothing when it no longer exists.
  static std::optional<std::filesystem::path> WorkingDirectory();

 private:
  std::filesystem::path ResolveExisting(const std::filesystem::path& base,
                                        const std::filesystem::path& relative) const;

  std::filesystem::path currentDirectory_;
  const Environment& environment_;
};

}  // namespace zorblin::platform
