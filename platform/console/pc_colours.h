#pragma once

#include <cstdint>

namespace zorblin::platform {

// The 16 colours of the PC's text screen, by their number in a colour byte:
// any of them as the foreground (low four bits), the first eight as the
// background (the next three bits). Screens bring them into scope with
// `using enum platform::PcColour;`.
enum PcColour : std::uint8_t {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

}  // namespace zorblin::platform
