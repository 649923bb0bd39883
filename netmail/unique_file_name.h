#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file.h"

namespace zorblin {

namespace platform {
class FileSystem;
}

inline constexpr unsigned kMessagePermissions = 0660;

// A file made for one message while it is being written.
struct UniqueWorkFile {
  std::string name;     // the directory text followed by the generated name
  platform::File file;  // open for reading and writing
};

// Creates a new empty file with a name nobody else can have chosen in a
// directory (a DOS path; empty means the current directory) and keeps it
// open. The file is created exclusively under an unpredictable name, so
// nothing can be waiting under that name, and it is never let go and made
// again. Its permissions are 0660 less the umask: a tosser running as
// another user of the sysop's group can take the message, while other users
// never read it (an AreaFix request carries the password). The name is "zr??????.tmp", a DOS short
// name that never ends in ".msg": no tosser picks up an unfinished message. No file when the
// directory is missing or refuses new files; `systemError` then holds the
// system's error number (0 for a drive the mapping does not know).
std::optional<UniqueWorkFile> UniqueFileName(const platform::FileSystem& files, std::string_view directory,
                                             int& systemError);

}  // namespace zorblin
