#include "platform/files/text_reader.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/files/line_start_search.h"
#include "platform/files/mapped_window.h"

namespace zorblin::platform {

namespace {
constexpr char kEndOfText = 0x1A;  // Ctrl-Z

std::string_view WithoutLineEnd(std::string_view line, std::size_t maxChars) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return {line.data(), std::min(line.size(), maxChars)};
}
}  // namespace

TextReader::TextReader(File file, std::size_t bufferSize, std::size_t mapWindow, EndMark endMark)
    : file_(std::move(file)),
      buffer_(std::max<std::size_t>(bufferSize, 1024) + kPadding),
      endMark_(endMark),
      mapWindow_(mapWindow) {}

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
  const void* stop = endMark_ == EndMark::EndsText ? std::memchr(fresh, kEndOfText, got) : nullptr;
  if (stop != nullptr) {
    const auto before = static_cast<std::size_t>(static_cast<const char*>(stop) - fresh);
    endMarkAt_ = file_.Position() - got + before;
    end_ += before;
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

std::uint64_t TextReader::LinesAfterEndMark() {
  if (!endMarkAt_) return 0;
  file_.Seek(*endMarkAt_ + 1);
  std::uint64_t lines = 0;
  bool lineHasText = false;
  std::vector<char> chunk(64 * 1024);
  while (const std::size_t got = file_.Read(chunk.data(), chunk.size())) {
    for (std::size_t i = 0; i < got; ++i) {
      const char c = chunk[i];
      if (c == '\n') {
        lines += lineHasText ? 1 : 0;
        lineHasText = false;
      } else if (c != ' ' && c != '\t' && c != '\r' && c != kEndOfText) {
        lineHasText = true;
      }
    }
  }
  return lines + (lineHasText ? 1 : 0);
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

std::string_view TextReader::ReadLines(std::size_t maxChars) {
  for (;;) {
    const char* start = buffer_.data() + begin_;
    const std::size_t held = end_ - begin_;
    if (sourceDone_) {
      begin_ = end_;
      return {start, held};
    }
    if (const void* last = memrchr(start, '\n', held)) {
      const auto length = static_cast<std::size_t>(static_cast<const char*>(last) - start) + 1;
      begin_ += length;
      return {start, length};
    }
    Compact();
    if (end_ == Capacity()) {
      TakeLongLine(maxChars);
      longLine_.push_back('\n');
      return longLine_;
    }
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
  if (mapWindow_ > 0 && !sourceDone_) {
    if (const auto mapped = SkipMappedFromHere(prefix, wanted, linesPassed, progress)) return *mapped;
  }
  for (;;) {
    // The reader stands at a line start here.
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

// The reader stands at a line start: a long stretch of the file still unread
// is searched where it lies. Nothing when that found nothing (the reader then
// stands where the search goes on) or the stretch was too short to map.
std::optional<TextReader::SkipResult> TextReader::SkipMappedFromHere(
    std::string_view prefix, std::size_t wanted, std::uint64_t& linesPassed,
    const std::function<bool(std::uint64_t)>& progress) {
  const std::uint64_t cursor = file_.Position() - (end_ - begin_);
  // What two buffers hold is not worth a mapping.
  if (file_.Size() < cursor + 2 * std::uint64_t{Capacity()}) return std::nullopt;
  std::uint64_t resume = cursor;
  const SkipResult mapped = SkipMapped(prefix, wanted, resume, linesPassed, progress);
  if (resume != cursor || mapped != SkipResult::End) {
    begin_ = end_ = 0;
    file_.Seek(resume);
  }
  if (mapped != SkipResult::End) return mapped;
  return std::nullopt;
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
