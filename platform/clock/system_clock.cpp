#include "platform/clock/system_clock.h"

#include <cerrno>
#include <ctime>

#include "platform/tty/screen_presenter.h"

namespace zorblin::platform {

void SleepMilliseconds(int milliseconds) {
  if (milliseconds <= 0) return;
  timespec remaining{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
  while (::nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
  }
}

void SystemClock::Delay(int milliseconds) {
  presenter_.Present();
  SleepMilliseconds(milliseconds);
}

DateTime SystemClock::Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void SystemSpeaker::Beep(int /*hertz*/, int milliseconds) {
  presenter_.RingBell();
  SleepMilliseconds(milliseconds);
}

}  // namespace zorblin::platform
