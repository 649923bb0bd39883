#pragma once

#include <filesystem>

#include "index/areas/area_read.h"

namespace zorblin::platform {
class Environment;
}

namespace zorblin {

// The tags of a fidoconfig file as the husky tossers read it: every
// "EchoArea TAG path-or-Passthrough [options] [links]" line (keywords in any
// case, "#" starts a comment), and apart from them the file areas of its
// tick processor, every "FileArea TAG path-or-Passthrough [options] [links]"
// line, with "include FILE" followed up to the depth
// limit. A relative include is found beside the file that names it. A file
// that includes itself, directly or through others, is refused (found by
// file identity, not by name). "[NAME]" in an include is replaced by the
// value of an earlier "set NAME=value", else of the environment variable
// NAME when an environment is given. Text in backticks is never run: an
// include that names a command is refused.
AreaRead ReadFidoconfig(const std::filesystem::path& file, const AreaReadLimits& limits = {},
                        const platform::Environment* environment = nullptr);

}  // namespace zorblin
