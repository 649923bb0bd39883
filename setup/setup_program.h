#pragma once

namespace zorblin {

namespace platform {
struct Machine;
}

struct SetupOptions {
  // Windows grow from their centre on a real screen; tests draw them at once.
  int explodeStepMs = 0;
};

// The setup program from start to end: start-up, the title screen, the main
// menu until the sysop leaves, and the closing screen. Ends by throwing
// platform::ProgramExit(0); a failed save ends it by platform::DosError (the
// run-time error report).
void RunSetup(platform::Machine& machine, const SetupOptions& options = {});

}  // namespace zorblin
