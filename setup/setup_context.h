#pragma once

#include "common/session.h"

namespace zorblin {

// The setup program's state, one per run: the session (whose configuration
// record the screens edit in place) and the two flags of the main loop.
struct SetupContext {
  explicit SetupContext(Session& s) : session(s) {}

  Session& session;
  // Set as soon as any value is opened for editing; leaving the program then
  // goes through the review screen.
  bool configModified = false;
  // Ends the main menu loop.
  bool quitRequested = false;
};

}  // namespace zorblin
