#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorblin {

namespace platform {
class Clock;
class FileSystem;
}

// A busy flag older than this, whose maker is not known to run, was most
// likely left by a program that stopped; a flag of another program is still
// never removed here, only named as such.
inline constexpr int kStaleBusyFlagMinutes = 60;

// The temporaries a flag is made in before it takes its name.
inline constexpr std::string_view kBusyFlagWorkPrefix = ".zorblin-bsy.";
inline constexpr std::string_view kBusyFlagWorkSuffix = ".tmp";

// A node's busy flag "<base>.bsy", held while its flow files are changed:
// mailers and tossers leave the node alone while it exists. It is taken
// only by creating it (no other program can create it at the same moment)
// and removed when this object goes. It holds our process number, as
// mailers write theirs, then our program's name and the machine's, so that
// a later run can tell a flag whose run was killed.
class BusyFlag {
 public:
  // Takes the flag of `base`, waiting up to `waitMs` (in steps of the
  // clock) while another program holds it. None when it stays taken or
  // cannot be made; `problem` then says why, for a sentence's end, naming
  // who holds it and how old it is.
  static std::optional<BusyFlag> Take(const platform::FileSystem& files, const std::filesystem::path& base,
                                      platform::Clock& clock, int waitMs, std::string& problem);

  BusyFlag(BusyFlag&& other) noexcept : files_(other.files_), path_(std::move(other.path_)) { other.path_.clear(); }
  BusyFlag& operator=(BusyFlag&&) = delete;
  BusyFlag(const BusyFlag&) = delete;
  BusyFlag& operator=(const BusyFlag&) = delete;
  ~BusyFlag();

  const std::filesystem::path& Path() const { return path_; }

 private:
  BusyFlag(const platform::FileSystem& files, std::filesystem::path path) : files_(&files), path_(std::move(path)) {}
  const platform::FileSystem* files_;
  std::filesystem::path path_;
};

// What a run of ours that was killed left in `directory`: its busy flags
// (made on this machine by a process that no longer runs) and the
// temporaries of flags it was making, which no run holds any more. They are
// removed; their names are given back. Nobody else's flag is touched.
std::vector<std::string> ClearStoppedBusyFlags(const platform::FileSystem& files,
                                               const std::filesystem::path& directory);

// Whether `name` is a flag's name or a flag's temporary (as
// ClearStoppedBusyFlags gives them back).
bool IsBusyFlagName(std::string_view name);

}  // namespace zorblin
