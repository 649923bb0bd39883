#pragma once

#include <string_view>

namespace zorblin {

namespace platform {
struct Machine;
struct HostSystem;
}  // namespace platform

inline constexpr std::string_view kCompilerTitle = " Database Compiler";

// The compiler from start to end: environment, configuration, banner and the
// compile. Returning normally means exit code 0; otherwise it ends by
// platform::ProgramExit (2 when there is no summary file) or by
// platform::DosError (the run-time error report), which the caller turns into
// the exit code.
void RunCompiler(platform::Machine& machine, const platform::HostSystem& host);

}  // namespace zorblin
