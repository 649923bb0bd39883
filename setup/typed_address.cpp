#include "setup/typed_address.h"

#include <cstdint>

namespace zorblin {

namespace {

// Reads the digits at the front of `text` as a 16-bit number and takes them
// off; nothing when there are none or the number is too large.
std::optional<std::uint16_t> TakeNumber(std::string_view& text) {
  std::uint32_t value = 0;
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
    value = value * 10 + static_cast<std::uint32_t>(text[digits] - '0');
    if (value > 0xFFFF) return std::nullopt;
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  text.remove_prefix(digits);
  return static_cast<std::uint16_t>(value);
}

bool TakeSeparator(std::string_view& text, char separator) {
  if (text.empty() || text.front() != separator) return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

std::optional<FidoAddress> ParseTypedAddress(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (const auto at = text.find('@'); at != std::string_view::npos) text = text.substr(0, at);

  FidoAddress address;
  const auto zone = TakeNumber(text);
  if (!zone || !TakeSeparator(text, ':')) return std::nullopt;
  const auto net = TakeNumber(text);
  if (!net || !TakeSeparator(text, '/')) return std::nullopt;
  const auto node = TakeNumber(text);
  if (!node) return std::nullopt;
  address = {*zone, *net, *node, 0};
  if (TakeSeparator(text, '.')) {
    const auto point = TakeNumber(text);
    if (!point) return std::nullopt;
    address.point = *point;
  }
  if (!text.empty()) return std::nullopt;
  return address;
}

}  // namespace zorblin
