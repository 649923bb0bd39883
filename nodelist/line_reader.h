#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "nodelist/nodelist_crc.h"
#include "platform/files/byte_masks.h"
#include "platform/files/file.h"

namespace zorblin {

// Bytes of a list, from a file or from an archive member.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `count` bytes; 0 only at the end. Failures raise an exception.
  virtual std::size_t Read(char* into, std::size_t count) = 0;
};

class FileByteSource final : public ByteSource {
 public:
  explicit FileByteSource(platform::File file) : file_(std::move(file)) {}
  std::size_t Read(char* into, std::size_t count) override { return file_.Read(into, count); }

 private:
  platform::File file_;
};

// Lines read once from the start: a list's file, or a list with a diff
// laid over it.
class LineSource {
 public:
  virtual ~LineSource() = default;
  // The next line; false at the end. The view lasts until the next call.
  virtual bool Next(std::string_view& line) = 0;
  virtual int LineNumber() const = 0;
};

// The lines of a nodelist, nodediff or pointlist, read once from the start
// with memory flat in the file's size. A line ends at LF, a CR before it
// dropped; of a line longer than 1,024 characters the first 1,024 are
// given. A ^Z at the end of the file ends the text; one before it is
// passed over and remembered. The CRC runs over every line after the
// first as the list carries it (each with CR LF, the last as it ends), so
// that a list whose line ends were turned into LF still checks; it is
// taken over the buffer's bytes in long spans, broken only where a line
// ends in LF alone.
class LineReader final : public LineSource {
 public:
  static constexpr std::size_t kLongestKept = 1024;
  static constexpr std::size_t kLongestListed = 157;
  static constexpr char kEndMark = '\x1a';  // ^Z

  explicit LineReader(std::unique_ptr<ByteSource> source, std::size_t bufferSize = 128 * 1024);

  // The line of nearly every list (ended by CR LF, short, nothing to join
  // or clean) is given here; anything else by NextOther.
  bool Next(std::string_view& line) override {
    const std::size_t lineFeed = FindLineFeed(begin_);
    if (lineFeed != kNoLineFeed && lineFeed > begin_ && lineFeed - begin_ <= kLongestListed && lineNumber_ > 0 &&
        overlongSize_ == 0 && endMarkAt_ <= begin_ && buffer_[lineFeed - 1] == '\r') {
      line = std::string_view(buffer_.get() + begin_, lineFeed - 1 - begin_);
      begin_ = lineFeed + 1;
      ++lineNumber_;
      return true;
    }
    return NextOther(line);
  }
  int LineNumber() const override { return lineNumber_; }
  std::uint16_t Crc() const;

  // Passes over the lines ahead that are ordinary nodes with nothing of note
  // (",N,..." with N of one to four digits, ended by CR LF, not long, no
  // ^Z), many a step: most of a list is passed without a call per line.
  // Stops before any other line, and where the bytes read run short. Gives
  // the last line passed; empty when none was.
  std::string_view PassNodeLines();

  // What was met that a list should not hold: the first line of each kind
  // (0: none) and how many.
  struct Oddities {
    int firstLong = 0;  // over 157 characters
    int longLines = 0;
    int firstCut = 0;   // over 1,024 characters: its rest not read
    int firstMiddleEof = 0;  // a ^Z before the end
    bool endMark = false;    // the file ended with ^Z
  };
  const Oddities& Seen() const { return seen_; }

 private:
  static constexpr std::size_t kNoLineFeed = static_cast<std::size_t>(-1);
  void NoteEndMarks(std::size_t from, std::size_t count);
  std::size_t FindLineFeed(std::size_t from);
  bool NextOther(std::string_view& line);
  bool Fill();
  void CountLineEnd(std::size_t lineFeed, std::string_view raw);
  void AddToCrc(std::size_t upTo);
  std::string_view Finish(std::string_view raw);
  void TakeOverlong();

  std::unique_ptr<ByteSource> source_;
  std::unique_ptr<char[]> buffer_;  // not cleared: only what was read is looked at
  std::size_t size_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  // The line feeds of the 64 bytes from blockFrom_ (none past end_), as
  // bits: the buffer is searched a block at a time, not a line at a time.
  std::size_t blockFrom_ = 0;
  std::size_t blockEnd_ = 0;  // blockFrom_ + 64, or blockFrom_ while no block is held
  std::uint64_t blockFeeds_ = 0;
  bool sourceDone_ = false;
  // Past the last ^Z the search for line ends met (0: none). A line from
  // before it is looked through for it; the search always covers the
  // line it gives.
  std::size_t endMarkAt_ = 0;
  int lineNumber_ = 0;
  NodelistCrc crc_;            // of the bytes before crcFrom_
  std::size_t crcFrom_ = 0;    // the buffer's first byte not in crc_ (once past the first line)
  Oddities seen_;
  std::string overlong_;       // the kept start of a line longer than the buffer
  std::size_t overlongSize_ = 0;
  bool overlongCr_ = false;    // the overlong line's last byte so far was a CR
  std::string cleaned_;        // a line without its ^Z
};

// The first LF at or after `from` in the bytes read, or kNoLineFeed.
inline std::size_t LineReader::FindLineFeed(std::size_t from) {
#if defined(ZORBLIN_HAS_BYTE_MASKS)
  for (;;) {
    if (from >= blockFrom_ && from < blockEnd_) {
      const std::uint64_t feeds = blockFeeds_ >> (from - blockFrom_);
      if (feeds != 0) return from + static_cast<std::size_t>(std::countr_zero(feeds));
      from = blockEnd_;
    }
    if (end_ - from < 64) break;
    blockFrom_ = from;
    blockEnd_ = from + 64;
    blockFeeds_ = platform::ByteMask64(buffer_.get() + from, '\n');
    if (platform::ByteIn64(buffer_.get() + from, kEndMark)) NoteEndMarks(from, 64);
  }
#endif
  if (from >= end_) return kNoLineFeed;
  const void* found = std::memchr(buffer_.get() + from, '\n', end_ - from);
  const std::size_t lineFeed =
      found ? static_cast<std::size_t>(static_cast<const char*>(found) - buffer_.get()) : end_;
  NoteEndMarks(from, lineFeed - from);
  return found ? lineFeed : kNoLineFeed;
}

}  // namespace zorblin
