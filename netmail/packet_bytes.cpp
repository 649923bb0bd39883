// Follows FTS-0001 (the packet and its packed messages) and FSC-0048/FSC-0039 (the type-2+ packet header).
#include "netmail/packet_bytes.h"

#include "netmail/dos_date_time.h"
#include "netmail/intl_address.h"
#include "netmail/message_header.h"
#include "common/text/text_helpers.h"

namespace zorblin {

namespace {

using namespace packet_layout;

// The low byte goes first: 0x1234 at offset 4 puts 0x34 at byte 4 and 0x12 at byte 5.
void PutWord(std::string& bytes, std::size_t offset, std::uint16_t value) {
  bytes[offset] = static_cast<char>(value & 0xFF);
  bytes[offset + 1] = static_cast<char>(value >> 8);
}

// Same byte order as PutWord, appended at the end.
void AppendWord(std::string& bytes, std::uint16_t value) {
  bytes += static_cast<char>(value & 0xFF);
  bytes += static_cast<char>(value >> 8);
}

// Each byte passes through unsigned char so that a value above 0x7F is not sign-extended into the
// high bits.
std::uint16_t WordAt(std::string_view bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[offset]) |
                                    (static_cast<unsigned char>(bytes[offset + 1]) << 8));
}

// A name or subject cut to its limit, and its 0 byte.
void AppendText(std::string& bytes, std::string_view text, std::size_t limit) {
  // The text is cut at its first 0 byte or at the limit, whichever comes first; find gives npos
  // when there is no 0, so min picks the limit. A 40-character name keeps 35 characters, then its
  // 0.
  text = text.substr(0, std::min(limit, text.find('\0')));
  bytes += text;
  bytes += '\0';
}

}  // namespace

std::string PacketHeaderBytes(const PacketHeader& header) {
  // The header starts all zero, so baud, product high, minor revision, product data and password
  // padding stay 0 unless set below.
  std::string bytes(kHeaderSize, '\0');
  const FidoAddress& orig = header.orig;
  const FidoAddress& dest = header.dest;
  PutWord(bytes, kOrigNode, orig.node);
  PutWord(bytes, kDestNode, dest.node);
  PutWord(bytes, kYear, static_cast<std::uint16_t>(header.written.year));
  // DateTime months count from 1 and the packet's from 0, so December is written as 11.
  PutWord(bytes, kMonth, static_cast<std::uint16_t>(header.written.month - 1));
  PutWord(bytes, kDay, static_cast<std::uint16_t>(header.written.day));
  PutWord(bytes, kHour, static_cast<std::uint16_t>(header.written.hour));
  PutWord(bytes, kMinute, static_cast<std::uint16_t>(header.written.minute));
  PutWord(bytes, kSecond, static_cast<std::uint16_t>(header.written.second));
  PutWord(bytes, kType, 2);
  // From a point the net word says so, and the point's own net goes into
  // the auxiliary net, as type-2+ readers expect.
  PutWord(bytes, kOrigNet, orig.point != 0 ? 0xFFFF : orig.net);
  PutWord(bytes, kAuxNet, orig.point != 0 ? orig.net : 0);
  PutWord(bytes, kDestNet, dest.net);
  bytes[kProductLow] = static_cast<char>(kProductCode);
  bytes[kRevisionMajor] = 1;
  // At most 8 bytes are copied; a shorter password leaves the rest 0, and a longer one is cut.
  for (std::size_t i = 0; i < header.password.size() && i < 8; ++i) bytes[kPassword + i] = header.password[i];
  // Zones go both at 34/36 and at 46/48, for readers that look in either place.
  PutWord(bytes, kQOrigZone, orig.zone);
  PutWord(bytes, kQDestZone, dest.zone);
  // For 0x0001 the swapped copy has byte 40 = 0x00 and byte 41 = 0x01, while the word at 44 is
  // 0x01 then 0x00.
  bytes[kCapabilityCopy] = static_cast<char>(kCapability2Plus >> 8);
  bytes[kCapabilityCopy + 1] = static_cast<char>(kCapability2Plus & 0xFF);
  PutWord(bytes, kCapability, kCapability2Plus);
  PutWord(bytes, kOrigZone, orig.zone);
  PutWord(bytes, kDestZone, dest.zone);
  PutWord(bytes, kOrigPoint, orig.point);
  PutWord(bytes, kDestPoint, dest.point);
  return bytes;
}

std::string PackedDateText(const platform::DateTime& written) {
  // Two spaces separate the date from the time, and the year keeps two digits, so 2026 gives "26".
  return TwoDigits(written.day) + " " + std::string(MonthName(written.month)) + " " + TwoDigits(written.year % 100) +
         "  " + TwoDigits(written.hour) + ":" + TwoDigits(written.minute) + ":" + TwoDigits(written.second);
}

std::string PackedMessageBytes(const OutgoingNetmail& message, const platform::DateTime& written) {
  std::string bytes;
  AppendWord(bytes, kMessageType);
  AppendWord(bytes, message.orig.node);
  AppendWord(bytes, message.dest.node);
  AppendWord(bytes, message.orig.net);
  AppendWord(bytes, message.dest.net);
  // Every packed message is private; crash is added only when the message asks for it.
  std::uint16_t attribute = msg_attribute::kPrivate;
  if (message.crash) attribute |= msg_attribute::kCrash;
  AppendWord(bytes, attribute);
  AppendWord(bytes, 0);  // cost
  std::string date = PackedDateText(written);
  // The date field is 20 bytes: the text padded or cut to 19 characters, then its 0.
  date.resize(19, ' ');
  bytes += date;
  bytes += '\0';
  AppendText(bytes, message.to, kNameLimit);
  AppendText(bytes, message.from, kNameLimit);
  AppendText(bytes, message.subject, kSubjectLimit);
  const std::string kludge(1, '\x01');
  // INTL names nodes; the points go in FMPT and TOPT.
  const auto node = [](FidoAddress address) {
    address.point = 0;
    return IntlAddressText(address);
  };
  // INTL gives the destination first and the origin second, both with their points set to 0.
  bytes += kludge + "INTL " + node(message.dest) + " " + node(message.orig) + "\r";
  if (message.orig.point != 0) bytes += kludge + "FMPT " + std::to_string(message.orig.point) + "\r";
  if (message.dest.point != 0) bytes += kludge + "TOPT " + std::to_string(message.dest.point) + "\r";
  for (const std::string& line : message.lines) {
    // A 0 byte would end the text early; a line end inside a line is the
    // reader's own.
    for (const char c : line) bytes += (c == '\0' || c == '\n') ? ' ' : c;
    // Each line ends with a carriage return, and the text's closing 0 follows the last one.
    bytes += '\r';
  }
  bytes += '\0';
  return bytes;
}

std::optional<PacketEnds> ReadPacketEnds(std::string_view bytes) {
  // Fewer than 60 bytes cannot hold the 58-byte header and the two-byte end.
  if (bytes.size() < kHeaderSize + kPacketEnd.size()) return std::nullopt;
  PacketEnds ends;
  ends.dest.node = WordAt(bytes, kDestNode);
  ends.dest.net = WordAt(bytes, kDestNet);
  // The type-2+ destination zone at 48 is preferred; when it is 0, the zone at 36 is used.
  ends.dest.zone = WordAt(bytes, kDestZone) != 0 ? WordAt(bytes, kDestZone) : WordAt(bytes, kQDestZone);
  ends.dest.point = WordAt(bytes, kDestPoint);
  // Only the last two bytes are checked, not any 0 bytes inside the packet.
  ends.terminated = bytes.substr(bytes.size() - kPacketEnd.size()) == kPacketEnd;
  return ends;
}

}  // namespace zorblin
