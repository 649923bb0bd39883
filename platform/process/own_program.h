#pragma once

#include <filesystem>
#include <string_view>

namespace zorblin::platform {

// The directory of the running program's executable, where the programs it
// starts are installed beside it. Falls back to the directory of `argv0`
// when the system does not say; empty when neither is known.
std::filesystem::path OwnProgramDirectory(std::string_view argv0);

}  // namespace zorblin::platform
