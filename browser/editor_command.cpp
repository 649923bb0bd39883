#include "browser/editor_command.h"

#include <optional>

#include "browser/program_launch.h"
#include "common/session.h"
#include "common/text/text_helpers.h"
#include "platform/exit/program_exit.h"

namespace zorblin {

namespace {

// A path on a drive the mapping does not know (the "C:\UTIL\Q.EXE" of a
// fresh configuration) can never start here; it counts as no path at all.
bool OnUnmappedDrive(const Session& session, const std::string& path) {
  if (path.size() < 2 || path[1] != ':') return false;
  try {
    session.machine.files.ToHost(path);
    return false;
  } catch (const platform::DosError&) {
    return true;
  }
}

}  // namespace

std::vector<std::string> EditorCommand(const Session& session) {
  const std::string& configured = session.config.editorPath;
  if (configured.find_first_not_of(' ') != std::string::npos && !OnUnmappedDrive(session, configured)) {
    return {ProgramPathOf(session, configured)};
  }
  for (const char* name : {"VISUAL", "EDITOR"}) {
    const std::optional<std::string> value = session.machine.environment.Get(name);
    if (!value) continue;
    if (std::vector<std::string> words = SplitAtBlanks(*value); !words.empty()) return words;
  }
  return {};
}

}  // namespace zorblin
