// The nodelist CRC over long spans by carry-less multiplication: the bytes
// seen so far are kept as four 128-bit polynomials congruent to them modulo
// the CRC's polynomial, and each step folds the next 64 bytes in. Since
// the polynomial has degree 16, every x^n it is multiplied by reduces to a
// 16-bit constant, and a 64-bit half times such a constant fits in 128
// bits: no reduction is needed until the end, where the 16 bytes left are
// run through the table.
#include "nodelist/crc16_spans.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <cstring>

namespace zorblin {

namespace {

// x^n modulo x^16 + x^12 + x^5 + 1.
constexpr std::uint64_t PowerModulo(int n) {
  std::uint32_t remainder = 1;
  for (int i = 0; i < n; ++i) {
    remainder <<= 1;
    if (remainder & 0x10000) remainder ^= 0x11021;
  }
  return remainder;
}

#define ZORBLIN_FOLDING __attribute__((target("pclmul,ssse3")))

// A span's sixteen bytes with the first as the highest: bit 127 is the
// first byte's highest bit, the polynomial's highest term.
ZORBLIN_FOLDING inline __m128i LoadBlock(const unsigned char* bytes) {
  const __m128i reverse = _mm_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)), reverse);
}

// `value` times x^distance, reduced to 128 bits: its high half times
// x^(distance + 64), its low half times x^distance.
ZORBLIN_FOLDING inline __m128i Shifted(__m128i value, __m128i constants) {
  return _mm_xor_si128(_mm_clmulepi64_si128(value, constants, 0x11), _mm_clmulepi64_si128(value, constants, 0x00));
}

template <int distance>
ZORBLIN_FOLDING inline __m128i Constants() {
  constexpr std::uint64_t high = PowerModulo(distance + 64);
  constexpr std::uint64_t low = PowerModulo(distance);
  return _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
}

ZORBLIN_FOLDING std::uint16_t Fold(std::uint16_t crc, const unsigned char* bytes, std::size_t size) {
  // Four lanes, named rather than an array, so that they stay in registers.
  __m128i a0 = LoadBlock(bytes);
  __m128i a1 = LoadBlock(bytes + 16);
  __m128i a2 = LoadBlock(bytes + 32);
  __m128i a3 = LoadBlock(bytes + 48);
  // The CRC so far stands for the bytes before: it is added to the first two.
  a0 = _mm_xor_si128(a0, _mm_set_epi64x(static_cast<long long>(std::uint64_t{crc} << 48), 0));
  bytes += 64;
  size -= 64;
  const __m128i by512 = Constants<512>();
  for (; size >= 64; bytes += 64, size -= 64) {
    a0 = _mm_xor_si128(Shifted(a0, by512), LoadBlock(bytes));
    a1 = _mm_xor_si128(Shifted(a1, by512), LoadBlock(bytes + 16));
    a2 = _mm_xor_si128(Shifted(a2, by512), LoadBlock(bytes + 32));
    a3 = _mm_xor_si128(Shifted(a3, by512), LoadBlock(bytes + 48));
  }
  __m128i folded = _mm_xor_si128(_mm_xor_si128(Shifted(a0, Constants<384>()), Shifted(a1, Constants<256>())),
                                 _mm_xor_si128(Shifted(a2, Constants<128>()), a3));
  const __m128i by128 = Constants<128>();
  for (; size >= 16; bytes += 16, size -= 16) folded = _mm_xor_si128(Shifted(folded, by128), LoadBlock(bytes));
  const __m128i reverse = _mm_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  unsigned char last[16];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(last), _mm_shuffle_epi8(folded, reverse));
  return Crc16Tables(Crc16Tables(0, last, sizeof last), bytes, size);
}

#undef ZORBLIN_FOLDING

}  // namespace

bool Crc16Folded(std::uint16_t& crc, const unsigned char* bytes, std::size_t size) {
  if (size < 64 || !__builtin_cpu_supports("pclmul") || !__builtin_cpu_supports("ssse3")) return false;
  crc = Fold(crc, bytes, size);
  return true;
}

}  // namespace zorblin

#else

namespace zorblin {

bool Crc16Folded(std::uint16_t&, const unsigned char*, std::size_t) { return false; }

}  // namespace zorblin

#endif
