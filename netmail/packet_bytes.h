// Follows FTS-0001 (the packet and its packed messages) and FSC-0048/FSC-0039 (the type-2+ packet header).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/fido/fido_address.h"
#include "netmail/netmail_store.h"
#include "platform/clock/clock.h"

namespace zorblin {

// The type-2+ packet: a 58-byte header, packed messages, and two 0 bytes
// that end it. Every 16-bit word is written least significant byte first.
namespace packet_layout {
inline constexpr std::size_t kHeaderSize = 58;
inline constexpr std::size_t kOrigNode = 0;
inline constexpr std::size_t kDestNode = 2;
inline constexpr std::size_t kYear = 4;
inline constexpr std::size_t kMonth = 6;  // 0 for January
inline constexpr std::size_t kDay = 8;
inline constexpr std::size_t kHour = 10;
inline constexpr std::size_t kMinute = 12;
inline constexpr std::size_t kSecond = 14;
inline constexpr std::size_t kBaud = 16;
inline constexpr std::size_t kType = 18;     // always 2
inline constexpr std::size_t kOrigNet = 20;  // 0xFFFF from a point
inline constexpr std::size_t kDestNet = 22;
inline constexpr std::size_t kProductLow = 24;
inline constexpr std::size_t kRevisionMajor = 25;
inline constexpr std::size_t kPassword = 26;  // 8 bytes, padded with 0 bytes
inline constexpr std::size_t kQOrigZone = 34;
inline constexpr std::size_t kQDestZone = 36;
inline constexpr std::size_t kAuxNet = 38;          // the point's own net
inline constexpr std::size_t kCapabilityCopy = 40;  // the capability word, bytes swapped
inline constexpr std::size_t kProductHigh = 42;
inline constexpr std::size_t kRevisionMinor = 43;
inline constexpr std::size_t kCapability = 44;
inline constexpr std::size_t kOrigZone = 46;
inline constexpr std::size_t kDestZone = 48;
inline constexpr std::size_t kOrigPoint = 50;
inline constexpr std::size_t kDestPoint = 52;
inline constexpr std::size_t kProductData = 54;  // 4 bytes

inline constexpr std::uint16_t kCapability2Plus = 0x0001;
// No product code of its own yet: the one kept for such programs.
inline constexpr std::uint8_t kProductCode = 0xFE;

// A packed message: its type word, six words, the 20-byte date, then the
// names, subject and text, each ended by a 0 byte.
inline constexpr std::size_t kMessageFixedSize = 34;
inline constexpr std::uint16_t kMessageType = 2;
inline constexpr std::size_t kNameLimit = 35;
inline constexpr std::size_t kSubjectLimit = 71;
}  // namespace packet_layout

inline constexpr std::string_view kPacketEnd{"\0\0", 2};

struct PacketHeader {
  FidoAddress orig;
  FidoAddress dest;
  platform::DateTime written;
  std::string password;  // the packet password, at most 8 characters
};

// The 58 bytes of a packet's header.
std::string PacketHeaderBytes(const PacketHeader& header);

// "13 Dec 26  16:33:43": the date of a packed message, without its 0 byte.
std::string PackedDateText(const platform::DateTime& written);

// One packed message: private (and crash when asked), never local or
// kill-sent, which a packet does not carry. The text begins with INTL, and
// FMPT and TOPT for points, before the message's own lines; lines end with
// a carriage return.
std::string PackedMessageBytes(const OutgoingNetmail& message, const platform::DateTime& written);

// The destination a packet's header names (node, net, zone, point), and
// whether it ends with its two 0 bytes: what decides that a packet can take
// one more message. None when the bytes are too short to be a packet.
struct PacketEnds {
  FidoAddress dest;
  bool terminated = false;
};
std::optional<PacketEnds> ReadPacketEnds(std::string_view bytes);

}  // namespace zorblin
