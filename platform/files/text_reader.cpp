#include "platform/files/text_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#include "platform/files/mapped_window.h"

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

__attribute__((target("avx2"))) inline std::uint64_t EqualMask64Avx2(const char* at, char c) {
  const __m256i wanted = _mm256_set1_epi8(c);
  const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32));
  const auto lowBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, wanted)));
  const auto highBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, wanted)));
  return (std::uint64_t{highBits} << 32) | lowBits;
}

inline std::uint64_t EqualMask64Sse2(const char* at, char c) {
  const __m128i wanted = _mm_set1_epi8(c);
  std::uint64_t bits = 0;
  for (int part = 0; part < 4; ++part) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * part));
    bits |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted)))} << (16 * part);
  }
  return bits;
}

__attribute__((target("avx2,popcnt,bmi"))) std::size_t NextLineStartAvx2(const char* p, std::size_t from,
                                                                        std::size_t n, char first, bool anyFirst,
                                                                        std::uint64_t& newlines) {
  ZORBLIN_NEXT_LINE_START_BODY(EqualMask64Avx2)
}

std::size_t NextLineStartSse2(const char* p, std::size_t from, std::size_t n, char first, bool anyFirst,
                              std::uint64_t& newlines) {
  ZORBLIN_NEXT_LINE_START_BODY(EqualMask64Sse2)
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

// Whether the line at `line` (its line end, if any, before `limit`) starts
// with `prefix` and holds at least `wanted` characters besides its line end.
bool LineQualifies(const char* line, const char* limit, std::string_view prefix, std::size_t wanted) {
  const void* newline = std::memchr(line, '\n', static_cast<std::size_t>(limit - line));
  std::size_t length = static_cast<std::size_t>((newline ? static_cast<const char*>(newline) : limit) - line);
  if (length > 0 && line[length - 1] == '\r') --length;
  return length >= wanted && (prefix.empty() || std::memcmp(line, prefix.data(), prefix.size()) == 0);
}

// The first qualifying line in `size` bytes of whole lines at `region`, as
// an offset into it, or `size` when none is; `newlines` counts the line ends
// before it. Reads up to 64 bytes past `size`.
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

}  // namespace

TextReader::TextReader(File file, std::size_t bufferSize, std::size_t mapWindow)
    : file_(std::move(file)), buffer_(std::max<std::size_t>(bufferSize, 1024) + kPadding), mapWindow_(mapWindow) {}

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

TextReader::SkipResult TextReader::SkipToLineStartingWith(std::string_view prefix, std::size_t minLength,
                                                          std::size_t maxChars, std::uint64_t& linesPassed,
                                                          const std::function<bool(std::uint64_t)>& progress) {
  // A line qualifies when, cut to maxChars, it is long enough for both.
  const std::size_t wanted = std::max(minLength, prefix.size());
  if (wanted > maxChars) {
    while (!AtEnd()) ReadLine(maxChars), ++linesPassed;
    return SkipResult::End;
  }
  bool mayMap = mapWindow_ > 0;
  for (;;) {
    // The reader stands at a line start here. A long stretch of the file
    // still unread is searched where it lies.
    if (mayMap && !sourceDone_) {
      mayMap = false;
      const std::uint64_t cursor = file_.Position() - (end_ - begin_);
      // What two buffers hold is not worth a mapping.
      if (file_.Size() >= cursor + 2 * std::uint64_t{Capacity()}) {
        std::uint64_t resume = cursor;
        const SkipResult mapped = SkipMapped(prefix, wanted, resume, linesPassed, progress);
        if (resume != cursor || mapped != SkipResult::End) {
          begin_ = end_ = 0;
          file_.Seek(resume);
        }
        if (mapped != SkipResult::End) return mapped;
      }
    }
    if (AtEnd()) return SkipResult::End;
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
        if (LineQualifies(start, buffer_.data() + end_, prefix, wanted)) return SkipResult::Found;
        ReadLine(maxChars);
        ++linesPassed;
        if (!progress(linesPassed)) return SkipResult::Stopped;
        continue;
      }
      limit = static_cast<std::size_t>(static_cast<const char*>(last) - buffer_.data()) + 1;
    }
    std::uint64_t newlines = 0;
    const std::size_t size = limit - begin_;
    const std::size_t q = FindQualifyingLine(buffer_.data() + begin_, size, prefix, wanted, newlines);
    if (q < size) {
      linesPassed += newlines;
      begin_ += q;
      return SkipResult::Found;
    }
    // A last line without a line end counts too.
    const bool openLine = limit > begin_ && buffer_[limit - 1] != '\n';
    linesPassed += newlines + (openLine ? 1 : 0);
    begin_ = limit;
    if (!progress(linesPassed)) return SkipResult::Stopped;
  }
}

// The search over mapped windows of the file, from `cursor`, a line start,
// in steps of a buffer's size. Found and Stopped leave `cursor` at the line
// found or the line to go on from; End means the rest is read from `cursor`:
// the file's last stretch (the search reads a little past each step), a
// Ctrl-Z, a line longer than a window, a file that cannot be mapped or one
// that shrank meanwhile.
TextReader::SkipResult TextReader::SkipMapped(std::string_view prefix, std::size_t wanted, std::uint64_t& cursor,
                                              std::uint64_t& linesPassed,
                                              const std::function<bool(std::uint64_t)>& progress) {
  MappedReadGuard guard;
  for (;;) {
    const std::uint64_t size = file_.Size();
    if (size <= cursor) return SkipResult::End;
    const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(size - cursor, mapWindow_));
    const bool reachesTheEnd = length == size - cursor;
    const std::optional<MappedWindow> window = MappedWindow::Map(file_, cursor, length);
    if (!window || window->Size() <= kPadding) return SkipResult::End;
    const char* const base = window->Data();
    const std::size_t usable = window->Size() - kPadding;
    std::size_t at = 0;
    while (at < usable) {
      const std::size_t stepEnd = std::min(at + Capacity(), usable);
      // What a step learns, kept in plain values: a fault leaves it by a jump.
      enum class Step { Passed, Found, NoLineEnd, EndOfText } step = Step::NoLineEnd;
      std::size_t next = at;
      std::uint64_t newlines = 0;
      const bool read = guard.Run(*window, [&] {
        const char* region = base + at;
        const std::size_t span = stepEnd - at;
        if (std::memchr(region, kEndOfText, span) != nullptr) {
          step = Step::EndOfText;
          return;
        }
        const void* last = memrchr(region, '\n', span);
        if (last == nullptr) return;
        const auto whole = static_cast<std::size_t>(static_cast<const char*>(last) - region) + 1;
        const std::size_t q = FindQualifyingLine(region, whole, prefix, wanted, newlines);
        step = q < whole ? Step::Found : Step::Passed;
        next = at + std::min(q, whole);
      });
      if (!read || step == Step::EndOfText) return SkipResult::End;
      if (step == Step::NoLineEnd) break;
      linesPassed += newlines;
      cursor += next - at;
      at = next;
      if (step == Step::Found) return SkipResult::Found;
      if (!progress(linesPassed)) return SkipResult::Stopped;
    }
    // The next window starts at the line after the last one passed. A
    // window that held no whole line, or the file's end, leaves the rest to
    // reading.
    if (at == 0 || reachesTheEnd) return SkipResult::End;
  }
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
