#pragma once

#include <filesystem>

#include "index/areas/area_read.h"

namespace zorblin {

// The tags of an AREAS.BBS file: the first line (the origin line) is
// skipped, lines starting with ";" are comments, and every other line is a
// message base (a path, "P" or "##" for a passthrough area) followed by the
// tag and the links.
AreaRead ReadAreasBbs(const std::filesystem::path& file, const AreaReadLimits& limits = {});

}  // namespace zorblin
