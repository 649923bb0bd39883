#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zorblin::testing {

// The bytes of a stored message, put together field by field.
class MessageBytes {
 public:
  MessageBytes() : bytes_(190, '\0') {}

  MessageBytes& Text(std::size_t offset, std::string_view text) {
    bytes_.replace(offset, text.size(), text);
    return *this;
  }
  MessageBytes& Word(std::size_t offset, std::uint16_t value) {
    bytes_[offset] = static_cast<char>(value & 0xFF);
    bytes_[offset + 1] = static_cast<char>(value >> 8);
    return *this;
  }
  MessageBytes& Body(std::string_view text) {
    bytes_ += text;
    return *this;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// DOS time and date words, as FTS-0001 stamps store them.
constexpr std::uint16_t DosTime(int hour, int minute, int second) {
  return static_cast<std::uint16_t>(hour * 2048 + minute * 32 + second / 2);
}
constexpr std::uint16_t DosDate(int year, int month, int day) {
  return static_cast<std::uint16_t>((year - 1980) * 512 + month * 32 + day);
}

// A 16-bit field of a message read back.
inline std::uint16_t WordAt(std::string_view bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[offset]) |
                                    static_cast<std::uint8_t>(bytes[offset + 1]) << 8);
}

}  // namespace zorblin::testing
