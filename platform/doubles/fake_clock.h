#pragma once

#include <functional>
#include <vector>

#include "platform/clock/clock.h"

namespace zorblin::platform {

// A clock that records delays instead of sleeping and tells a fixed time.
// Its steady time moves only by the delays, each of them made longer by the
// oversleep a test sets (a busy machine wakes a sleeper late).
class FakeClock final : public Clock {
 public:
  void Delay(int milliseconds) override {
    delays_.push_back(milliseconds);
    steadyMs_ += milliseconds + oversleepMs_;
    if (onDelay_) onDelay_(milliseconds);
  }
  DateTime Now() override { return now_; }
  std::int64_t SteadyMs() override { return steadyMs_; }

  void SetNow(DateTime now) { now_ = now; }
  void SetOversleep(int milliseconds) { oversleepMs_ = milliseconds; }
  const std::vector<int>& Delays() const { return delays_; }
  // Runs during every delay: a test looks at what a timed notice shows.
  void OnDelay(std::function<void(int)> action) { onDelay_ = std::move(action); }

 private:
  std::function<void(int)> onDelay_;
  DateTime now_{1995, 3, 5, 14, 7, 33};
  std::vector<int> delays_;
  std::int64_t steadyMs_ = 0;
  int oversleepMs_ = 0;
};

// A speaker that records every beep.
class RecordingSpeaker final : public Speaker {
 public:
  struct Tone {
    int hertz;
    int milliseconds;
    friend bool operator==(const Tone&, const Tone&) = default;
  };
  void Beep(int hertz, int milliseconds) override { tones_.push_back({hertz, milliseconds}); }
  const std::vector<Tone>& Tones() const { return tones_; }
  void Clear() { tones_.clear(); }

 private:
  std::vector<Tone> tones_;
};

}  // namespace zorblin::platform
