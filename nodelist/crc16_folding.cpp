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

// The bytes after the long loop: sixteen at a time into `folded`, then the
// rest and the folded value itself through the table.
ZORBLIN_FOLDING std::uint16_t FoldRest(__m128i folded, const unsigned char* bytes, std::size_t size) {
  const __m128i by128 = Constants<128>();
  for (; size >= 16; bytes += 16, size -= 16) folded = _mm_xor_si128(Shifted(folded, by128), LoadBlock(bytes));
  const __m128i reverse = _mm_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  unsigned char last[16];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(last), _mm_shuffle_epi8(folded, reverse));
  return Crc16Tables(Crc16Tables(0, last, sizeof last), bytes, size);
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
  const __m128i folded = _mm_xor_si128(_mm_xor_si128(Shifted(a0, Constants<384>()), Shifted(a1, Constants<256>())),
                                       _mm_xor_si128(Shifted(a2, Constants<128>()), a3));
  return FoldRest(folded, bytes, size);
}

// The same folding over 32-byte halves of the wider registers, where the
// processor multiplies in them: four of them take 128 bytes a step, each
// of its two 16-byte blocks moved on by x^1024.
#define ZORBLIN_FOLDING_WIDE __attribute__((target("avx2,vpclmulqdq,pclmul,ssse3")))

ZORBLIN_FOLDING_WIDE inline __m256i LoadWide(const unsigned char* bytes) {
  const __m256i reverse = _mm256_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,  //
                                          0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  return _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes)), reverse);
}

ZORBLIN_FOLDING_WIDE inline __m256i ShiftedWide(__m256i value, __m256i constants) {
  return _mm256_xor_si256(_mm256_clmulepi64_epi128(value, constants, 0x11),
                          _mm256_clmulepi64_epi128(value, constants, 0x00));
}

ZORBLIN_FOLDING_WIDE inline __m128i Low(__m256i lane) { return _mm256_castsi256_si128(lane); }
ZORBLIN_FOLDING_WIDE inline __m128i High(__m256i lane) { return _mm256_extracti128_si256(lane, 1); }

ZORBLIN_FOLDING_WIDE std::uint16_t FoldWide(std::uint16_t crc, const unsigned char* bytes, std::size_t size) {
  __m256i a0 = LoadWide(bytes);
  __m256i a1 = LoadWide(bytes + 32);
  __m256i a2 = LoadWide(bytes + 64);
  __m256i a3 = LoadWide(bytes + 96);
  // The CRC so far goes with the first two bytes: the top of the low half.
  a0 = _mm256_xor_si256(a0, _mm256_set_epi64x(0, 0, static_cast<long long>(std::uint64_t{crc} << 48), 0));
  bytes += 128;
  size -= 128;
  const __m128i step = Constants<1024>();
  const __m256i by1024 = _mm256_broadcastsi128_si256(step);
  for (; size >= 128; bytes += 128, size -= 128) {
    a0 = _mm256_xor_si256(ShiftedWide(a0, by1024), LoadWide(bytes));
    a1 = _mm256_xor_si256(ShiftedWide(a1, by1024), LoadWide(bytes + 32));
    a2 = _mm256_xor_si256(ShiftedWide(a2, by1024), LoadWide(bytes + 64));
    a3 = _mm256_xor_si256(ShiftedWide(a3, by1024), LoadWide(bytes + 96));
  }
  // The eight 16-byte blocks, first to last, each moved on by the blocks
  // that follow it.
  __m128i folded = _mm_xor_si128(Shifted(Low(a0), Constants<896>()), Shifted(High(a0), Constants<768>()));
  folded = _mm_xor_si128(folded, _mm_xor_si128(Shifted(Low(a1), Constants<640>()), Shifted(High(a1), Constants<512>())));
  folded = _mm_xor_si128(folded, _mm_xor_si128(Shifted(Low(a2), Constants<384>()), Shifted(High(a2), Constants<256>())));
  folded = _mm_xor_si128(folded, _mm_xor_si128(Shifted(Low(a3), Constants<128>()), High(a3)));
  return FoldRest(folded, bytes, size);
}

#undef ZORBLIN_FOLDING_WIDE
#undef ZORBLIN_FOLDING

}  // namespace

bool Crc16Folded(std::uint16_t& crc, const unsigned char* bytes, std::size_t size) {
  if (size < 64 || !__builtin_cpu_supports("pclmul") || !__builtin_cpu_supports("ssse3")) return false;
  crc = Fold(crc, bytes, size);
  return true;
}

bool Crc16FoldedWide(std::uint16_t& crc, const unsigned char* bytes, std::size_t size) {
  if (size < 128 || !__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("vpclmulqdq") ||
      !__builtin_cpu_supports("pclmul")) {
    return false;
  }
  crc = FoldWide(crc, bytes, size);
  return true;
}

}  // namespace zorblin

#else

namespace zorblin {

bool Crc16Folded(std::uint16_t&, const unsigned char*, std::size_t) { return false; }
bool Crc16FoldedWide(std::uint16_t&, const unsigned char*, std::size_t) { return false; }

}  // namespace zorblin

#endif
