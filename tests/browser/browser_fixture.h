#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "browser/browser_context.h"
#include "common/keyboard/key_input.h"
#include "platform/exit/program_exit.h"
#include "tests/support/screen_capture.h"

namespace zorblin::testing {

// A browser context on test doubles, with an echo index filled by the test.
struct BrowserFixture {
  BrowserFixture() : context(t.session) {
    SetConfigDefaults(t.session.config);
    t.session.windows.Init();
    StartKeyboardUnit(t.session);
  }

  void SetEchos(std::initializer_list<std::string> tags) {
    context.Shown().echos.Clear();
    for (const auto& tag : tags) context.Shown().echos.Append(tag);
  }
  // Echos "ECHO000 " .. named by number, `count` of them.
  void SetNumberedEchos(int count) {
    EchoTagList& echos = context.Shown().echos;
    echos.Clear();
    for (int i = 0; i < count; ++i) {
      std::string number = std::to_string(i);
      echos.Append("ECHO" + std::string(3 - std::min<std::size_t>(3, number.size()), '0') + number + " ");
    }
  }
  void Tag(std::initializer_list<std::string> tags) {
    for (const auto& tag : tags) context.Shown().tagged.Append(tag);
  }

  platform::ScriptedKeyboard& Keys() { return t.test.keyboard; }
  const platform::TextConsole& Console() const { return t.session.console; }
  // Runs a check when the program next waits for a key.
  void Check(std::function<void()> check) { Keys().Then(std::move(check)); }

  // Runs `body` and returns the exit code it ended with (-1 when it returned).
  static int ExitCodeOf(const std::function<void()>& body) {
    try {
      body();
    } catch (const platform::ProgramExit& exit) {
      return exit.Code();
    }
    return -1;
  }

  TestSession t;
  BrowserContext context;
};

}  // namespace zorblin::testing
