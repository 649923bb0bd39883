#pragma once

// A reader of type-2+ packets for the tests, written from the layout alone
// (offsets spelled out here, not taken from the writer), so that what the
// writer puts down is read back by a second hand.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorblin::testing {

struct ReadPackedMessage {
  std::uint16_t origNode = 0, destNode = 0, origNet = 0, destNet = 0, attribute = 0, cost = 0;
  std::string date;  // the 19 characters before the date's 0 byte
  std::string to, from, subject;
  std::vector<std::string> lines;  // the text split at carriage returns
};

struct ReadPacket {
  std::uint16_t origNode = 0, destNode = 0, year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  std::uint16_t baud = 0, type = 0, origNet = 0, destNet = 0;
  std::uint8_t productLow = 0, revisionMajor = 0, productHigh = 0, revisionMinor = 0;
  std::string password;  // up to the first 0 byte of the 8
  std::uint16_t qOrigZone = 0, qDestZone = 0, auxNet = 0, capabilityCopy = 0, capability = 0;
  std::uint16_t origZone = 0, destZone = 0, origPoint = 0, destPoint = 0;
  std::uint32_t productData = 0;
  std::vector<ReadPackedMessage> messages;
};

inline std::uint16_t Word(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

inline std::optional<std::string> ZeroEnded(std::string_view b, std::size_t& at) {
  const std::size_t end = b.find('\0', at);
  if (end == std::string_view::npos) return std::nullopt;
  std::string text(b.substr(at, end - at));
  at = end + 1;
  return text;
}

// None when the bytes are not a whole packet: header, messages of type 2,
// and the two 0 bytes at the very end.
inline std::optional<ReadPacket> ReadPacketBytes(std::string_view b) {
  if (b.size() < 60) return std::nullopt;
  ReadPacket p;
  p.origNode = Word(b, 0);
  p.destNode = Word(b, 2);
  p.year = Word(b, 4);
  p.month = Word(b, 6);
  p.day = Word(b, 8);
  p.hour = Word(b, 10);
  p.minute = Word(b, 12);
  p.second = Word(b, 14);
  p.baud = Word(b, 16);
  p.type = Word(b, 18);
  p.origNet = Word(b, 20);
  p.destNet = Word(b, 22);
  p.productLow = static_cast<std::uint8_t>(b[24]);
  p.revisionMajor = static_cast<std::uint8_t>(b[25]);
  p.password = std::string(b.substr(26, 8).substr(0, b.substr(26, 8).find('\0')));
  p.qOrigZone = Word(b, 34);
  p.qDestZone = Word(b, 36);
  p.auxNet = Word(b, 38);
  p.capabilityCopy = Word(b, 40);
  p.productHigh = static_cast<std::uint8_t>(b[42]);
  p.revisionMinor = static_cast<std::uint8_t>(b[43]);
  p.capability = Word(b, 44);
  p.origZone = Word(b, 46);
  p.destZone = Word(b, 48);
  p.origPoint = Word(b, 50);
  p.destPoint = Word(b, 52);
  p.productData = Word(b, 54) | static_cast<std::uint32_t>(Word(b, 56)) << 16;
  std::size_t at = 58;
  while (true) {
    if (at + 2 > b.size()) return std::nullopt;
    const std::uint16_t type = Word(b, at);
    if (type == 0) break;
    if (type != 2 || at + 34 > b.size()) return std::nullopt;
    ReadPackedMessage m;
    m.origNode = Word(b, at + 2);
    m.destNode = Word(b, at + 4);
    m.origNet = Word(b, at + 6);
    m.destNet = Word(b, at + 8);
    m.attribute = Word(b, at + 10);
    m.cost = Word(b, at + 12);
    if (b[at + 33] != '\0') return std::nullopt;
    m.date = std::string(b.substr(at + 14, 19));
    at += 34;
    const auto to = ZeroEnded(b, at);
    const auto from = to ? ZeroEnded(b, at) : std::nullopt;
    const auto subject = from ? ZeroEnded(b, at) : std::nullopt;
    const auto text = subject ? ZeroEnded(b, at) : std::nullopt;
    if (!text) return std::nullopt;
    m.to = *to;
    m.from = *from;
    m.subject = *subject;
    std::size_t start = 0;
    while (start < text->size()) {
      const std::size_t cr = text->find('\r', start);
      const std::size_t end = cr == std::string::npos ? text->size() : cr;
      m.lines.push_back(text->substr(start, end - start));
      start = end + 1;
    }
    p.messages.push_back(std::move(m));
  }
  if (at + 2 != b.size()) return std::nullopt;  // the end is the file's end
  return p;
}

}  // namespace zorblin::testing
