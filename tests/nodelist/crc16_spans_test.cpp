// The nodelist CRC over spans, by table and by carry-less folding, against
// a reference that takes one bit at a time; and the line reader's CRC,
// taken over its buffer in spans, against the lines as the list carries
// them.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "nodelist/crc16_spans.h"
#include "nodelist/line_reader.h"
#include "tests/nodelist/piece_source.h"

namespace zorblin {
namespace {

std::uint16_t BitByBit(std::uint16_t crc, std::string_view bytes) {
  unsigned value = crc;
  for (const char c : bytes) {
    value ^= static_cast<unsigned>(static_cast<unsigned char>(c)) << 8;
    for (int bit = 0; bit < 8; ++bit) value = (value & 0x8000) ? ((value << 1) ^ 0x1021) : (value << 1);
    value &= 0xFFFF;
  }
  return static_cast<std::uint16_t>(value);
}

std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// Lengths around every step of both ways (8, 16, 64 bytes and the span the
// folding starts at), from every alignment in a 16-byte block, from a
// CRC of zero and from one carried on.
TEST(Crc16Spans, BothWaysMatchTheBitwiseReference) {
  const std::string pool = RandomBytes(5000, 7);
  const std::size_t lengths[] = {0,   1,   7,   8,   9,   15,  16,  17,  63,   64,   65,   127,  128,  129,
                                 130, 143, 191, 192, 200, 255, 256, 257, 383, 384, 511, 512, 513, 1000, 4093, 4096};
  bool folded = false;
  for (const std::size_t length : lengths) {
    for (std::size_t offset = 0; offset < 16; ++offset) {
      const std::string_view span = std::string_view(pool).substr(offset, length);
      for (const std::uint16_t start : {std::uint16_t{0}, std::uint16_t{0xB5E1}, std::uint16_t{0xFFFF}}) {
        const std::uint16_t expected = BitByBit(start, span);
        EXPECT_EQ(Crc16Tables(start, Bytes(span), span.size()), expected) << length << " from " << offset;
        EXPECT_EQ(Crc16Span(start, Bytes(span), span.size()), expected) << length << " from " << offset;
        std::uint16_t crc = start;
        if (Crc16Folded(crc, Bytes(span), span.size())) {
          folded = true;
          EXPECT_EQ(crc, expected) << "folded: " << length << " from " << offset;
        }
        crc = start;
        if (Crc16FoldedWide(crc, Bytes(span), span.size())) {
          EXPECT_EQ(crc, expected) << "folded wide: " << length << " from " << offset;
        }
      }
    }
  }
  if (!folded) GTEST_SKIP() << "the processor has no carry-less multiply: only the tables were checked";
}

TEST(Crc16Spans, KnownCheckValues) {
  EXPECT_EQ(Crc16Span(0, Bytes("123456789"), 9), 0x31C3);
  // A long span of one repeated byte, folded where possible.
  const std::string ones(100'000, '\xFF');
  EXPECT_EQ(Crc16Span(0, Bytes(ones), ones.size()), BitByBit(0, ones));
}

// What the list's CRC covers: every line after the first as the list
// carries it, a line that ends in LF alone given its CR, the last as it
// ends, the ^Z that ends the file left out.
std::uint16_t CarriedCrc(std::string_view bytes) {
  if (bytes.ends_with('\x1a')) bytes.remove_suffix(1);
  std::string carried;
  std::size_t at = bytes.find('\n') + 1;
  while (at < bytes.size()) {
    const std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) {
      carried += bytes.substr(at);
      break;
    }
    const std::string_view line = bytes.substr(at, end - at);
    carried += line;
    carried += line.ends_with('\r') ? "\n" : "\r\n";
    at = end + 1;
  }
  return BitByBit(0, carried);
}

TEST(LineReaderCrc, SpansOverTheBufferGiveTheCrcOfTheLinesAsCarried) {
  std::vector<std::string> lines = {";A Test Nodelist for Friday, April 10, 2026 -- Day number 100 : 00000"};
  for (int i = 0; i < 400; ++i) {
    lines.push_back("," + std::to_string(i) + ",System_" + std::to_string(i) + ",Town,Sysop,-Unpublished-,300,CM" +
                   std::string(static_cast<std::size_t>(i % 37), 'x'));
  }
  lines[50] = std::string(3000, 'L');           // longer than the smallest buffer
  lines[51] = std::string(2047, 'M') + "\r";    // a CR at the end of a full buffer
  lines[52] = "";
  lines[53] = "with a lone \r inside";
  struct Case {
    const char* name;
    std::string (*ending)(std::size_t index);
    bool endMark;
    bool lastEnded;
  };
  const Case cases[] = {
      {"CR LF", [](std::size_t) { return std::string("\r\n"); }, true, true},
      {"LF", [](std::size_t) { return std::string("\n"); }, true, true},
      {"mixed", [](std::size_t i) { return std::string(i % 3 == 0 ? "\n" : "\r\n"); }, false, true},
      {"last line open", [](std::size_t) { return std::string("\r\n"); }, true, false},
  };
  for (const Case& c : cases) {
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      bytes += lines[i];
      if (i + 1 < lines.size() || c.lastEnded) bytes += c.ending(i);
    }
    if (c.endMark) bytes += "\x1a";
    for (const std::size_t bufferSize : {std::size_t{2048}, std::size_t{4096}, std::size_t{128 * 1024}}) {
      for (const auto& pieces : {std::vector<std::size_t>{1 << 20}, std::vector<std::size_t>{1, 999, 17, 4096}}) {
        LineReader reader(std::make_unique<testing::PieceSource>(bytes, pieces), bufferSize);
        std::string_view line;
        int count = 0;
        while (reader.Next(line)) ++count;
        EXPECT_EQ(count, static_cast<int>(lines.size())) << c.name;
        EXPECT_EQ(reader.Crc(), CarriedCrc(bytes)) << c.name << ", buffer " << bufferSize;
        EXPECT_EQ(reader.Seen().endMark, c.endMark) << c.name;
      }
    }
  }
}

}  // namespace
}  // namespace zorblin
