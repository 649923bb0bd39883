#include "platform/files/line_start_search.h"

#include "platform/files/byte_masks.h"

#include <bit>
#include <cstring>


namespace zorblin::platform {

namespace {

// The first q in [from, n) that follows a line end and holds `first` (any
// character when `anyFirst`), or n; `newlines` grows by the line ends in
// [from, q). Reads up to 64 bytes past n. Blocks of 64 bytes, compared 32 at
// a time where the processor has AVX2 and 16 at a time elsewhere on x86-64;
// a byte search on other processors.
using LineStartFinder = std::size_t (*)(const char* p, std::size_t from, std::size_t n, char first, bool anyFirst,
                                       std::uint64_t& newlines);

#if defined(__x86_64__)
// Each block gives a mask of its line ends and one of the line ends followed
// by `first`. Only the second is tested: a line end alone costs a population
// count and no branch, so the loop runs at the speed the block is loaded.
// Both instruction-set variants share the body.
#define ZORBLIN_NEXT_LINE_START_BODY(EQUAL_MASK_64)                                                  \
  for (std::size_t i = from; i < n; i += 64) {                                                       \
    std::uint64_t ends = EQUAL_MASK_64(p + i, '\n');                                                 \
    if (n - i < 64) ends &= (std::uint64_t{1} << (n - i)) - 1;                                       \
    const std::uint64_t starts = anyFirst ? ends : ends & EQUAL_MASK_64(p + i + 1, first);           \
    if (starts != 0) {                                                                               \
      const int bit = std::countr_zero(starts);                                                      \
      const std::size_t q = i + static_cast<std::size_t>(bit) + 1;                                   \
      if (q < n) {                                                                                   \
        newlines += static_cast<std::uint64_t>(std::popcount(ends & ((std::uint64_t{2} << bit) - 1))); \
        return q;                                                                                    \
      }                                                                                              \
    }                                                                                                \
    newlines += static_cast<std::uint64_t>(std::popcount(ends));                                     \
  }                                                                                                  \
  return n;

__attribute__((target("avx2,popcnt,bmi"))) std::size_t NextLineStartAvx2(const char* p, std::size_t from,
                                                                        std::size_t n, char first, bool anyFirst,
                                                                        std::uint64_t& newlines) {
  ZORBLIN_NEXT_LINE_START_BODY(ByteMasksAvx2::Mask)
}

std::size_t NextLineStartSse2(const char* p, std::size_t from, std::size_t n, char first, bool anyFirst,
                              std::uint64_t& newlines) {
  ZORBLIN_NEXT_LINE_START_BODY(ByteMask64)
}
#undef ZORBLIN_NEXT_LINE_START_BODY
#else
std::size_t NextLineStartPlain(const char* p, std::size_t from, std::size_t n, char first, bool anyFirst,
                               std::uint64_t& newlines) {
  for (std::size_t i = from; i < n;) {
    const void* end = std::memchr(p + i, '\n', n - i);
    if (end == nullptr) break;
    const std::size_t q = static_cast<std::size_t>(static_cast<const char*>(end) - p) + 1;
    ++newlines;
    if (q < n && (anyFirst || p[q] == first)) return q;
    i = q;
  }
  return n;
}
#endif

LineStartFinder ChooseLineStartFinder() {
#if defined(__x86_64__)
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") ? NextLineStartAvx2 : NextLineStartSse2;
#else
  return NextLineStartPlain;
#endif
}

}  // namespace

bool LineQualifies(const char* line, const char* limit, std::string_view prefix, std::size_t wanted) {
  const void* newline = std::memchr(line, '\n', static_cast<std::size_t>(limit - line));
  std::size_t length = static_cast<std::size_t>((newline ? static_cast<const char*>(newline) : limit) - line);
  if (length > 0 && line[length - 1] == '\r') --length;
  return length >= wanted && (prefix.empty() || std::memcmp(line, prefix.data(), prefix.size()) == 0);
}

std::size_t FindQualifyingLine(const char* region, std::size_t size, std::string_view prefix, std::size_t wanted,
                               std::uint64_t& newlines) {
  static const LineStartFinder nextLineStart = ChooseLineStartFinder();
  const char* limit = region + size;
  if (size == 0 || LineQualifies(region, limit, prefix, wanted)) return 0;
  const char first = prefix.empty() ? '\0' : prefix.front();
  for (std::size_t q = 0; (q = nextLineStart(region, q, size, first, prefix.empty(), newlines)) < size;) {
    if (LineQualifies(region + q, limit, prefix, wanted)) return q;
  }
  return size;
}

}  // namespace zorblin::platform
