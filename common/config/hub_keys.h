#pragma once

#include <array>
#include <string_view>

namespace zorblin {

// The keys of ZORBLIN.INI beyond the hub's address: zrbsetup writes them,
// the programs read them. Keys compare in any letter case; the values of
// the fixed choices are written in lower case.

// "[hub N]": the address this hub knows us by, and its network by name.
inline constexpr std::string_view kHubAkaKey = "aka";
inline constexpr std::string_view kHubNetworkKey = "network";

// "[hub N]": how a request reaches the hub.
inline constexpr std::string_view kHubSendKey = "send";
inline constexpr std::string_view kSendNetmail = "netmail";  // the default
inline constexpr std::string_view kSendOutbound = "outbound";
// The outbound directory of the hub's zone as the mailer sees it, or the
// mailer's configuration to take it from.
inline constexpr std::string_view kHubOutboundKey = "outbound";
inline constexpr std::string_view kHubBinkdKey = "binkd";
// The password in the packet's header (not the AreaFix password), at most
// kMaxPacketPassword (hub_sending.h) characters.
inline constexpr std::string_view kHubPacketPasswordKey = "packet password";
inline constexpr std::string_view kHubFlavourKey = "flavour";
inline constexpr std::array<std::string_view, 4> kFlavours = {"crash", "direct", "normal", "hold"};
inline constexpr std::string_view kDefaultFlavour = "crash";

// "[hub N]": the hub's file robot, which links file echos (hub_file_robot.h):
// its name (FileFix when not given) and its password (the AreaFix password
// when not given).
inline constexpr std::string_view kHubFileFixKey = "filefix";
inline constexpr std::string_view kHubFileFixPasswordKey = "filefix password";
inline constexpr std::string_view kDefaultFileFixName = "FileFix";

// "[netmail]" (kNetmailSection, ini_file.h): where netmail lives.
inline constexpr std::string_view kNetmailFormatKey = "format";
inline constexpr std::string_view kNetmailFormatMsg = "msg";
inline constexpr std::string_view kNetmailFormatJam = "jam";
inline constexpr std::string_view kNetmailPathKey = "path";
// "[network NAME]": that network's own netmail, the same values.
inline constexpr std::string_view kNetworkNetmailFormatKey = "netmail format";
inline constexpr std::string_view kNetworkNetmailPathKey = "netmail path";

}  // namespace zorblin
