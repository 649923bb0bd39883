#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/fido/fido_address.h"

namespace zorblin {

// What a nodelist line says of the system: its tier or its state.
enum class NodeStatus { Zone, Region, Host, Hub, Node, Pvt, Hold, Down, Point };

// "zone", "region", "host", "hub", "node", "pvt", "hold", "down", "point".
std::string_view StatusWord(NodeStatus status);

// One system of a nodelist or pointlist. Texts are as the list writes
// them, underscores included; `flags` is everything after the speed.
struct NodeEntry {
  FidoAddress address;
  NodeStatus status = NodeStatus::Node;
  std::string system;
  std::string location;
  std::string sysop;
  std::string phone;
  std::string speed;
  std::string flags;
  int line = 0;  // where it stands in its file (after a diff: in the result)
  friend bool operator==(const NodeEntry&, const NodeEntry&) = default;
};

// The keyword that starts a nodelist line, as it places the line.
enum class LineKeyword { Zone, Region, Host, Hub, Node, Pvt, Hold, Down, Point, Boss, Unknown };

// The keyword of a line (any letter case; empty for an ordinary node) and
// the number after it: 1 to 65535, else none. `rest` is what follows the
// number's comma. A Boss line's number is its address, given in `rest`.
struct LineStart {
  LineKeyword keyword = LineKeyword::Unknown;
  std::optional<std::uint16_t> number;
  std::string_view rest;
};
LineStart ReadLineStart(std::string_view line);

// The fields after the number: system, location, sysop, phone, speed and
// the flags. False when the line stops before its speed.
bool ReadEntryFields(std::string_view rest, NodeEntry& entry);

// "2:5020/100", or "2:5020/100.1" for a point.
std::string NodeAddressText(const FidoAddress& address);

// A text of the list as it is shown: underscores become blanks.
std::string ShownText(std::string_view listed);

}  // namespace zorblin
