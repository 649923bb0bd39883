#pragma once

#include <string>
#include <string_view>

namespace zorblin::platform {

// What the keyboard, the clock and the speaker ask of whoever shows the
// console on the terminal: the screen is brought up to date at the moments a
// user looks at it, not on every change of a cell.
class ScreenPresenter {
 public:
  virtual ~ScreenPresenter() = default;
  // Shows the console now: before waiting for a key, before a delay, at a beep.
  virtual void Present() = 0;
  // Shows the console if it has not been shown for a while (about 30 times a
  // second at most): for loops that work and only ask whether a key is waiting.
  virtual void PresentIfDue() = 0;
  // Sounds the terminal bell.
  virtual void RingBell() = 0;
  // Bytes the terminal sent while it was asked something as it was shown
  // (keys typed ahead of its answers), taken out: the keyboard reads them
  // before anything else.
  virtual std::string TakeTypedAhead() = 0;
  // The terminal's answers to the question asked at start that came too
  // late for it, found among the keys: used for the rest of the run where
  // they tell what was not known.
  virtual void TakeLateAnswers(std::string_view answers) { static_cast<void>(answers); }
};

}  // namespace zorblin::platform
