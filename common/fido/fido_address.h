#pragma once

#include <cstdint>

namespace zorblin {

// A FidoNet address zone:net/node.point; each part an unsigned 16-bit number.
struct FidoAddress {
  std::uint16_t zone = 0;
  std::uint16_t net = 0;
  std::uint16_t node = 0;
  std::uint16_t point = 0;
  friend bool operator==(const FidoAddress&, const FidoAddress&) = default;
};

}  // namespace zorblin
