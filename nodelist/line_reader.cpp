#include "nodelist/line_reader.h"

#include <algorithm>
#include <cstring>

namespace zorblin {

namespace {

constexpr char kEndOfFile = '\x1a';

}  // namespace

LineReader::LineReader(std::unique_ptr<ByteSource> source, std::size_t bufferSize)
    : source_(std::move(source)),
      size_(std::max<std::size_t>(bufferSize, kLongestKept * 2)) {
  buffer_.reset(new char[size_]);
}

std::uint16_t LineReader::Crc() const {
  NodelistCrc crc = crc_;
  if (lineNumber_ > 0 && crcFrom_ < begin_) crc.Add(std::string_view(buffer_.get() + crcFrom_, begin_ - crcFrom_));
  return crc.Value();
}

// The bytes from crcFrom_ to `upTo` go into the CRC, once the first line
// (which carries the CRC) is behind.
void LineReader::AddToCrc(std::size_t upTo) {
  if (lineNumber_ > 0 && crcFrom_ < upTo) crc_.Add(std::string_view(buffer_.get() + crcFrom_, upTo - crcFrom_));
  crcFrom_ = upTo;
}

bool LineReader::Fill() {
  AddToCrc(begin_);
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  crcFrom_ = 0;
  if (end_ == size_) TakeOverlong();
  const std::size_t got = source_->Read(buffer_.get() + end_, size_ - end_);
  end_ += got;
  if (got == 0) sourceDone_ = true;
  eofInBuffer_ = std::memchr(buffer_.get(), kEndOfFile, end_) != nullptr;
  return got > 0;
}

// A whole buffer without a line end: its start is kept, the rest only counted.
void LineReader::TakeOverlong() {
  std::string_view bytes(buffer_.get(), end_);
  AddToCrc(end_);
  overlongCr_ = !bytes.empty() && bytes.back() == '\r';
  if (overlong_.size() < kLongestKept) overlong_.append(bytes.substr(0, kLongestKept - overlong_.size()));
  overlongSize_ += bytes.size();
  begin_ = end_ = crcFrom_ = 0;
}

// A line that ends in LF alone is counted as the list carries it, with CR LF.
void LineReader::CountLineEnd(std::size_t lineFeed, std::string_view raw) {
  if (lineNumber_ == 0) {
    crcFrom_ = lineFeed + 1;
    return;
  }
  const bool afterCr = raw.empty() ? overlongSize_ > 0 && overlongCr_ : raw.back() == '\r';
  if (afterCr) return;
  AddToCrc(lineFeed);
  crc_.Add("\r");
}

bool LineReader::Next(std::string_view& line) {
  for (;;) {
    const char* start = buffer_.get() + begin_;
    const auto* lineEnd = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
    if (lineEnd) {
      const std::string_view raw(start, static_cast<std::size_t>(lineEnd - start));
      CountLineEnd(begin_ + raw.size(), raw);
      begin_ += raw.size() + 1;
      if (overlongSize_ == 0 && !eofInBuffer_ && raw.size() <= kLongestListed) {
        // The line of nearly every list: nothing to join, cut or clean.
        ++lineNumber_;
        line = raw.ends_with('\r') ? raw.substr(0, raw.size() - 1) : raw;
        return true;
      }
      line = Finish(raw);
      return true;
    }
    if (sourceDone_) {
      std::string_view raw(start, end_ - begin_);
      while (!raw.empty() && raw.back() == kEndOfFile) {
        raw.remove_suffix(1);
        seen_.endMark = true;
      }
      // The ^Z that ends the file is not counted.
      AddToCrc(begin_ + raw.size());
      begin_ = crcFrom_ = end_;
      if (raw.empty() && overlongSize_ == 0) return false;
      line = Finish(raw);
      return true;
    }
    Fill();
  }
}

std::string_view LineReader::Finish(std::string_view raw) {
  ++lineNumber_;
  std::string_view text = raw;
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  const std::size_t size = overlongSize_ + text.size();
  const bool joined = overlongSize_ > 0;  // its start may have held a ^Z too
  if (joined) {
    if (overlong_.size() < kLongestKept) overlong_.append(text.substr(0, kLongestKept - overlong_.size()));
    cleaned_ = std::move(overlong_);
    overlong_.clear();
    overlongSize_ = 0;
    text = cleaned_;
  }
  overlongCr_ = false;
  if (size > kLongestListed) {
    if (seen_.longLines++ == 0) seen_.firstLong = lineNumber_;
    if (size > kLongestKept && seen_.firstCut == 0) seen_.firstCut = lineNumber_;
    text = text.substr(0, kLongestKept);
  }
  if ((eofInBuffer_ || joined) && text.find(kEndOfFile) != std::string_view::npos) {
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
