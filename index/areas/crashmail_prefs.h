#pragma once

#include <filesystem>

#include "index/areas/area_read.h"

namespace zorblin {

// The tags of a CrashMail prefs file: every echomail area,
// `AREA "TAG" aka [messagebase path]`, keywords in any case, ";" comments.
// Left out: areas marked UNCONFIRMED on a following line (the tosser treats
// them as absent), the BAD area, the DEFAULT templates, NETMAIL and
// LOCALAREA areas.
AreaRead ReadCrashmailPrefs(const std::filesystem::path& file, const AreaReadLimits& limits = {});

}  // namespace zorblin
