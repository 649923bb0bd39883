#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zorblin {

namespace platform {
struct Machine;
}

struct BrowserOptions {
  // Windows grow from their centre on a real screen; tests draw them at once.
  int explodeStepMs = 0;
  // Where the running browser is installed; the setup program is looked for
  // there first.
  std::filesystem::path programDirectory;
};

// The browser from start to end: start-up, the command-line mode when there
// are arguments, loading the echo index, the echo list again and again while
// it asks to be rebuilt, and the end. Ends by throwing platform::ProgramExit
// (returning normally means exit code 0).
void RunBrowser(platform::Machine& machine, const std::vector<std::string>& arguments,
                const BrowserOptions& options = {});

}  // namespace zorblin
