/*
 * Locates and reads the area configuration: the file named by an environment variable, otherwise
 * kAreasBbsName if it exists, otherwise none at all. The result records the file, a problem that
 * stops its use, or the tags, file tags, addresses and warning it gave, and Notice turns this into
 * one line for the user.
 */
#include "index/areas/area_configuration.h"

#include <cctype>

#include "platform/environment/environment.h"
#include "platform/exit/program_exit.h"
#include "platform/files/file_system.h"

namespace zorblin {

// A problem outranks a warning, and with no file, or neither set, the notice is empty.
std::string AreaConfiguration::Notice() const {
  if (file.empty()) return {};
  if (!problem.empty()) return "Area configuration not used (echos linked here are not marked): " + problem;
  if (!warning.empty()) return "Area configuration read: " + warning;
  return {};
}

AreaConfiguration FindAreaConfiguration(const platform::Environment& environment,
                                        const platform::FileSystem& files, const AreaReadLimits& limits) {
  AreaConfiguration configuration;
  std::filesystem::path path;
  const auto named = environment.Get(kAreasVariable);
  // An empty value counts as unset and falls through to the default file name.
  if (named && !named->empty()) {
    configuration.file = *named;
    try {
      path = files.ToHost(*named);
    } catch (const platform::DosError&) {
      // The value is non-empty here, so its first character, upper-cased, names the drive in the
      // message.
      configuration.problem = *named + ": its drive is not mapped (ZORBLIN_DRIVE_" +
                              static_cast<char>(std::toupper(static_cast<unsigned char>((*named)[0]))) + ")";
      return configuration;
    }
  } else if (files.FileExists(kAreasBbsName)) {
    path = files.ToHost(kAreasBbsName);
    // Here file holds the host path, whereas the variable branch keeps the variable's own text.
    configuration.file = path.string();
  } else {
    return configuration;
  }

  AreaConfigurationRead read = ReadAreaConfigurationFile(path, limits, &environment);
  configuration.format = read.format;
  // Where netmail lives holds even in a file that carries no echo here.
  if (read.read.Ok()) {
    configuration.netmail = std::move(read.read.netmail);
    configuration.zoneNetmail = std::move(read.read.zoneNetmail);
  }
  if (!read.read.Ok()) {
    configuration.problem = std::move(read.read.problem);
  } else if (read.read.tags.Size() == 0) {
    configuration.problem = path.string() + ": no echo areas in it";
  } else {
    configuration.tags = std::move(read.read.tags);
    configuration.fileTags = std::move(read.read.fileTags);
    configuration.addresses = std::move(read.read.addresses);
    configuration.warning = std::move(read.read.warning);
  }
  return configuration;
}

}  // namespace zorblin
