#pragma once

#include <string>
#include <vector>

namespace zorblin {

struct Session;

// How the sysop's editor is started, its program first, then any words of
// its own: the configured EditorPath (one path, through the DOS path
// mapping; a bare name is looked up on PATH), else VISUAL, else EDITOR (the
// user's own settings, words split at blanks). An EditorPath on a drive the
// mapping does not know counts as empty. Empty when none is set.
std::vector<std::string> EditorCommand(const Session& session);

}  // namespace zorblin
