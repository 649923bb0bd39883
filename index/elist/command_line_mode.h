#pragma once

#include <string>
#include <vector>

namespace zorblin {

struct Session;

// The browser run with arguments: `zorblin TAG [-DISPLAY | /DISPLAY]`.
// Extracts the tag's EList entry (the tag in capitals, cut to 25 characters)
// to "<name>.NFO" in the current directory, or with the switch (any case,
// second argument only) to standard output, with the console lines then on
// standard error. Works in line mode only and never waits for a key.
// `arguments` are the command-line arguments without the program name.
// Ends the program: 5 extracted, 10 no entry, 0 ESC pressed during the scan,
// 2 no EList file, 11 the .NFO could not be written (after the run-time error
// report line; the old .NFO file, if any, stays as it was); see
// common/runtime/exit_codes.h.

// True when the arguments ask for the entry on standard output (the switch
// as the second argument). The browser's start-up asks before its banner, so
// that the banner too stays off standard output.
bool CommandLineWantsStandardOutput(const std::vector<std::string>& arguments);

// The mode itself, see above.
[[noreturn]] void RunCommandLineMode(Session& session, const std::vector<std::string>& arguments);

}  // namespace zorblin
