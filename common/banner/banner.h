#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host/host_system.h"

namespace zorblin {

struct Session;

inline constexpr std::string_view kProgramName = "Zorblin 1.0";

// Environment kinds: 0 the plain host system, 1 OS/2, 2 Windows, 3 DESQview.
struct HostEnvironment {
  std::uint8_t kind = 0;
  platform::HostSystem system;      // what kind 0 names
  bool desqviewPresent = false;
  std::uint16_t desqviewVersion = 0;  // major high byte, minor low byte
};

// DetectEnvironment: on this platform no DOS, OS/2 or DESQview answers, so
// the kind is 0 and names the host system; a Windows host gives kind 2.
HostEnvironment DetectEnvironment(const platform::HostSystem& system);
// DetectDesqview: sets the presence and version; returns the presence.
bool DetectDesqview(HostEnvironment& environment);

// The banner's environment line, e.g. "Running under Linux v6.1.".
std::string EnvironmentLine(const HostEnvironment& environment);

// ShowBanner: (the browser: an empty line,) the program line with the
// session's program title, and the environment line.
void ShowBanner(Session& session, bool leadingEmptyLine);

// Gives the rest of the time slice back while waiting for a key: sleeps until
// a key may have arrived.
void ReleaseTimeSlice(Session& session);
// Calls ReleaseTimeSlice until a key is waiting (the key is not read).
void WaitForKeyPress(Session& session);

}  // namespace zorblin
