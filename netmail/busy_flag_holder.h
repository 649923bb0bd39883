#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorblin {

// The program whose name our busy flags carry.
inline constexpr std::string_view kBusyFlagProgram = "zorblin";

// What a busy flag says of who made it. Mailers write their process number
// as the first line ("4242\n", as binkd does) and nothing else; ours adds
// the program's name and the machine's on lines of their own, so that a
// mailer reading the number reads ours the same way.
struct BusyFlagHolder {
  std::optional<long> pid;
  std::string program;  // "zorblin" for ours; empty for a mailer's
  std::string host;     // the machine it ran on; empty for a mailer's

  bool Ours() const { return program == kBusyFlagProgram && pid.has_value(); }
};

// The bytes of our flag: "<pid>\nzorblin\n<host>\n".
std::string BusyFlagText(long pid, std::string_view host);

// Reads a flag's first bytes; anything that is not a number on the first
// line leaves the number out.
BusyFlagHolder ReadBusyFlagHolder(std::string_view content);

// Whether the flag is ours, made on `ownHost`, by a run no process carries
// on: only then is it safe to take away. A flag of another program, of
// another machine, or whose process cannot be asked about is never so.
bool LeftByStoppedRun(const BusyFlagHolder& holder, std::string_view ownHost);

// Whether the flag's process is known to run on this machine (a number
// written on another machine says nothing here).
bool BusyFlagHolderRuns(const BusyFlagHolder& holder);

// Who holds it and how old it is, for the end of a busy notice:
// "Zorblin, PID 1234, still running; made 3 minutes ago",
// "binkd, PID 4242; made 2 hours ago", "an unknown program; made ...".
std::string DescribeBusyFlag(const BusyFlagHolder& holder, std::optional<long> ageMinutes);

}  // namespace zorblin
