#include "platform/doubles/scripted_keyboard.h"

#include "platform/console/code_page_437.h"

namespace zorblin::platform {

ScriptedKeyboard& ScriptedKeyboard::Type(const KeyPress& key) {
  script_.push_back(Step{key, {}, false});
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::Type(std::string_view characters) {
  for (char c : characters) Type(CharacterKey(static_cast<std::uint8_t>(c)));
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::Type(std::u32string_view characters) {
  for (const char32_t c : characters) {
    const auto glyph = UnicodeToCp437(c);
    Type(glyph ? KeyPress(CharacterKey(*glyph)) : CharacterBeyondCodePage(c));
  }
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::TypeAhead(const KeyPress& key) {
  script_.push_back(Step{key, {}, true});
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::Then(std::function<void()> action) {
  script_.push_back(Step{PcKey{}, std::move(action), false});
  return *this;
}

void ScriptedKeyboard::Collect(bool wait) {
  // Actions at the head of the script run as soon as the program looks.
  while (!script_.empty() && script_.front().action) {
    auto action = std::move(script_.front().action);
    script_.pop_front();
    action();
  }
  if (script_.empty()) {
    if (wait) throw KeyScriptExhausted();
    return;
  }
  if (wait || script_.front().typedAhead) {
    Push(script_.front().key);
    script_.pop_front();
  }
}

}  // namespace zorblin::platform
