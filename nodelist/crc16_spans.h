#pragma once

#include <cstddef>
#include <cstdint>

namespace zorblin {

// The CRC-16 a nodelist carries (polynomial x^16 + x^12 + x^5 + 1, the
// bits of each byte taken from the highest), carried on from `crc` over a
// span of bytes. Long spans are folded sixteen bytes at a time with the
// processor's carry-less multiply where it has one (thirty-two where it
// multiplies in its wider registers); elsewhere, and for short spans, a
// table takes eight bytes a step.
std::uint16_t Crc16Span(std::uint16_t crc, const unsigned char* bytes, std::size_t size);

// The three ways, each callable alone so that each is checked on a machine
// that has the instructions.
std::uint16_t Crc16Tables(std::uint16_t crc, const unsigned char* bytes, std::size_t size);
// False (and nothing computed) where the processor lacks them.
bool Crc16Folded(std::uint16_t& crc, const unsigned char* bytes, std::size_t size);
bool Crc16FoldedWide(std::uint16_t& crc, const unsigned char* bytes, std::size_t size);

}  // namespace zorblin
