#include "platform/files/text_reader.h"

#include <algorithm>
#include <cstring>

namespace zorblin::platform {

namespace {
constexpr char kEndOfText = 0x1A;  // Ctrl-Z

std::string_view WithoutLineEnd(std::string_view line, std::size_t maxChars) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line.substr(0, std::min(line.size(), maxChars));
}
}  // namespace

TextReader::TextReader(File file, std::size_t bufferSize)
    : file_(std::move(file)), buffer_(std::max<std::size_t>(bufferSize, 1024)) {}

void TextReader::Compact() {
  if (begin_ == 0) return;
  std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
  end_ -= begin_;
  begin_ = 0;
}

void TextReader::Fill() {
  if (sourceDone_) return;
  const std::size_t got = file_.Read(buffer_.data() + end_, buffer_.size() - end_);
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
    if (end_ == buffer_.size()) return TakeLongLine(maxChars);
    Fill();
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
