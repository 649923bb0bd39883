/*
 * Prints the banner on the session console: an optional empty line, then the program name followed
 * by the session's title, then the line describing the host environment.
 */
#include "common/banner/banner.h"

#include <string>

#include "common/session.h"

namespace zorblin {

void ShowBanner(Session& session, bool leadingEmptyLine) {
  auto& console = session.console;
  if (leadingEmptyLine) console.WriteLine();
  console.WriteLine(std::string(kProgramName) + session.programTitle);
  console.WriteLine(EnvironmentLine(session.host));
}

}  // namespace zorblin
