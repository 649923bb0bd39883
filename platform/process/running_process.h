#pragma once

#include <string>

namespace zorblin::platform {

// Whether a process of this machine still runs, asked by its number.
enum class ProcessLife : unsigned char {
  Running,  // it runs (perhaps under another user)
  Gone,     // no process has that number
  Unknown,  // the system would not say
};

ProcessLife LifeOfProcess(long pid);

// The name the system gives a running process ("binkd"); empty when it is
// gone or the system keeps no such name.
std::string NameOfProcess(long pid);

// The number of the running program, and the name of the machine it runs
// on (empty when the system gives none).
long OwnProcessId();
std::string OwnHostName();

}  // namespace zorblin::platform
