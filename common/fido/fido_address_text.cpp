#include "common/fido/fido_address_text.h"

#include <cstdint>

namespace zorblin {

namespace {

// A decimal 16-bit number at the front of `text`, which is advanced past it.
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

bool TakeChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

std::optional<FidoAddress> ParseFidoAddress(std::string_view text) {
  if (const auto at = text.find('@'); at != std::string_view::npos) text = text.substr(0, at);
  const auto zone = TakeNumber(text);
  if (!zone || !TakeChar(text, ':')) return std::nullopt;
  const auto net = TakeNumber(text);
  if (!net || !TakeChar(text, '/')) return std::nullopt;
  const auto node = TakeNumber(text);
  if (!node) return std::nullopt;
  FidoAddress address{*zone, *net, *node, 0};
  if (TakeChar(text, '.')) {
    const auto point = TakeNumber(text);
    if (!point) return std::nullopt;
    address.point = *point;
  }
  if (!text.empty()) return std::nullopt;
  return address;
}

std::string FidoAddressText(const FidoAddress& address) {
  std::string text =
      std::to_string(address.zone) + ":" + std::to_string(address.net) + "/" + std::to_string(address.node);
  if (address.point != 0) text += "." + std::to_string(address.point);
  return text;
}

}  // namespace zorblin
