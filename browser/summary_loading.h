#pragma once

#include <string_view>

namespace zorblin {

struct Session;
class EchoTagList;

inline constexpr std::string_view kSummaryProgressText = "Reading ZORBLIN.SDB into memory...  Please wait...  ";
inline constexpr std::string_view kSummaryCorruptLine = "ZORBLIN.SDB Corrupt!";
inline constexpr std::string_view kSummaryCorruptAdviceLine = "Please run ZRBCOMP to correct.";

// Loads ZORBLIN.SDB into the echo table (LoadSummaryDatabase) on the screen:
// a line end, the progress line in light grey on black and its spinner, one
// step a record. A corrupt database ends the program with a beep,
// "ZORBLIN.SDB Corrupt!", "Please run ZRBCOMP to correct." and exit code 13;
// a missing one is a run-time error (DosError 2) without a message of its
// own.
void LoadSummaryOnScreen(Session& session, EchoTagList& echos);

}  // namespace zorblin
