#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zorblin {

struct BrowserContext;
struct Session;

// The keys of the echo list that leave the browser for a while. Each one
// looks for its program first: when it is not there, a red notice names it
// and the list goes on as it was; when it is, the list window closes, the
// program runs on the user's own terminal and the list ends (LastKey 27,
// RestartList set) so that the main flow builds it again.

// F10: the setup program, then the configuration is read again whether or
// not the program ran.
void RunSetupProgram(BrowserContext& context);
// ALT-J: the command interpreter itself, interactively.
void RunCommandInterpreter(BrowserContext& context);
// ALT-F1 .. ALT-F10 (`number` 1..10): ALT-Fn.BAT of the current directory,
// run by the command interpreter.
void RunBatchKey(BrowserContext& context, int number);

// The command interpreter as the user named it: COMSPEC when set, else
// SHELL, else /bin/sh.
std::string CommandInterpreterName(const Session& session);
// The program to start for an interpreter (or editor) name: a name with a
// directory through the DOS path mapping, a bare name as it stands (it is
// looked up on PATH when it runs).
std::string ProgramPathOf(const Session& session, const std::string& name);

// Where the setup program is: `zrbsetup` beside the running browser (or in
// the build tree's setup directory next to it), then `zrbsetup` or
// `zrbsetup.exe` in the current directory.
std::optional<std::filesystem::path> FindSetupProgram(const Session& session,
                                                      const std::filesystem::path& programDirectory);

}  // namespace zorblin
