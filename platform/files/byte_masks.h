#pragma once

#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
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

// The same, 32 bytes a compare, for code built for processors with AVX2
// (a function with that target, chosen where the processor has it).
struct ByteMasksAvx2 {
  __attribute__((target("avx2"))) static std::uint64_t Mask(const char* at, char c) {
    const __m256i wanted = _mm256_set1_epi8(c);
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32));
    const auto lowBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, wanted)));
    const auto highBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, wanted)));
    return (std::uint64_t{highBits} << 32) | lowBits;
  }
  __attribute__((target("avx2"))) static bool In(const char* at, char c) {
    const __m256i wanted = _mm256_set1_epi8(c);
    const __m256i low = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)), wanted);
    const __m256i high = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32)), wanted);
    return !_mm256_testz_si256(_mm256_or_si256(low, high), _mm256_or_si256(low, high));
  }
};

// ByteMask64 and ByteIn64 as a type, beside ByteMasksAvx2.
struct ByteMasksSse2 {
  [[gnu::always_inline]] static std::uint64_t Mask(const char* at, char c) { return ByteMask64(at, c); }
  [[gnu::always_inline]] static bool In(const char* at, char c) { return ByteIn64(at, c); }
};
#endif

}  // namespace zorblin::platform
