#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "index/areas/area_read.h"

namespace zorblin::platform {
class Environment;
}

namespace zorblin {

enum class AreaFormat : std::uint8_t { Unknown, AreasBbs, Fidoconfig, Crashmail };

// "AREAS.BBS", "fidoconfig", "CrashMail prefs".
std::string AreaFormatName(AreaFormat format);

struct DetectedAreaFormat {
  AreaFormat format = AreaFormat::Unknown;
  std::string problem;  // why no format was found
};

// Recognises the kind of an area configuration from its first lines:
// an EchoArea or include line means fidoconfig; an AREA, NETMAIL or
// LOCALAREA line with a quoted tag means CrashMail; otherwise lines of two
// words or more after the first line mean AREAS.BBS.
DetectedAreaFormat DetectAreaFormat(const std::filesystem::path& file, const AreaReadLimits& limits = {});

// Detects the kind of the file and reads its tags with the matching reader.
struct AreaConfigurationRead {
  AreaFormat format = AreaFormat::Unknown;
  AreaRead read;
};
// The environment, when given, fills "[NAME]" in fidoconfig includes.
AreaConfigurationRead ReadAreaConfigurationFile(const std::filesystem::path& file,
                                                const AreaReadLimits& limits = {},
                                                const platform::Environment* environment = nullptr);

}  // namespace zorblin
