#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorblin {

struct Session;

// A child program runs beside the browser here, so the swap store has
// nothing to hold: PrepareSwap makes no file and saves nothing, and a child
// that ran can never leave the browser unable to come back.

// Ready at once; the file name is kept for the shape of the start-up only.
bool PrepareSwap(std::string_view swapFileName);
// Runs `program` with `arguments` (argument vector, never a command line):
// 0 when it ran, otherwise the DOS error number of the failed start.
int ExecWithSwap(Session& session, const std::string& program, const std::vector<std::string>& arguments);
// The exit step: nothing to give back. It outlives the run's session, so it
// takes none.
void ReleaseSwap();

// Shows the cursor and runs the child; "Swap Error!" when it could not be
// started. True when it ran.
bool RunChild(Session& session, const std::string& program, const std::vector<std::string>& arguments);

// The blinking "Swap Error!" notice, with its beep, for 1.5 seconds.
void ShowSwapError(Session& session);

}  // namespace zorblin
