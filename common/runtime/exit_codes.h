#pragma once

namespace zorblin {

// The exit codes (DOS errorlevels) the programs end with, each named once: a
// batch file or a cron job reads them. 0 is a run that ended as asked
// (ESC included); the terminal's own codes (1 when it is lost, 130 on an
// interrupt) are the platform's.

// The tag list for the shell could not be written to standard output.
inline constexpr int kExitOutputFailed = 1;
// A file the run needs is not there (the echo index, the EList).
inline constexpr int kExitFileNotFound = 2;
// The netmail area could not be opened at all.
inline constexpr int kExitAreaUnopened = 3;
// The browser wrote at least one AreaFix request.
inline constexpr int kExitRequestWritten = 5;
// Command line mode extracted the echo's EList entry.
inline constexpr int kExitEntryExtracted = 5;
// Command line mode found no EList entry for the echo.
inline constexpr int kExitNoEntry = 10;
// Command line mode could not write the .NFO file.
inline constexpr int kExitNfoNotWritten = 11;
// The summary database holds a broken record.
inline constexpr int kExitCorruptDatabase = 13;
// `--report` found something that needs the sysop (and printed it).
inline constexpr int kExitDriftFound = 1;
// `--query-hubs` could not write the query of at least one hub; the
// others went out.
inline constexpr int kExitQueryNotWritten = 20;
// `--report --mail` printed the report but could not store its netmail.
inline constexpr int kExitReportNotMailed = 21;
// `--query-hubs` or `--report` was given a hub or an option it cannot use
// (no such hub, --days without a number); nothing was done.
inline constexpr int kExitBadArguments = 22;

}  // namespace zorblin
