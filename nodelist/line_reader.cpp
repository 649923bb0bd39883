#include "nodelist/line_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zorblin {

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
  blockFrom_ = blockEnd_ = 0;
  if (end_ == size_) TakeOverlong();
  const std::size_t got = source_->Read(buffer_.get() + end_, size_ - end_);
  end_ += got;
  if (got == 0) sourceDone_ = true;
  endMarkAt_ = 0;
  return got > 0;
}

// The ^Zs among `count` bytes from `from`: the last is remembered.
void LineReader::NoteEndMarks(std::size_t from, std::size_t count) {
  if (const void* mark = memrchr(buffer_.get() + from, kEndMark, count)) {
    endMarkAt_ = std::max(endMarkAt_, static_cast<std::size_t>(static_cast<const char*>(mark) - buffer_.get()) + 1);
  }
}

#if defined(ZORBLIN_HAS_BYTE_MASKS)
namespace {

constexpr std::size_t kBlock = 64;
// A block is looked at when what was read reaches the eight bytes that
// follow a line end at its last byte.
constexpr std::size_t kLook = kBlock + 9;

// Whether the eight bytes at `line` start an ordinary node's line: a comma,
// one to four digits, a comma. Read as one word, without a branch: a byte
// is a digit when its distance from '0' is under ten.
[[gnu::always_inline]] inline bool StartsNodeLine(const char* line) {
  std::uint64_t word;
  std::memcpy(&word, line, sizeof word);
  const std::uint64_t distance = word ^ 0x3030303030303030;
  const std::uint64_t notDigit =
      (((distance & 0x7F7F7F7F7F7F7F7F) + 0x7676767676767676) | distance) & 0x8080808080808080;
  const int digits = std::min(std::countr_zero(notDigit >> 8) / 8, 5);
  const bool comma = (word & 0xFF) == ',';
  const bool closed = ((word >> (8 * (digits + 1))) & 0xFF) == ',';
  return comma & (digits >= 1) & (digits <= 4) & closed;
}

// The lines passed so far and where passing goes on.
struct NodeRun {
  std::size_t start;          // the next line: its start is checked
  std::size_t lastStart = 0;  // the last line passed, up to its CR
  std::size_t lastEnd = 0;
  int passed = 0;
  bool endMark = false;  // passing stopped at a block with a ^Z, at `block`
  std::size_t block = 0;
};

// Whether the line from `run.start` to the LF at `lineFeed` may be passed:
// it is short and ended by CR LF.
[[gnu::always_inline]] inline bool PlainEnd(const char* data, std::size_t lineFeed, const NodeRun& run) {
  return (lineFeed - run.start <= LineReader::kLongestListed) & (data[lineFeed - 1] == '\r');
}

// Passes the node lines in data[run.start, end), up to the first line that
// is not one: a block's line ends come as one mask, each checked in turn.
template <typename Masks>
[[gnu::always_inline]] inline void PassNodeRun(const char* data, std::size_t end, NodeRun& run) {
  for (std::size_t block = run.start; end - block >= kLook; block += kBlock) {
    if (Masks::In(data + block, LineReader::kEndMark)) {
      run.endMark = true;
      run.block = block;
      return;
    }
    for (std::uint64_t left = Masks::Mask(data + block, '\n'); left != 0; left &= left - 1) {
      const std::size_t lineFeed = block + static_cast<std::size_t>(std::countr_zero(left));
      if (!PlainEnd(data, lineFeed, run)) return;
      run.lastStart = run.start;
      run.lastEnd = lineFeed - 1;
      ++run.passed;
      run.start = lineFeed + 1;
      if (!StartsNodeLine(data + run.start)) return;
    }
  }
}

void PassNodeRunSse2(const char* data, std::size_t end, NodeRun& run) {
  PassNodeRun<platform::ByteMasksSse2>(data, end, run);
}

// Everything inlined into it, so that the masks are made in its registers.
__attribute__((target("avx2,bmi,bmi2"), flatten)) void PassNodeRunAvx2(const char* data, std::size_t end,
                                                                       NodeRun& run) {
  PassNodeRun<platform::ByteMasksAvx2>(data, end, run);
}

using NodeRunPass = void (*)(const char*, std::size_t, NodeRun&);

NodeRunPass ChooseNodeRunPass() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2") ? PassNodeRunAvx2 : PassNodeRunSse2;
}

}  // namespace
#endif

std::string_view LineReader::PassNodeLines() {
#if defined(ZORBLIN_HAS_BYTE_MASKS)
  const char* data = buffer_.get();
  if (lineNumber_ == 0 || overlongSize_ > 0 || endMarkAt_ > begin_ || end_ - begin_ < kLook) return {};
  if (!StartsNodeLine(data + begin_)) return {};
  static const NodeRunPass pass = ChooseNodeRunPass();
  NodeRun run{begin_};
  pass(data, end_, run);
  if (run.endMark) NoteEndMarks(run.block, kBlock);
  begin_ = run.start;
  lineNumber_ += run.passed;
  if (run.passed == 0) return {};
  return std::string_view(data + run.lastStart, run.lastEnd - run.lastStart);
#else
  return {};
#endif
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

bool LineReader::NextOther(std::string_view& line) {
  for (;;) {
    const char* start = buffer_.get() + begin_;
    const std::size_t lineFeed = FindLineFeed(begin_);
    if (lineFeed != kNoLineFeed) {
      const std::string_view raw(start, lineFeed - begin_);
      CountLineEnd(lineFeed, raw);
      begin_ = lineFeed + 1;
      line = Finish(raw);
      return true;
    }
    if (sourceDone_) {
      std::string_view raw(start, end_ - begin_);
      while (!raw.empty() && raw.back() == kEndMark) {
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
  const bool joined = overlongSize_ > 0;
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
  if (text.find(kEndMark) != std::string_view::npos) {
    if (seen_.firstMiddleEof == 0) seen_.firstMiddleEof = lineNumber_;
    std::string without;
    for (const char c : text) {
      if (c != kEndMark) without.push_back(c);
    }
    cleaned_ = std::move(without);
    text = cleaned_;
  }
  return text;
}

}  // namespace zorblin
