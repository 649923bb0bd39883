#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string_view>

namespace zorblin {

enum class ProgramKind { Browser, Setup, Compiler };

// Answers "--help" or "-h" and "--version" or "-V" given as the first
// argument: the usage text or the program name and version goes to `out`,
// and the result is the exit code (0, or 1 when `out` could not be written).
// Any other command line gives no result and is left to the program. Runs
// before the program touches the terminal or reads its configuration, so it
// works in pipes and scripts.
std::optional<int> AnswerInfoRequest(ProgramKind program, std::span<char* const> arguments, std::ostream& out);
// The same for main's own arguments, answering on standard output.
std::optional<int> AnswerInfoRequest(ProgramKind program, int argc, char** argv);

// The short usage text of a program, ending with a line end.
std::string_view UsageText(ProgramKind program);

}  // namespace zorblin
