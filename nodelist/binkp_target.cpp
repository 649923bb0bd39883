/*
 * Reads a nodelist entry's comma-separated flags to find where binkp reaches the node. FlagValue
 * finds IBN and INA case-insensitively, SplitHostPort separates each value into host and port, and
 * IsHostName decides whether the system name can stand in as the host. The port and host may come
 * from different places.
 */
#include "nodelist/binkp_target.h"

#include <optional>
#include <string_view>

namespace zorblin {

namespace {

// Only `flag` is folded to upper case, so `name` must be given in upper case: "ibn" matches "IBN".
bool SameFlag(std::string_view flag, std::string_view name) {
  if (flag.size() != name.size()) return false;
  for (std::size_t i = 0; i < flag.size(); ++i) {
    const char c = flag[i] >= 'a' && flag[i] <= 'z' ? static_cast<char>(flag[i] - 'a' + 'A') : flag[i];
    if (c != name[i]) return false;
  }
  return true;
}

bool IsPort(std::string_view text) {
  // At most five digits keeps `value` below 100000, so it cannot overflow. "0" and "65536" are
  // refused.
  if (text.empty() || text.size() > 5) return false;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= 65535;
}

// A name a resolver takes: letters, digits, '-' and '.', with a dot in it.
bool IsHostName(std::string_view text) {
  // "example" is refused because it has no dot, and "host_1.net" is refused because of the
  // underscore.
  if (text.empty() || text.find('.') == std::string_view::npos || text.front() == '.' || text.back() == '.') return false;
  for (const char c : text) {
    const bool fits = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '.';
    if (!fits) return false;
  }
  return true;
}

// The value of the first flag of that name: "" for the flag alone, none
// when the flags do not hold it.
std::optional<std::string_view> FlagValue(std::string_view flags, std::string_view name) {
  // Values are not trimmed. In "CM,IBN:24555" the name IBN gives "24555", and a bare "IBN" gives
  // "".
  while (!flags.empty()) {
    const std::size_t comma = flags.find(',');
    const std::string_view flag = flags.substr(0, comma);
    flags = comma == std::string_view::npos ? std::string_view() : flags.substr(comma + 1);
    const std::size_t colon = flag.find(':');
    if (SameFlag(flag.substr(0, colon), name)) {
      return colon == std::string_view::npos ? std::string_view() : flag.substr(colon + 1);
    }
  }
  return std::nullopt;
}

struct HostPort {
  std::string_view host;
  std::string_view port;
};

// "host", "port", "host:port", "[v6]", "[v6]:port".
HostPort SplitHostPort(std::string_view value) {
  // The brackets stay in the host: "[::1]:24555" gives "[::1]" and "24555". Without a ']' the
  // value is handled as unbracketed.
  if (value.starts_with('[')) {
    const std::size_t close = value.find(']');
    if (close != std::string_view::npos) {
      const std::string_view after = value.substr(close + 1);
      return {value.substr(0, close + 1), after.starts_with(':') ? after.substr(1) : std::string_view()};
    }
  }
  // A bare number is a port alone: "IBN:24555" gives no host, and the host is then looked for
  // elsewhere.
  if (IsPort(value)) return {{}, value};
  const std::size_t colon = value.rfind(':');
  // A colon followed by anything but a port, as in "host:abc", leaves the whole value as the host.
  if (colon != std::string_view::npos && IsPort(value.substr(colon + 1))) {
    return {value.substr(0, colon), value.substr(colon + 1)};
  }
  return {value, {}};
}

}  // namespace

std::string BinkpTarget(const NodeEntry& entry) {
  const auto ibn = FlagValue(entry.flags, "IBN");
  if (!ibn) return "none";
  HostPort target = SplitHostPort(*ibn);
  if (target.host.empty()) {
    const auto ina = FlagValue(entry.flags, "INA");
    // Only INA's host is used, never its port. For example, "IBN:24555,INA:f1.example.net" gives
    // "f1.example.net:24555".
    if (ina && !ina->empty()) target.host = SplitHostPort(*ina).host;
  }
  if (target.host.empty() && IsHostName(entry.system)) target.host = entry.system;
  if (target.host.empty()) return "none (IBN without a host)";
  const std::string port = target.port.empty() ? std::to_string(kBinkpPort) : std::string(target.port);
  return std::string(target.host) + ":" + port;
}

}  // namespace zorblin
