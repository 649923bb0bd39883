#include "netmail/busy_flag.h"

#include <chrono>

#include "platform/clock/clock.h"
#include "platform/exit/program_exit.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

constexpr int kStepMs = 100;

std::string ReasonOf(const platform::DosError& error) {
  return error.SystemError() != 0 ? platform::SystemErrorText(error.SystemError())
                                  : "DOS error " + std::to_string(error.Number());
}

// "it is 3 hours old" when the flag looks left behind; empty otherwise.
std::string AgeNote(const platform::FileSystem& files, const std::filesystem::path& flag) {
  const auto changed = files.ChangedAt(flag);
  if (!changed) return {};
  const auto minutes =
      std::chrono::duration_cast<std::chrono::minutes>(std::filesystem::file_time_type::clock::now() - *changed)
          .count();
  if (minutes < kStaleBusyFlagMinutes) return {};
  return "; it is " + std::to_string(minutes / 60) +
         " hours old, perhaps left by a program that stopped: remove it if no mailer or tosser runs";
}

}  // namespace

std::optional<BusyFlag> BusyFlag::Take(const platform::FileSystem& files, const std::filesystem::path& base,
                                       platform::Clock& clock, int waitMs, std::string& problem) {
  std::filesystem::path flag = base;
  flag += ".bsy";
  for (int waited = 0;; waited += kStepMs) {
    try {
      // Made whole under a name of its own, then given the flag's name only
      // if nobody has it: the same as an exclusive create, with the line
      // that says who holds it already in.
      platform::File made = platform::File::CreateUnique(base.parent_path(), ".zorblin-bsy.", ".tmp", 0644);
      const std::filesystem::path temporary = made.Path();
      bool taken = false;
      try {
        made.Write("zorblin\n");
        made.Close();
        taken = platform::RenameNoReplace(temporary, flag);
      } catch (...) {
        files.RemoveHost(temporary);
        throw;
      }
      if (taken) return BusyFlag(files, flag);
      files.RemoveHost(temporary);
    } catch (const platform::DosError& error) {
      problem = "its busy flag " + flag.string() + " cannot be made: " + ReasonOf(error);
      return std::nullopt;
    }
    if (waited >= waitMs) break;
    clock.Delay(kStepMs);
  }
  problem = "the node is busy: another program holds " + flag.string() + AgeNote(files, flag);
  return std::nullopt;
}

BusyFlag::~BusyFlag() {
  if (!path_.empty()) files_->RemoveHost(path_);
}

}  // namespace zorblin
