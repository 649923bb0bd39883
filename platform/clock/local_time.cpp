#include "platform/clock/local_time.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace zorblin::platform {

DateTime LocalTimeNow() { return LocalTimeOf(static_cast<std::int64_t>(std::time(nullptr))); }

DateTime LocalTimeOf(std::int64_t unixSeconds) {
  const auto moment = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  if (::localtime_r(&moment, &local) == nullptr) return {};
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void HostClock::Delay(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace zorblin::platform
