#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zorblin::e2e {

// A peer program or tool as a shell finds it on PATH, then in /usr/sbin and
// /sbin (where daemons such as binkd are installed); none when it is not.
std::optional<std::filesystem::path> FindProgram(const std::string& name);

}  // namespace zorblin::e2e
