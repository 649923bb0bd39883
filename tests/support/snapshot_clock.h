#pragma once

#include <vector>

#include "platform/clock/clock.h"
#include "platform/console/text_console.h"

namespace zorblin::testing {

// A clock that copies the screen at every pause instead of sleeping, so a
// notice that closes itself after its pause can be read afterwards.
class SnapshotClock final : public platform::Clock {
 public:
  explicit SnapshotClock(const platform::TextConsole& console) : console_(console) {}
  void Delay(int milliseconds) override {
    delays.push_back(milliseconds);
    screens.push_back(console_);
  }
  platform::DateTime Now() override { return {}; }

  std::vector<int> delays;
  std::vector<platform::TextConsole> screens;

 private:
  const platform::TextConsole& console_;
};

}  // namespace zorblin::testing
