#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zorblin {

namespace platform {
class Clock;
class FileSystem;
}

// A busy flag older than this was most likely left by a program that
// stopped; it is still never removed here, only named as such.
inline constexpr int kStaleBusyFlagMinutes = 60;

// A node's busy flag "<base>.bsy", held while its flow files are changed:
// mailers and tossers leave the node alone while it exists. It is taken
// only by creating it (no other program can create it at the same moment)
// and removed when this object goes.
class BusyFlag {
 public:
  // Takes the flag of `base`, waiting up to `waitMs` (in steps of the
  // clock) while another program holds it. None when it stays taken or
  // cannot be made; `problem` then says why, for a sentence's end.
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

}  // namespace zorblin
