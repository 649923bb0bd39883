#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorblin {

// The CRC-16 of a nodelist as FTS-5000 gives it: polynomial
// x^16 + x^12 + x^5 + 1, initial value 0, the bits of each byte taken from
// the highest. Fed in pieces, best in long ones.
class NodelistCrc {
 public:
  void Add(std::string_view bytes);
  // A line as the list carries it: its text, then CR LF.
  void AddLine(std::string_view text) {
    Add(text);
    Add("\r\n");
  }
  std::uint16_t Value() const { return value_; }

 private:
  std::uint16_t value_ = 0;
};

// What the first line of a nodelist, a nodediff or a pointlist says:
// ";A FidoNet Nodelist for Friday, July 3, 1987 -- Day number 184 : 15943".
struct NodelistHeader {
  std::optional<std::uint16_t> crc;  // the five digits after the last colon
  std::string date;                  // "Friday, July 3, 1987"; empty when not given
  int dateKey = 0;                   // 19870703; 0 when the date cannot be read
};
NodelistHeader ParseNodelistHeader(std::string_view line);

}  // namespace zorblin
