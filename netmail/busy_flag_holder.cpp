/*
 * Writes our busy flag's text and reads any flag's text back into a BusyFlagHolder: the process
 * number comes from line one, then the program and host come from lines two and three for ours, or
 * from after a blank on line one for a mailer's. LifeOfHolder asks the platform about the process
 * only when the number belongs to this machine, and the three public judgements below build on its
 * answer.
 */
#include "netmail/busy_flag_holder.h"

#include <string>

#include "common/text/text_helpers.h"
#include "platform/process/running_process.h"

namespace zorblin {

namespace {

// The line of `content` numbered `index` from 0, without its line end.
std::string_view LineOf(std::string_view content, int index) {
  // Skips one line per step and gives empty once the text runs out; for "4242\nzorblin\nbox\r\n"
  // and index 2 it leaves "box\r\n", which the trim below turns into "box".
  for (int skipped = 0; skipped < index; ++skipped) {
    const std::size_t end = content.find('\n');
    if (end == std::string_view::npos) return {};
    content.remove_prefix(end + 1);
  }
  return WithoutOuter(content.substr(0, content.find('\n')), " \t\r");
}

// A process number: one to ten digits, then nothing or a blank (some
// programs write "4242 name" on one line).
std::optional<long> ProcessNumber(std::string_view line) {
  std::size_t digits = 0;
  while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
  // Examples: "4242" and "4242 binkd" give 4242, while "4242x", "" and an eleven-digit run give
  // none; "0" passes here and is refused below.
  if (digits == 0 || digits > 10 || (digits < line.size() && line[digits] != ' ')) return std::nullopt;
  long pid = 0;
  for (std::size_t i = 0; i < digits; ++i) pid = pid * 10 + (line[i] - '0');
  return pid > 0 ? std::optional<long>(pid) : std::nullopt;
}

// Examples: 0 or less gives "made just now", 90 gives "made 90 minutes ago", 150 gives "made 2
// hours ago" (150 / 60), and 3000 gives "made 2 days ago" (3000 / 1440).
std::string AgeText(long minutes) {
  if (minutes < 1) return "made just now";
  if (minutes < 120) return "made " + std::to_string(minutes) + (minutes == 1 ? " minute ago" : " minutes ago");
  if (minutes < 48 * 60) return "made " + std::to_string(minutes / 60) + " hours ago";
  return "made " + std::to_string(minutes / (24 * 60)) + " days ago";
}

}  // namespace

std::string BusyFlagText(long pid, std::string_view host) {
  return std::to_string(pid) + "\n" + std::string(kBusyFlagProgram) + "\n" + std::string(host) + "\n";
}

BusyFlagHolder ReadBusyFlagHolder(std::string_view content) {
  BusyFlagHolder holder;
  const std::string_view first = LineOf(content, 0);
  holder.pid = ProcessNumber(first);
  if (!holder.pid) return holder;
  const std::string_view second = LineOf(content, 1);
  // Line two must equal the program name exactly; "4242 binkd" on one line falls to the branch
  // below instead, giving program "binkd" and no host.
  if (second == kBusyFlagProgram) {
    holder.program = second;
    holder.host = LineOf(content, 2);
  } else if (const std::size_t blank = first.find(' '); blank != std::string_view::npos) {
    holder.program = WithoutOuterBlanks(first.substr(blank + 1));
  }
  return holder;
}

bool LeftByStoppedRun(const BusyFlagHolder& holder, std::string_view ownHost) {
  if (!holder.Ours() || holder.host.empty() || holder.host != ownHost) return false;
  // Unknown is not Gone, so a flag whose process the platform cannot report on is kept.
  return platform::LifeOfProcess(*holder.pid) == platform::ProcessLife::Gone;
}

namespace {

platform::ProcessLife LifeOfHolder(const BusyFlagHolder& holder) {
  if (!holder.pid) return platform::ProcessLife::Unknown;
  // The number means nothing on another machine.
  const bool here = !holder.Ours() || holder.host == platform::OwnHostName();
  return here ? platform::LifeOfProcess(*holder.pid) : platform::ProcessLife::Unknown;
}

}  // namespace

bool BusyFlagHolderRuns(const BusyFlagHolder& holder) { return LifeOfHolder(holder) == platform::ProcessLife::Running; }

std::string DescribeBusyFlag(const BusyFlagHolder& holder, std::optional<long> ageMinutes) {
  std::string who;
  if (!holder.pid) {
    who = "a program that left no process number in it";
  } else {
    const platform::ProcessLife life = LifeOfHolder(holder);
    std::string name = holder.Ours() ? std::string("Zorblin") : holder.program;
    if (name.empty() && life == platform::ProcessLife::Running) name = platform::NameOfProcess(*holder.pid);
    who = (name.empty() ? std::string("process") : name) + ", PID " + std::to_string(*holder.pid);
    if (holder.Ours() && !holder.host.empty()) who += " on " + holder.host;
    if (life == platform::ProcessLife::Running) who += ", still running";
    if (life == platform::ProcessLife::Gone) who += ", no longer running";
  }
  return ageMinutes ? who + "; " + AgeText(*ageMinutes) : who;
}

}  // namespace zorblin
