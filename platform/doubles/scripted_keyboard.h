#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string_view>

#include "platform/keyboard/keyboard.h"

namespace zorblin::platform {

// Raised when a program waits for a key that the test did not script; it
// keeps a wrong test from hanging.
class KeyScriptExhausted : public std::runtime_error {
 public:
  KeyScriptExhausted() : std::runtime_error("the program waited for a key the test did not script") {}
};

// Keys typed by a test. A key from Type() arrives when the program waits for
// a key; a key from TypeAhead() is already waiting, so a "is a key waiting?"
// test sees it too. Then() runs an action when the script reaches it.
class ScriptedKeyboard final : public Keyboard {
 public:
  ScriptedKeyboard& Type(const KeyPress& key);
  // Each byte as a typed character.
  ScriptedKeyboard& Type(std::string_view characters);
  // Each character as it comes from a UTF-8 terminal: one code page 437 has
  // as its key, any other as the character beyond the code page.
  ScriptedKeyboard& Type(std::u32string_view characters);
  ScriptedKeyboard& TypeAhead(const KeyPress& key);
  ScriptedKeyboard& Then(std::function<void()> action);

  // True when every scripted step has been delivered.
  bool Exhausted() const { return script_.empty(); }

 protected:
  void Collect(bool wait) override;

 private:
  struct Step {
    KeyPress key;
    std::function<void()> action;  // when set, the step is this action
    bool typedAhead = false;
  };
  std::deque<Step> script_;
};

}  // namespace zorblin::platform
