#pragma once

// What bytes 128..255 of an 8-bit codeset are in Unicode, as the system's
// converter says.

#include <array>
#include <optional>

namespace zorblin::platform {

// Entry i is byte 128 + i; a byte the converter will not turn into exactly
// one character is 0. None when the system has no converter for the codeset.
std::optional<std::array<char32_t, 128>> CodesetUpperHalf(const char* codeset);

}  // namespace zorblin::platform
