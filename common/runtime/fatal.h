#pragma once

#include <cstdint>
#include <string_view>

namespace zorblin {

struct Session;

// The end for a missing required input file: the output area cleared, the
// name in capitals (white) and " NOT FOUND!" (light grey) as one line, exit
// code 2. On a terminal the line stays in the scroll-back.
[[noreturn]] void FatalNotFound(Session& session, std::string_view name);
// The same for a file named as the host spells it (its path in its own
// letter case and separators), written as it is.
[[noreturn]] void FatalHostFileNotFound(Session& session, std::string_view hostPath);

// The rotating progress mark left of the cursor: "|", "\", "-", "/" for the
// counter modulo 4.
void ShowSpinner(Session& session, std::uint16_t counter);

// The last words of a program: clears the current output area, leaves the
// full-screen phase (so the words stay in the terminal's scroll-back) and
// writes them as one line in the current colour.
void ClearAndReport(Session& session, std::string_view line);

}  // namespace zorblin
