#pragma once

// What the benchmark programs share: a steady clock in milliseconds, the
// median of a series, and the time of a shell command run for comparison
// (`wc -l`, `cat`, `grep`) in the same run.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace zorblin::bench {

using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Runs `command` through the shell and returns how long it took; a failing
// command ends the benchmark, since its figure would mean nothing.
inline double TimeCommand(const std::string& command) {
  const auto start = Clock::now();
  const int status = std::system(command.c_str());
  const auto took = Clock::now() - start;
  if (status != 0) {
    std::fprintf(stderr, "'%s' failed (%d)\n", command.c_str(), status);
    std::exit(1);
  }
  return Milliseconds(took);
}

}  // namespace zorblin::bench
