#pragma once

#include <string>
#include <vector>

namespace zorblin {

namespace platform {
class Environment;
class FileSystem;
}  // namespace platform

// Tells running mailers that new netmail waits: for each of the variables FD
// and IM (in that order) that is set and not empty, the file "fdrescan.now"
// or "imrescan.now" in the directory it names is created empty (an existing
// one is emptied). A flag that cannot be made stops nothing: the result
// holds one line per failure, for the caller to show.
std::vector<std::string> CreateRescanFlags(const platform::Environment& environment,
                                           const platform::FileSystem& files);

}  // namespace zorblin
