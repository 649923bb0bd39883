#pragma once

#include <future>
#include <utility>

namespace zorblin::platform {

// Keeps the signals meant for the program (a resized terminal, an interrupt,
// a child program's end) from the calling thread, so that they reach the
// main thread, whose handlers expect them.
void KeepProgramSignalsAway();

// Lets the calling thread, one that works ahead of what the program needs
// now, run only where the program's other threads leave a processor free.
void GiveWayToOtherThreads();

// Runs `work` on a thread of its own while the caller goes on. The future
// gives its result or raises what it raised; dropped, it waits for the work.
template <class Work>
auto StartInBackground(Work work) {
  return std::async(std::launch::async, [work = std::move(work)]() mutable {
    KeepProgramSignalsAway();
    return work();
  });
}

}  // namespace zorblin::platform
