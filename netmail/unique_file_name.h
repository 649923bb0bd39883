#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file.h"

namespace zorblin {

namespace platform {
class FileSystem;
}

// What a stored message may be read by once it has its name: a tosser
// running as another user of the sysop's group takes it, other users never
// read it (an AreaFix request carries the password). Less the umask.
inline constexpr unsigned kMessagePermissions = 0660;
// What its work file may be read by while it is written: its owner alone.
inline constexpr unsigned kWorkFilePermissions = 0600;

// A file made for one message while it is being written.
struct UniqueWorkFile {
  std::string name;     // the directory text followed by the generated name
  platform::File file;  // open for reading and writing, and locked
};

// Creates a new empty file with a name nobody else can have chosen in a
// directory (a DOS path; empty means the current directory) and keeps it
// open. The file is created exclusively under an unpredictable name, so
// nothing can be waiting under that name, and it is never let go and made
// again. It is readable by its owner alone (kWorkFilePermissions) and holds
// a lock for as long as it is open, which tells it from one left behind by
// a crash (RemoveLeftoverWorkFiles). The name is "zr??????.tmp", a DOS short
// name that never ends in ".msg": no tosser picks up an unfinished message. No file when the
// directory is missing or refuses new files; `systemError` then holds the
// system's error number (0 for a drive the mapping does not know).
std::optional<UniqueWorkFile> UniqueFileName(const platform::FileSystem& files, std::string_view directory,
                                             int& systemError);

// Removes the work files in a directory that no writer holds (their writer
// was stopped before it gave the message its name or removed it); the
// names removed. A directory that cannot be read holds none.
std::vector<std::string> RemoveLeftoverWorkFiles(const platform::FileSystem& files, std::string_view directory);

}  // namespace zorblin
