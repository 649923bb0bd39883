#include "platform/files/text_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace zorblin::platform {

namespace {
constexpr char kEndOfText = 0x1A;  // Ctrl-Z

std::string_view WithoutLineEnd(std::string_view line, std::size_t maxChars) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return {line.data(), std::min(line.size(), maxChars)};
}
// The first q in [from, n) that follows a line end and holds `first` (any
// character when `anyFirst`), or n; `newlines` grows by the line ends in
// [from, q). Reads up to 32 bytes past n. Blocks of 32 bytes where the
// processor has AVX2, 16 elsewhere on x86-64, a byte search otherwise.
using LineStartFinder = std::size_t (*)(const char* p, std::size_t from, std::size_t n, char first, bool anyFirst,
                                       std::uint64_t& newlines);

#if defined(__x86_64__)
// One block's line ends and starts: bit i of `ends` for a line end at i, of
// `starts` for a line end at i followed by `first`. Both blocks variants
// share what follows.
#define ZORBLIN_NEXT_LINE_START_BODY(kWidth, EQUAL_MASK)                                         \
  for (std::size_t i = from; i < n; i += kWidth) {                                               \
    std::uint64_t ends = EQUAL_MASK(p + i, '\n');                                                \
    if (n - i < kWidth) ends &= (std::uint64_t{1} << (n - i)) - 1;                               \
    if (ends == 0) continue;                                                                     \
    std::uint64_t starts = anyFirst ? ends : ends & EQUAL_MASK(p + i + 1, first);                \
    for (; starts != 0; starts &= starts - 1) {                                                  \
      const int bit = std::countr_zero(starts);                                                  \
      const std::size_t q = i + static_cast<std::size_t>(bit) + 1;                               \
      if (q >= n) break;                                                                         \
      newlines += static_cast<std::uint64_t>(std::popcount(ends & ((std::uint64_t{2} << bit) - 1))); \
      return q;                                                                                  \
    }                                                                                            \
    newlines += static_cast<std::uint64_t>(std::popcount(ends));                                 \
  }                                                                                              \
  return n;

__attribute__((target("avx2"))) inline std::uint64_t EqualMask32(const char* at, char c) {
  const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(block, _mm256_set1_epi8(c))));
}

inline std::uint64_t EqualMask16(const char* at, char c) {
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(c))));
}

__attribute__((target("avx2,popcnt,bmi"))) std::size_t NextLineStartAvx2(const char* p, std::size_t from,
                                                                        std::size_t n, char first, bool anyFirst,
                                                                        std::uint64_t& newlines) {
  ZORBLIN_NEXT_LINE_START_BODY(32, EqualMask32)
}

std::size_t NextLineStartSse2(const char* p, std::size_t from, std::size_t n, char first, bool anyFirst,
                              std::uint64_t& newlines) {
  ZORBLIN_NEXT_LINE_START_BODY(16, EqualMask16)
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

TextReader::TextReader(File file, std::size_t bufferSize)
    : file_(std::move(file)), buffer_(std::max<std::size_t>(bufferSize, 1024) + kPadding) {}

void TextReader::Compact() {
  if (begin_ == 0) return;
  std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
  end_ -= begin_;
  begin_ = 0;
}

void TextReader::Fill() {
  if (sourceDone_) return;
  const std::size_t got = file_.Read(buffer_.data() + end_, Capacity() - end_);
  if (got == 0) {
    sourceDone_ = true;
    return;
  }
  const char* fresh = buffer_.data() + end_;
  if (const void* stop = std::memchr(fresh, kEndOfText, got)) {
    end_ += static_cast<std::size_t>(static_cast<const char*>(stop) - fresh);
    sourceDone_ = true;
    return;
  }
  end_ += got;
}

bool TextReader::AtEnd() {
  while (begin_ == end_ && !sourceDone_) {
    begin_ = end_ = 0;
    Fill();
  }
  return begin_ == end_;
}

std::string_view TextReader::ReadLine(std::size_t maxChars) {
  for (;;) {
    const char* start = buffer_.data() + begin_;
    if (const void* newline = std::memchr(start, '\n', end_ - begin_)) {
      const auto length = static_cast<std::size_t>(static_cast<const char*>(newline) - start);
      begin_ += length + 1;
      return WithoutLineEnd(std::string_view(start, length), maxChars);
    }
    if (sourceDone_) {
      const std::string_view rest(start, end_ - begin_);
      begin_ = end_;
      return WithoutLineEnd(rest, maxChars);
    }
    Compact();
    if (end_ == Capacity()) return TakeLongLine(maxChars);
    Fill();
  }
}

bool TextReader::LineMatches(std::size_t start, std::size_t limit, std::string_view prefix,
                             std::size_t wanted) const {
  const char* line = buffer_.data() + start;
  const void* newline = std::memchr(line, '\n', limit - start);
  std::size_t length = newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - line) : limit - start;
  if (length > 0 && line[length - 1] == '\r') --length;
  return length >= wanted && (prefix.empty() || std::memcmp(line, prefix.data(), prefix.size()) == 0);
}

TextReader::SkipResult TextReader::SkipToLineStartingWith(std::string_view prefix, std::size_t minLength,
                                                          std::size_t maxChars, std::uint64_t& linesPassed,
                                                          const std::function<bool(std::uint64_t)>& progress) {
  // A line qualifies when, cut to maxChars, it is long enough for both.
  const std::size_t wanted = std::max(minLength, prefix.size());
  if (wanted > maxChars) {
    while (!AtEnd()) ReadLine(maxChars), ++linesPassed;
    return SkipResult::End;
  }
  const char first = prefix.empty() ? '\0' : prefix.front();
  while (!AtEnd()) {
    // Whole lines only: up to the last line end held, or all at the end.
    std::size_t limit = end_;
    if (!sourceDone_) {
      const char* start = buffer_.data() + begin_;
      const void* last = memrchr(start, '\n', end_ - begin_);
      if (last == nullptr) {
        if (begin_ > 0 || end_ < Capacity()) {
          Compact();
          Fill();
          continue;
        }
        // One line fills the buffer: its first characters decide, and
        // ReadLine takes it as the long line it is.
        if (LineMatches(begin_, end_, prefix, wanted)) return SkipResult::Found;
        ReadLine(maxChars);
        ++linesPassed;
        if (!progress(linesPassed)) return SkipResult::Stopped;
        continue;
      }
      limit = static_cast<std::size_t>(static_cast<const char*>(last) - buffer_.data()) + 1;
    }
    if (LineMatches(begin_, limit, prefix, wanted)) return SkipResult::Found;
    static const LineStartFinder nextLineStart = ChooseLineStartFinder();
    const char* region = buffer_.data() + begin_;
    const std::size_t size = limit - begin_;
    std::uint64_t newlines = 0;
    for (std::size_t q = 0; (q = nextLineStart(region, q, size, first, prefix.empty(), newlines)) < size;) {
      if (LineMatches(begin_ + q, limit, prefix, wanted)) {
        linesPassed += newlines;
        begin_ += q;
        return SkipResult::Found;
      }
    }
    // A last line without a line end counts too.
    const bool openLine = limit > begin_ && buffer_[limit - 1] != '\n';
    linesPassed += newlines + (openLine ? 1 : 0);
    begin_ = limit;
    if (!progress(linesPassed)) return SkipResult::Stopped;
  }
  return SkipResult::End;
}

// A line longer than the whole buffer: keep its first characters and skip to
// its end.
std::string_view TextReader::TakeLongLine(std::size_t maxChars) {
  longLine_.assign(buffer_.data(), std::min(maxChars, end_));
  for (;;) {
    const char* start = buffer_.data() + begin_;
    if (const void* newline = std::memchr(start, '\n', end_ - begin_)) {
      begin_ += static_cast<std::size_t>(static_cast<const char*>(newline) - start) + 1;
      break;
    }
    begin_ = end_ = 0;
    if (sourceDone_) break;
    Fill();
  }
  return longLine_;
}

}  // namespace zorblin::platform
