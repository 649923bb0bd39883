#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zorblin {

class IniFile;

// How a request to a hub leaves: as a netmail for the tosser to scan, or as
// a packet straight into the mailer's outbound.
enum class SendWay { Netmail, Outbound };

// The flavour of the outbound file, which tells the mailer when to call.
enum class PacketFlavour { Crash, Direct, Normal, Hold };

// What "[hub N]" of ZORBLIN.INI says of sending to the hub. Only one of
// `outbound` and `binkd` is given for send = outbound.
struct HubSending {
  SendWay way = SendWay::Netmail;
  std::string outbound;        // "outbound = DIR": the outbound of the hub's zone
  std::string binkd;           // "binkd = FILE": binkd's configuration, for its domain lines
  std::string packetPassword;  // at most 8 characters; may be empty
  PacketFlavour flavour = PacketFlavour::Crash;
  friend bool operator==(const HubSending&, const HubSending&) = default;
};

inline constexpr std::size_t kMaxPacketPassword = 8;

// The sending keys of hub `hub` ("send", "outbound", "binkd", "packet
// password", "flavour"). A value that cannot be used is named in `problems`
// with its line; the hub is then not to be sent to at all, since a request
// meant for the outbound must not go elsewhere unseen.
HubSending ReadHubSending(const IniFile& ini, int hub, std::vector<std::string>& problems);

// "crash", "direct", "normal", "hold".
const char* FlavourName(PacketFlavour flavour);

}  // namespace zorblin
