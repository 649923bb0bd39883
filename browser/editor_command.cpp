#include "browser/editor_command.h"

#include <optional>

#include "browser/program_launch.h"
#include "common/session.h"

namespace zorblin {

namespace {

std::vector<std::string> SplitAtBlanks(const std::string& text) {
  std::vector<std::string> words;
  std::size_t start = text.find_first_not_of(" \t");
  while (start != std::string::npos) {
    const std::size_t end = text.find_first_of(" \t", start);
    words.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    start = end == std::string::npos ? end : text.find_first_not_of(" \t", end);
  }
  return words;
}

}  // namespace

std::vector<std::string> EditorCommand(const Session& session) {
  const std::string& configured = session.config.editorPath;
  if (configured.find_first_not_of(' ') != std::string::npos) return {ProgramPathOf(session, configured)};
  for (const char* name : {"VISUAL", "EDITOR"}) {
    const std::optional<std::string> value = session.machine.environment.Get(name);
    if (!value) continue;
    if (std::vector<std::string> words = SplitAtBlanks(*value); !words.empty()) return words;
  }
  return {};
}

}  // namespace zorblin
