/*
 * Builds the binkley-style outbound names for a node: an eight-hex-digit base from net and node, a
 * subdirectory beneath it for a point, and an extension chosen by the packet's flavour.
 */
#include "netmail/outbound_names.h"

#include <cstdio>

namespace zorblin {

std::string NodeBaseName(const FidoAddress& node) {
  char name[16];
  // Net 1, node 100 gives "00010064"; the 16-byte buffer holds the eight digits and the
  // terminator.
  std::snprintf(name, sizeof name, "%04x%04x", static_cast<unsigned>(node.net), static_cast<unsigned>(node.node));
  return name;
}

std::filesystem::path OutboundBase(const std::filesystem::path& zoneOutbound, const FidoAddress& node) {
  if (node.point == 0) return zoneOutbound / NodeBaseName(node);
  char point[16];
  std::snprintf(point, sizeof point, "%08x", static_cast<unsigned>(node.point));
  // Point 5 of net 1, node 100 gives zoneOutbound/00010064.pnt/00000005.
  return zoneOutbound / (NodeBaseName(node) + ".pnt") / point;
}

std::string PacketExtension(PacketFlavour flavour) {
  switch (flavour) {
    case PacketFlavour::Crash: return "cut";
    case PacketFlavour::Direct: return "dut";
    case PacketFlavour::Normal: return "out";
    case PacketFlavour::Hold: return "hut";
  }
  return "out";
}

}  // namespace zorblin
