/*
 * Computes the CRC-16 with polynomial 0x1021, taken most significant bit first, continuing from
 * the caller's value with no final inversion. Crc16Span sends long spans to the folding routines,
 * which report false when the processor lacks what they need, and otherwise uses Crc16Tables.
 * Crc16Tables takes eight bytes a step through eight precomputed tables.
 */
#include "nodelist/crc16_spans.h"

#include <array>

namespace zorblin {

namespace {

constexpr std::uint16_t kPolynomial = 0x1021;

// kTables[k][b]: the CRC of byte b followed by k zero bytes, for the
// eight-bytes-a-step loop.
constexpr std::array<std::array<std::uint16_t, 256>, 8> MakeTables() {
  std::array<std::array<std::uint16_t, 256>, 8> tables{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    unsigned crc = byte << 8;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) ? ((crc << 1) ^ kPolynomial) : (crc << 1);
    tables[0][byte] = static_cast<std::uint16_t>(crc);
  }
  for (std::size_t k = 1; k < 8; ++k) {
    for (unsigned byte = 0; byte < 256; ++byte) {
      const unsigned previous = tables[k - 1][byte];
      // Each further table shifts the previous CRC through one more zero byte. The bits shifted
      // above 16 are dropped by the cast.
      tables[k][byte] = static_cast<std::uint16_t>((previous << 8) ^ tables[0][previous >> 8]);
    }
  }
  return tables;
}

constexpr auto kTables = MakeTables();

// Below this a span is not worth the folding's setup and final reduction.
constexpr std::size_t kShortestFolded = 128;
constexpr std::size_t kShortestWide = 512;

}  // namespace

std::uint16_t Crc16Tables(std::uint16_t crc16, const unsigned char* p, std::size_t size) {
  unsigned crc = crc16;
  while (size >= 8) {
    // Only the first two bytes meet the running CRC, because it is 16 bits wide: its high byte
    // goes with p[0] and its low byte with p[1]. The other six bytes are looked up alone.
    crc = kTables[7][((crc >> 8) ^ p[0]) & 0xFF] ^ kTables[6][(crc ^ p[1]) & 0xFF] ^ kTables[5][p[2]] ^
          kTables[4][p[3]] ^ kTables[3][p[4]] ^ kTables[2][p[5]] ^ kTables[1][p[6]] ^ kTables[0][p[7]];
    p += 8;
    size -= 8;
  }
  while (size-- > 0) crc = ((crc << 8) ^ kTables[0][((crc >> 8) ^ *p++) & 0xFF]) & 0xFFFF;
  return static_cast<std::uint16_t>(crc);
}

std::uint16_t Crc16Span(std::uint16_t crc, const unsigned char* bytes, std::size_t size) {
  // The wide path is tried first from 512 bytes on; if the processor cannot run it, the narrower
  // folding or the tables follow.
  if (size >= kShortestWide && Crc16FoldedWide(crc, bytes, size)) return crc;
  if (size >= kShortestFolded && Crc16Folded(crc, bytes, size)) return crc;
  return Crc16Tables(crc, bytes, size);
}

}  // namespace zorblin
