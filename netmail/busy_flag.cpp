#include "netmail/busy_flag.h"

#include <chrono>

#include "netmail/busy_flag_holder.h"
#include "platform/clock/clock.h"
#include "platform/exit/program_exit.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/process/running_process.h"

namespace zorblin {

namespace {

namespace fs = std::filesystem;

constexpr int kStepMs = 100;
// More than any flag's few lines.
constexpr std::size_t kFlagBytesRead = 256;

std::string ReasonOf(const platform::DosError& error) {
  return error.SystemError() != 0 ? platform::SystemErrorText(error.SystemError())
                                  : "DOS error " + std::to_string(error.Number());
}

std::optional<long> AgeMinutes(const platform::FileSystem& files, const fs::path& flag) {
  const auto changed = files.ChangedAt(flag);
  if (!changed) return std::nullopt;
  return std::chrono::duration_cast<std::chrono::minutes>(fs::file_time_type::clock::now() - *changed).count();
}

std::string FirstBytes(platform::File& file) {
  std::string bytes(kFlagBytesRead, '\0');
  bytes.resize(file.Read(bytes.data(), bytes.size()));
  return bytes;
}

BusyFlagHolder HolderOf(const fs::path& flag) {
  try {
    platform::File file = platform::File::Open(flag, platform::File::Mode::Read);
    return ReadBusyFlagHolder(FirstBytes(file));
  } catch (const platform::DosError&) {
    return {};  // gone meanwhile, or not ours to read
  }
}

// "another program holds /out/00ea0005.bsy (binkd, PID 4242, still running;
// made 2 minutes ago)", and a hint when it looks left behind.
std::string BusyNotice(const platform::FileSystem& files, const fs::path& flag) {
  const BusyFlagHolder holder = HolderOf(flag);
  const std::optional<long> age = AgeMinutes(files, flag);
  std::string notice =
      (holder.Ours() ? "the node is busy: another run of Zorblin holds " : "the node is busy: another program holds ") +
      flag.string() + " (" + DescribeBusyFlag(holder, age) + ")";
  if (!BusyFlagHolderRuns(holder) && age && *age >= kStaleBusyFlagMinutes) {
    notice += "; it is " + std::to_string(*age / 60) +
              " hours old, perhaps left by a program that stopped: remove it if no mailer or tosser runs";
  }
  return notice;
}

// Made whole under a name of its own, locked so that no start takes it for
// a leftover, then given the flag's name only if nobody has it: the same as
// an exclusive create, with the lines that say who holds it already in.
bool TryTake(const platform::FileSystem& files, const fs::path& base, const fs::path& flag) {
  platform::File made =
      platform::File::CreateUnique(base.parent_path(), kBusyFlagWorkPrefix, kBusyFlagWorkSuffix, 0644);
  const fs::path temporary = made.Path();
  bool taken = false;
  try {
    made.Lock(platform::File::LockKind::Exclusive);
    made.Write(BusyFlagText(platform::OwnProcessId(), platform::OwnHostName()));
    taken = platform::RenameNoReplace(temporary, flag);
  } catch (...) {
    files.RemoveHost(temporary);
    throw;
  }
  if (!taken) files.RemoveHost(temporary);
  return taken;
}

// Removes `path` when `stopped` says so of the file open there, and the
// name still leads to that file.
template <typename Stopped>
bool RemoveIfStopped(const platform::FileSystem& files, const fs::path& path, Stopped stopped) {
  try {
    platform::File file = platform::File::Open(path, platform::File::Mode::Read);
    if (!stopped(file) || !file.IsAt(path)) return false;
    return files.RemoveHost(path);
  } catch (const platform::DosError&) {
    return false;  // gone meanwhile
  }
}

}  // namespace

std::optional<BusyFlag> BusyFlag::Take(const platform::FileSystem& files, const fs::path& base, platform::Clock& clock,
                                       int waitMs, std::string& problem) {
  fs::path flag = base;
  flag += ".bsy";
  for (int waited = 0;; waited += kStepMs) {
    try {
      if (TryTake(files, base, flag)) return BusyFlag(files, flag);
    } catch (const platform::DosError& error) {
      problem = "its busy flag " + flag.string() + " cannot be made: " + ReasonOf(error);
      return std::nullopt;
    }
    if (waited >= waitMs) break;
    clock.Delay(kStepMs);
  }
  problem = BusyNotice(files, flag);
  return std::nullopt;
}

BusyFlag::~BusyFlag() {
  if (!path_.empty()) files_->RemoveHost(path_);
}

std::vector<std::string> ClearStoppedBusyFlags(const platform::FileSystem& files, const fs::path& directory) {
  std::vector<std::string> removed;
  const std::string host = platform::OwnHostName();
  for (const platform::DirectoryEntry& entry : files.ListDirectory(directory)) {
    if (entry.directory) continue;
    const std::string name = entry.path.filename().string();
    bool gone = false;
    if (name.ends_with(".bsy")) {
      gone = RemoveIfStopped(files, entry.path, [&](platform::File& file) {
        return LeftByStoppedRun(ReadBusyFlagHolder(FirstBytes(file)), host);
      });
    } else if (name.starts_with(kBusyFlagWorkPrefix) && name.ends_with(kBusyFlagWorkSuffix)) {
      // A temporary whose maker still runs is locked by it.
      gone = RemoveIfStopped(files, entry.path,
                             [](platform::File& file) { return file.TryLock(platform::File::LockKind::Exclusive); });
    }
    if (gone) removed.push_back(name);
  }
  return removed;
}

bool IsBusyFlagName(std::string_view name) {
  return name.ends_with(".bsy") || (name.starts_with(kBusyFlagWorkPrefix) && name.ends_with(kBusyFlagWorkSuffix));
}

}  // namespace zorblin
