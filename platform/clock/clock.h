#pragma once

#include <chrono>
#include <cstdint>

namespace zorblin::platform {

// Local calendar date and time, as DOS reported it.
struct DateTime {
  int year = 1980;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Waits the given number of milliseconds (the screen is shown first).
  virtual void Delay(int milliseconds) = 0;
  virtual DateTime Now() = 0;
  // Milliseconds on a clock that only goes forward, for measuring spans.
  virtual std::int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
};

// The PC speaker: a tone of a frequency for a duration. Callers wait for it.
class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void Beep(int hertz, int milliseconds) = 0;
};

}  // namespace zorblin::platform
