#pragma once

#include "platform/clock/clock.h"

namespace zorblin::platform {

class ScreenPresenter;

// The real clock: a delay shows the screen first, then sleeps; the time is
// the local time of the host.
class SystemClock final : public Clock {
 public:
  explicit SystemClock(ScreenPresenter& presenter) : presenter_(presenter) {}
  void Delay(int milliseconds) override;
  DateTime Now() override;

 private:
  ScreenPresenter& presenter_;
};

// The terminal bell stands in for the PC speaker: it cannot play a frequency,
// so every tone is one bell, followed by the tone's duration of silence so
// that the program's timing stays as it was.
class SystemSpeaker final : public Speaker {
 public:
  explicit SystemSpeaker(ScreenPresenter& presenter) : presenter_(presenter) {}
  void Beep(int hertz, int milliseconds) override;

 private:
  ScreenPresenter& presenter_;
};

// Sleeps for the given time, also when signals interrupt the sleep.
void SleepMilliseconds(int milliseconds);

}  // namespace zorblin::platform
