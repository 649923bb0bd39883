#pragma once

#include <string_view>

#include "common/banner/host_environment.h"

namespace zorblin {

struct Session;

inline constexpr std::string_view kProgramName = "Zorblin 1.0";

// ShowBanner: (the browser: an empty line,) the program line with the
// session's program title, and the environment line.
void ShowBanner(Session& session, bool leadingEmptyLine);

}  // namespace zorblin
