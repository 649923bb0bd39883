#pragma once

#include <functional>
#include <string>
#include <utility>

#include "common/config/config_record.h"
#include "common/keyboard/key_input.h"
#include "platform/exit/program_exit.h"
#include "setup/setup_context.h"
#include "tests/support/screen_capture.h"

namespace zorblin::testing {

// The setup program's context on test doubles, with the default
// configuration, as the program has it once started.
struct SetupFixture {
  SetupFixture() : context(t.session) {
    SetConfigDefaults(t.session.config);
    t.session.windows.Init();
    StartKeyboardUnit(t.session);
  }

  platform::ScriptedKeyboard& Keys() { return t.test.keyboard; }
  platform::TextConsole& Console() { return t.session.console; }
  ConfigRecord& Config() { return t.session.config; }
  int OpenWindows() const { return t.session.windows.Count(); }
  // Runs a check when the program next waits for a key.
  void Check(std::function<void()> check) { Keys().Then(std::move(check)); }
  // The whole screen as text, one line per row.
  std::string Screen() const { return ScreenText(t.session.console); }

  TestSession t;
  SetupContext context;
};

// Runs `body` and returns the exit code it ended with (-1 when it returned).
inline int ExitCodeOf(const std::function<void()>& body) {
  try {
    body();
  } catch (const platform::ProgramExit& exit) {
    return exit.Code();
  }
  return -1;
}

}  // namespace zorblin::testing
