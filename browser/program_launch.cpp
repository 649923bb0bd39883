/*
 * Starts outside programs from the browser: the setup program, the command interpreter, and the
 * ALT-F<n> batch files. Each one is looked for first. If it is missing, a window says so and waits
 * for Return. If it is there, RunFound closes the list window, runs the child, and has the list
 * end and be rebuilt. After the setup program, the configuration and hub addresses are read again.
 */
#include "browser/program_launch.h"


#include "browser/browser_context.h"
#include "browser/child_launch.h"
#include "browser/hub_addresses.h"
#include "common/config/config_record.h"
#include "common/keyboard/key_input.h"
#include "common/session.h"
#include "platform/console/pc_colours.h"
#include "platform/exit/program_exit.h"
#include "platform/files/file_system.h"
#include "platform/keyboard/pc_key.h"

namespace zorblin {

namespace {

using enum platform::PcColour;
namespace keys = platform::keys;

// The name the not-found notice gives the setup program.
constexpr std::string_view kSetupProgramName = "zrbsetup.exe";

// A slash, a backslash or a drive letter ("C:PROG") counts as a directory; "sh" does not.
bool HasDirectory(std::string_view name) {
  return name.find_first_of("/\\") != std::string_view::npos || (name.size() >= 2 && name[1] == ':');
}

void ShowNotFound(Session& session, std::string_view name) {
  auto& console = session.console;
  session.windows.Open({.top = 10, .left = 15, .height = 4, .width = 45, .attr = kWhite, .frameAttr = kRed,
                        .frameStyle = FrameStyle::Single, .shadowAttr = 0, .shadowKind = ShadowKind::None,
                        .explode = false});
  Beep(session, 400, 60);
  console.WriteLine(std::string(name) + " NOT FOUND!");
  console.Write("Aborting shell... Press Return:");
  ShowCursor(session);
  // Every key but Return is ignored.
  while (ReadCommandKey(session) != keys::Enter.character) {
  }
  HideCursor(session);
  session.windows.Close();
}

// The program is there: the list window closes, the child runs on the
// user's terminal, and the list is told to end and be built again.
void RunFound(BrowserContext& context, const std::string& program, const std::vector<std::string>& arguments) {
  Session& session = context.session;
  session.windows.Close();
  session.console.ClearScreen();
  RunChild(session, program, arguments);
  context.lastKey = keys::Escape.character;
  context.restartList = true;
}

}  // namespace

std::string CommandInterpreterName(const Session& session) {
  // COMSPEC is tried before SHELL, and an empty value counts as unset; with neither set, "/bin/sh"
  // is used.
  for (const char* name : {"COMSPEC", "SHELL"}) {
    if (const auto value = session.machine.environment.Get(name); value && !value->empty()) return *value;
  }
  return "/bin/sh";
}

std::string ProgramPathOf(const Session& session, const std::string& name) {
  // Only names with a directory are mapped to host paths; a bare name is passed on unchanged.
  if (!HasDirectory(name)) return name;
  try {
    return session.machine.files.ToHost(name).string();
  } catch (const platform::DosError&) {
    return name;  // an unmapped drive: the start fails and says so
  }
}

std::optional<std::filesystem::path> FindSetupProgram(const Session& session,
                                                      const std::filesystem::path& programDirectory) {
  if (!programDirectory.empty()) {
    // Beside the program first, then in "../setup" beside it. Only a regular file counts, and
    // `lexically_normal` drops the "..".
    for (const auto& candidate : {programDirectory / "zrbsetup", programDirectory / ".." / "setup" / "zrbsetup"}) {
      if (platform::FileSystem::EntryAt(candidate) == platform::FileSystem::HostEntry::RegularFile) {
        return candidate.lexically_normal();
      }
    }
  }
  const auto& files = session.machine.files;
  // Then in the file system by name, without and with ".exe".
  for (const char* name : {"zrbsetup", "zrbsetup.exe"}) {
    if (files.FileExists(name)) return files.ToHost(name);
  }
  return std::nullopt;
}

void RunSetupProgram(BrowserContext& context) {
  Session& session = context.session;
  if (const auto setup = FindSetupProgram(session, context.programDirectory)) {
    RunFound(context, setup->string(), {});
  } else {
    ShowNotFound(session, kSetupProgramName);
  }
  // The configuration and hubs are read again whether or not setup ran, so anything setup changed
  // takes effect at once.
  ReadConfig(session.machine.files, session.config);
  ReadHubAddresses(context, false);
}

void RunCommandInterpreter(BrowserContext& context) {
  Session& session = context.session;
  const std::string name = CommandInterpreterName(session);
  // A bare name is not checked here, since it has no directory to look in.
  if (HasDirectory(name) && !session.machine.files.FileExists(name)) {
    ShowNotFound(session, name);
    return;
  }
  RunFound(context, ProgramPathOf(session, name), {});
}

void RunBatchKey(BrowserContext& context, int number) {
  Session& session = context.session;
  // For example, number 3 gives "ALT-F3.BAT".
  const std::string name = "ALT-F" + std::to_string(number) + ".BAT";
  const auto& files = session.machine.files;
  if (!files.FileExists(name)) {
    ShowNotFound(session, name);
    return;
  }
  // The interpreter reads the file itself: it needs no execute bit, and its
  // path is an argument, never part of a command line.
  RunFound(context, ProgramPathOf(session, CommandInterpreterName(session)), {files.ToHost(name).string()});
}

}  // namespace zorblin
