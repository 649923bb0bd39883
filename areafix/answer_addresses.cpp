#include "areafix/answer_addresses.h"

#include "common/fido/fido_address_text.h"
#include "common/text/text_helpers.h"

namespace zorblin {

namespace {

bool SameNetNodePoint(const FidoAddress& a, const FidoAddress& b) {
  return a.net == b.net && a.node == b.node && a.point == b.point;
}

}  // namespace

std::optional<FidoAddress> KludgeAddress(std::string_view value) {
  const std::string_view trimmed = WithoutOuterWhiteSpace(value);
  const auto blank = trimmed.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  return ParseFidoAddress(trimmed.substr(0, blank));
}

std::optional<FidoAddress> OriginLineAddress(const NetmailMessage& message) {
  for (auto line = message.lines.rbegin(); line != message.lines.rend(); ++line) {
    const std::string_view trimmed = WithoutOuterWhiteSpace(*line);
    if (!trimmed.starts_with("* Origin:")) continue;
    // The address stands in the last parentheses; the system's name may
    // hold parentheses of its own.
    const auto close = trimmed.rfind(')');
    const auto open = close == std::string_view::npos ? close : trimmed.rfind('(', close);
    if (open == std::string_view::npos) return std::nullopt;
    return ParseFidoAddress(WithoutOuterWhiteSpace(trimmed.substr(open + 1, close - open - 1)));
  }
  return std::nullopt;
}

std::optional<std::uint16_t> SenderZoneWithoutIntl(const NetmailMessage& message) {
  // A gate or a hub's other AKA may sign with another net/node: only an
  // address naming the sender tells its zone.
  if (const auto msgid = KludgeAddress(message.msgid); msgid && SameNetNodePoint(*msgid, message.orig)) {
    return msgid->zone;
  }
  if (const auto origin = OriginLineAddress(message); origin && SameNetNodePoint(*origin, message.orig)) {
    return origin->zone;
  }
  return std::nullopt;
}

}  // namespace zorblin
