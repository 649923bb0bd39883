#pragma once

#include <string_view>

namespace zorblin {

struct Session;
class EchoTagList;

inline constexpr std::string_view kSummaryProgressText = "Reading ZORBLIN.SDB into memory...  Please wait...  ";
inline constexpr std::string_view kSummaryCorruptLine = "ZORBLIN.SDB Corrupt!";
inline constexpr std::string_view kSummaryCorruptAdviceLine = "Please run ZRBCOMP to correct.";

// LoadSummaryDatabase: fills the echo table with the tags of ZORBLIN.SDB,
// record i at entry i, with the progress line and its spinner. The list is
// records 0 .. n-2 (the last record is not an echo), so a database of 0 or 1
// records gives an empty list. The table takes every record, however many.
//
// A database that is not whole records, or fails while being read, ends the
// program with a beep, "ZORBLIN.SDB Corrupt!", "Please run ZRBCOMP to
// correct." and exit code 13, before any entry counts. A missing database is
// a run-time error (DosError 2) without a message of its own.
//
// The caller empties the tagged list when it loads an index.
void LoadSummaryDatabase(Session& session, EchoTagList& echos);

}  // namespace zorblin
