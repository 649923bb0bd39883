#pragma once

#include <cstdint>
#include <string>

#include "platform/host/host_system.h"

namespace zorblin {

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

}  // namespace zorblin
