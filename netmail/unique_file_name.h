#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file.h"

namespace zorblin {

namespace platform {
class FileSystem;
}

// A file made for one message while it is being written.
struct UniqueWorkFile {
  std::string name;     // the directory text followed by the generated name
  platform::File file;  // open for reading and writing
};

// Creates a new empty file with a name nobody else can have chosen in a
// directory (a DOS path; empty means the current directory) and keeps it
// open. The file is created exclusively under an unpredictable name, so
// nothing can be waiting under that name, and it is never let go and made
// again. Its permissions are 0666 less the umask, so that a tosser running as
// another user can take the message. The name is "zr??????.tmp", a DOS short
// name that never ends in ".msg": no tosser picks up an unfinished message. No file when the
// directory is missing or refuses new files.
std::optional<UniqueWorkFile> UniqueFileName(const platform::FileSystem& files, std::string_view directory);

}  // namespace zorblin
