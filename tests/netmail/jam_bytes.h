/*
 * Reads a JAM base's .jhr headers, .jdx index and .jdt text into plain structs using only fixed
 * little-endian offsets, so tests can check the writer's bytes without its own codecs. ReadRawBase
 * takes the base fields from the start of the .jhr, then walks the index in 8-byte entries. For
 * each entry it follows the header offset into the .jhr and reads that header, its subfields and
 * its text.
 */
#pragma once

// A JAM base read back with nothing but the format's offsets, to check what
// the writer put where, independently of the codecs under test.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zorblin::testing {

inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened yields an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::uint32_t Little32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  // Bytes are taken from the highest one down, so the byte at `at` ends up lowest. For example, 01
  // 02 03 04 gives 0x04030201. at() throws when the data is too short.
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes.at(at + static_cast<std::size_t>(i)));
  return value;
}

inline std::uint16_t Little16(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes.at(at)) |
                                    static_cast<std::uint8_t>(bytes.at(at + 1)) << 8);
}

struct RawSubfield {
  std::uint16_t id;
  std::string data;
  bool operator==(const RawSubfield&) const = default;
};

struct RawMessage {
  std::uint32_t indexCrc = 0;
  std::uint32_t offset = 0;
  std::string signature;
  std::uint16_t revision = 0;
  std::uint32_t subfieldLength = 0;
  std::uint32_t msgidCrc = 0, replyCrc = 0, dateWritten = 0, dateProcessed = 0, number = 0, attribute = 0;
  std::uint32_t passwordCrc = 0;
  std::vector<RawSubfield> subfields;
  std::string text;
};

struct RawBase {
  std::string signature;
  std::uint32_t modCounter = 0, active = 0, passwordCrc = 0, baseNumber = 0;
  std::vector<RawMessage> messages;  // in index order
};

inline RawBase ReadRawBase(const std::filesystem::path& stem) {
  const std::string jhr = FileBytes(stem.string() + ".jhr");
  const std::string jdx = FileBytes(stem.string() + ".jdx");
  const std::string jdt = FileBytes(stem.string() + ".jdt");
  RawBase base;
  base.signature = jhr.substr(0, 4);
  base.modCounter = Little32(jhr, 8);
  base.active = Little32(jhr, 12);
  base.passwordCrc = Little32(jhr, 16);
  base.baseNumber = Little32(jhr, 20);
  // Each index entry is a 4-byte CRC and a 4-byte header offset. A trailing partial entry is
  // ignored.
  for (std::size_t at = 0; at + 8 <= jdx.size(); at += 8) {
    RawMessage m;
    m.indexCrc = Little32(jdx, at);
    m.offset = Little32(jdx, at + 4);
    const std::size_t h = m.offset;
    m.signature = jhr.substr(h, 4);
    m.revision = Little16(jhr, h + 4);
    m.subfieldLength = Little32(jhr, h + 8);
    m.msgidCrc = Little32(jhr, h + 16);
    m.replyCrc = Little32(jhr, h + 20);
    m.dateWritten = Little32(jhr, h + 36);
    m.dateProcessed = Little32(jhr, h + 44);
    m.number = Little32(jhr, h + 48);
    m.attribute = Little32(jhr, h + 52);
    m.passwordCrc = Little32(jhr, h + 68);
    // The text offset is at h+60 and its length at h+64. substr clips a length that runs past the
    // end of the .jdt.
    m.text = jdt.substr(Little32(jhr, h + 60), Little32(jhr, h + 64));
    // Subfields begin after the 76-byte fixed header and fill subfieldLength bytes. Each one is a
    // 16-bit id, two skipped bytes, a 32-bit length, then that many data bytes.
    for (std::size_t s = h + 76; s < h + 76 + m.subfieldLength;) {
      const std::uint32_t length = Little32(jhr, s + 4);
      m.subfields.push_back({Little16(jhr, s), jhr.substr(s + 8, length)});
      s += 8 + length;
    }
    base.messages.push_back(m);
  }
  return base;
}

}  // namespace zorblin::testing
