#pragma once

#include <string_view>

namespace zorblin {

struct Session;

// The summary file, searched for in the configured EList directory.
inline constexpr std::string_view kSummaryFilePattern = "ELIST???.SUM";

// CompileSummary: turns the newest ELIST???.SUM of the EList directory into
// ZORBLIN.SDB in the current directory, one record per entry plus one for
// any text after the last entry. An entry is a separator line, the tag, the
// description, the moderator line and the "LAST CHANGED" line; further lines
// before that last one are skipped, and every separator starts a new entry,
// so an entry that lacks a line never swallows the next. Such an entry still
// gives its record (the missing fields empty) and is reported on standard
// error, with the file, its line number, its tag and what it lacks, after
// the closing line; the run still ends with exit code 0. Blank lines between
// entries are skipped. Shows the "Compiling" line, a spinner turning once per
// entry and the closing line.
//
// No summary file: the searched pattern with " NOT FOUND!" and exit code 2.
// A failed write is a run-time error (DosError); the database is replaced
// only when the new one is complete, so a failed run leaves the old one.
void CompileSummary(Session& session);

}  // namespace zorblin
