#pragma once

#include <cstdint>

#if defined(__x86_64__)
#include <emmintrin.h>
#define ZORBLIN_HAS_BYTE_MASKS 1
#endif

namespace zorblin::platform {

#if defined(__x86_64__)
// Which of the 64 bytes at `at` are `c`: bit i for byte i. Sixteen bytes a
// compare, which every x86-64 processor has.
[[gnu::always_inline]] inline std::uint64_t ByteMask64(const char* at, char c) {
  const __m128i wanted = _mm_set1_epi8(c);
  const auto part = [&](int index) -> std::uint64_t {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * index));
    return static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted)));
  };
  return part(0) | (part(1) << 16) | (part(2) << 32) | (part(3) << 48);
}

// Whether any of the 64 bytes at `at` is `c`: cheaper than the mask, for a
// byte that is nearly never there.
[[gnu::always_inline]] inline bool ByteIn64(const char* at, char c) {
  const __m128i wanted = _mm_set1_epi8(c);
  const auto part = [&](int index) {
    return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * index)), wanted);
  };
  return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(part(0), part(1)), _mm_or_si128(part(2), part(3)))) != 0;
}
#endif

}  // namespace zorblin::platform
