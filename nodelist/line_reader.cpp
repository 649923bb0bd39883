#include "nodelist/line_reader.h"

#include <algorithm>
#include <cstring>

namespace zorblin {

namespace {

constexpr char kEndOfFile = '\x1a';

}  // namespace

LineReader::LineReader(std::unique_ptr<ByteSource> source, std::size_t bufferSize)
    : source_(std::move(source)), buffer_(std::max<std::size_t>(bufferSize, kLongestKept * 2)) {}

bool LineReader::Fill() {
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == buffer_.size()) TakeOverlong();
  const std::size_t got = source_->Read(buffer_.data() + end_, buffer_.size() - end_);
  end_ += got;
  if (got == 0) sourceDone_ = true;
  return got > 0;
}

// A whole buffer without a line end: its start is kept, the rest only counted.
void LineReader::TakeOverlong() {
  std::string_view bytes(buffer_.data(), end_);
  const bool inCrc = lineNumber_ > 0;
  if (inCrc && pendingCr_) crc_.Add("\r");
  pendingCr_ = !bytes.empty() && bytes.back() == '\r';
  if (inCrc) crc_.Add(pendingCr_ ? bytes.substr(0, bytes.size() - 1) : bytes);
  if (overlong_.size() < kLongestKept) overlong_.append(bytes.substr(0, kLongestKept - overlong_.size()));
  overlongSize_ += bytes.size();
  begin_ = end_ = 0;
}

bool LineReader::Next(std::string_view& line) {
  for (;;) {
    const char* start = buffer_.data() + begin_;
    const auto* lineEnd = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
    if (lineEnd) {
      const std::string_view raw(start, static_cast<std::size_t>(lineEnd - start));
      begin_ += raw.size() + 1;
      line = Finish(raw, true);
      return true;
    }
    if (sourceDone_) {
      std::string_view raw(start, end_ - begin_);
      begin_ = end_;
      while (!raw.empty() && raw.back() == kEndOfFile) {
        raw.remove_suffix(1);
        seen_.endMark = true;
      }
      if (raw.empty() && overlongSize_ == 0) return false;
      line = Finish(raw, false);
      return true;
    }
    Fill();
  }
}

std::string_view LineReader::Finish(std::string_view raw, bool ended) {
  ++lineNumber_;
  const bool inCrc = lineNumber_ > 1;
  std::string_view text = raw;
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  if (inCrc) {
    if (pendingCr_ && !(ended && raw.empty())) crc_.Add("\r");
    if (ended) {
      crc_.AddLine(text);
    } else {
      crc_.Add(raw);
    }
  }
  pendingCr_ = false;
  const std::size_t size = overlongSize_ + text.size();
  if (overlongSize_ > 0) {
    if (overlong_.size() < kLongestKept) overlong_.append(text.substr(0, kLongestKept - overlong_.size()));
    cleaned_ = std::move(overlong_);
    overlong_.clear();
    overlongSize_ = 0;
    text = cleaned_;
  }
  if (size > kLongestListed) {
    if (seen_.longLines++ == 0) seen_.firstLong = lineNumber_;
    if (size > kLongestKept && seen_.firstCut == 0) seen_.firstCut = lineNumber_;
    text = text.substr(0, kLongestKept);
  }
  if (text.find(kEndOfFile) != std::string_view::npos) {
    if (seen_.firstMiddleEof == 0) seen_.firstMiddleEof = lineNumber_;
    std::string without;
    for (const char c : text) {
      if (c != kEndOfFile) without.push_back(c);
    }
    cleaned_ = std::move(without);
    text = cleaned_;
  }
  return text;
}

}  // namespace zorblin
