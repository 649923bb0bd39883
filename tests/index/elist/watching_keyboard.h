#pragma once

#include <deque>
#include <vector>

#include "platform/console/text_console.h"
#include "platform/doubles/scripted_keyboard.h"
#include "platform/keyboard/keyboard.h"

namespace zorblin::testing {

// Keys that arrive only when the program waits for one. Each time the
// program starts waiting the screen is copied, so a test sees what the user
// saw before each key.
class WatchingKeyboard final : public platform::Keyboard {
 public:
  explicit WatchingKeyboard(const platform::TextConsole& console) : console_(console) {}

  WatchingKeyboard& Type(platform::PcKey key) {
    keys_.push_back(key);
    return *this;
  }
  WatchingKeyboard& Type(platform::PcKey key, int times) {
    for (int i = 0; i < times; ++i) keys_.push_back(key);
    return *this;
  }
  // A key already waiting before the program looks.
  void TypeAhead(platform::PcKey key) { Push(key); }

  // The screen at each wait, in order.
  const std::vector<platform::TextConsole>& Screens() const { return screens_; }
  bool Exhausted() const { return keys_.empty(); }

 protected:
  void Collect(bool wait) override {
    if (!wait) return;
    screens_.push_back(console_);
    if (keys_.empty()) throw platform::KeyScriptExhausted();
    Push(keys_.front());
    keys_.pop_front();
  }

 private:
  const platform::TextConsole& console_;
  std::deque<platform::PcKey> keys_;
  std::vector<platform::TextConsole> screens_;
};

}  // namespace zorblin::testing
