#pragma once

#include <string_view>

namespace zorblin {

struct Session;

// The summary file, searched for in the configured EList directory.
inline constexpr std::string_view kSummaryFilePattern = "ELIST???.SUM";

// CompileSummary: turns the newest ELIST???.SUM of the EList directory into
// ZORBLIN.SDB in the current directory, one record per five-line entry (an
// entry whose fifth line is not its "LAST CHANGED" line reads on up to that
// line) plus one for any text after the last entry. Shows the "Compiling"
// line, a spinner turning once per entry and the closing line.
//
// No summary file: the searched pattern with " NOT FOUND!" and exit code 2.
// A failed write is a run-time error (DosError); the database is replaced
// only when the new one is complete, so a failed run leaves the old one.
void CompileSummary(Session& session);

}  // namespace zorblin
