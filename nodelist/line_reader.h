#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "nodelist/nodelist_crc.h"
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

  explicit LineReader(std::unique_ptr<ByteSource> source, std::size_t bufferSize = 128 * 1024);

  bool Next(std::string_view& line) override;
  int LineNumber() const override { return lineNumber_; }
  std::uint16_t Crc() const;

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
  bool sourceDone_ = false;
  bool eofInBuffer_ = false;   // a ^Z somewhere in the buffer: lines are looked through for it
  int lineNumber_ = 0;
  NodelistCrc crc_;            // of the bytes before crcFrom_
  std::size_t crcFrom_ = 0;    // the buffer's first byte not in crc_ (once past the first line)
  Oddities seen_;
  std::string overlong_;       // the kept start of a line longer than the buffer
  std::size_t overlongSize_ = 0;
  bool overlongCr_ = false;    // the overlong line's last byte so far was a CR
  std::string cleaned_;        // a line without its ^Z
};

}  // namespace zorblin
