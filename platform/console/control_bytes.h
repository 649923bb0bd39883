#pragma once

#include <cstdint>

namespace zorblin::platform {

// The bytes the PC console treats as teletype controls rather than glyphs.
inline constexpr std::uint8_t kBell = 7;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kLineFeed = 10;
inline constexpr std::uint8_t kCarriageReturn = 13;

}  // namespace zorblin::platform
