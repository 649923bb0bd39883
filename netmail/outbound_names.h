#pragma once

#include <filesystem>
#include <string>

#include "common/config/hub_sending.h"
#include "common/fido/fido_address.h"

namespace zorblin {

// "00010064" for net 1, node 100: four lower-case hex digits each.
std::string NodeBaseName(const FidoAddress& node);

// The name a mailer gives a node's files without their extension: in the
// outbound of its zone, and for a point in "NNNNnnnn.pnt" by the point's
// number in eight hex digits.
std::filesystem::path OutboundBase(const std::filesystem::path& zoneOutbound, const FidoAddress& node);

// "cut", "dut", "out", "hut": a netmail packet of that flavour.
std::string PacketExtension(PacketFlavour flavour);

}  // namespace zorblin
