#pragma once

#include <string>
#include <string_view>

#include "index/areas/area_format.h"
#include "index/areas/area_read.h"
#include "index/areas/area_tags.h"

namespace zorblin::platform {
class Environment;
class FileSystem;
}  // namespace zorblin::platform

namespace zorblin {

// The environment variable that names the sysop's area configuration.
inline constexpr std::string_view kAreasVariable = "ZORBLIN_AREAS";
inline constexpr std::string_view kAreasBbsName = "AREAS.BBS";

// The echos the sysop's own tosser carries, read once at start-up.
struct AreaConfiguration {
  std::string file;  // the file found; empty when there is none
  AreaFormat format = AreaFormat::Unknown;
  AreaTags tags;
  AreaTags fileTags;          // the file echos its tick processor carries (FileArea)
  TosserAddresses addresses;  // the own addresses the file declares
  // The netmail area it declares; kept from a file that could be read even
  // when it names no echo.
  std::optional<NetmailPlace> netmail;
  std::vector<ZoneNetmail> zoneNetmail;  // the areas declared with their addresses
  std::string problem;  // why `file` could not be used; empty when it was
  std::string warning;  // a fault of a file used all the same

  bool Used() const { return !file.empty() && problem.empty(); }
  // "Is this tag linked here?" Never true without a usable configuration.
  bool LinkedHere(std::string_view tag) const { return Used() && tags.Contains(tag); }
  // "Is this tag linked here in that network?" (see AreaTags::ContainsIn).
  bool LinkedHereIn(std::string_view tag, const std::function<bool(std::uint16_t)>& zoneFits) const {
    return Used() && tags.ContainsIn(tag, zoneFits);
  }
  // The same of a file echo.
  bool FileLinkedHere(std::string_view tag) const { return Used() && fileTags.Contains(tag); }
  bool FileLinkedHereIn(std::string_view tag, const std::function<bool(std::uint16_t)>& zoneFits) const {
    return Used() && fileTags.ContainsIn(tag, zoneFits);
  }
  // The one line to show before the full screen when the file could not be
  // used, or was used despite a fault; empty otherwise.
  std::string Notice() const;
};

// Finds and reads the area configuration: the file named by ZORBLIN_AREAS
// (a path of this system, or a DOS path through the drive mapping), else
// AREAS.BBS in the current directory in any letter case, else none. The
// kind of file is recognised from its content. Never fails: a file that
// cannot be used is returned with the reason.
AreaConfiguration FindAreaConfiguration(const platform::Environment& environment,
                                        const platform::FileSystem& files, const AreaReadLimits& limits = {});

}  // namespace zorblin
