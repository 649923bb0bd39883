// Follows JAM-001 (the JAM message base: header, text, index and last-read files).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorblin::jam {

// A JAM message base is four files with one common name: the headers
// (.jhr, a 1024-byte base header, then one header per message), the texts
// (.jdt), the index (.jdx, 8 bytes a message number) and the last-read
// records (.jlr). Numbers are little-endian, read and written byte by byte.

inline constexpr std::string_view kSignature{"JAM\0", 4};
inline constexpr std::uint32_t kBaseHeaderSize = 1024;
inline constexpr std::uint32_t kHeaderSize = 76;
inline constexpr std::uint32_t kSubfieldHeadSize = 8;
inline constexpr std::uint32_t kIndexRecordSize = 8;
inline constexpr std::uint32_t kNone = 0xFFFFFFFF;  // an unused index slot, no CRC, no password

// The base header at the start of the .jhr.
struct BaseHeader {
  std::uint32_t dateCreated = 0;
  std::uint32_t modCounter = 0;
  std::uint32_t activeMessages = 0;
  std::uint32_t passwordCrc = kNone;
  std::uint32_t baseNumber = 1;
};

// Subfield kinds of a message header.
enum SubfieldId : std::uint16_t {
  kOriginAddress = 0,
  kDestinationAddress = 1,
  kSenderName = 2,
  kReceiverName = 3,
  kMsgid = 4,
  kReplyId = 5,
  kSubject = 6,
  kPid = 7,
  kFtsKludge = 2000,
  kSeenBy = 2001,
  kPath = 2002,
  kFlags = 2003,
  kTzUtcInfo = 2004,
};

struct Subfield {
  std::uint16_t id = 0;
  std::string data;
  friend bool operator==(const Subfield&, const Subfield&) = default;
};

// Attribute bits.
namespace attribute {
inline constexpr std::uint32_t kLocal = 0x00000001;
inline constexpr std::uint32_t kPrivate = 0x00000004;
inline constexpr std::uint32_t kSent = 0x00000010;
inline constexpr std::uint32_t kKillSent = 0x00000020;
inline constexpr std::uint32_t kCrash = 0x00000100;
inline constexpr std::uint32_t kTypeNet = 0x02000000;
inline constexpr std::uint32_t kDeleted = 0x80000000;
}  // namespace attribute

// One message header. Dates are seconds since 1970 in local time.
struct MessageHeader {
  std::uint16_t revision = 1;
  std::uint32_t timesRead = 0;
  std::uint32_t msgidCrc = kNone;
  std::uint32_t replyCrc = kNone;
  std::uint32_t replyTo = 0;
  std::uint32_t reply1st = 0;
  std::uint32_t replyNext = 0;
  std::uint32_t dateWritten = 0;
  std::uint32_t dateReceived = 0;
  std::uint32_t dateProcessed = 0;
  std::uint32_t number = 0;
  std::uint32_t attribute = 0;
  std::uint32_t attribute2 = 0;
  std::uint32_t textOffset = 0;
  std::uint32_t textLength = 0;
  std::uint32_t passwordCrc = kNone;
  std::uint32_t cost = 0;
  std::vector<Subfield> subfields;

  // The data of the first subfield of the kind; empty when there is none.
  std::string Find(std::uint16_t id) const;
  // The length the subfields take in the .jhr.
  std::uint32_t SubfieldLength() const;
};

struct IndexRecord {
  std::uint32_t receiverCrc = kNone;
  std::uint32_t headerOffset = kNone;
};

// The CRC-32 of JAM: the text in lower case, starting from all ones, with
// no final inversion.
std::uint32_t Crc32(std::string_view text);

std::string EncodeBaseHeader(const BaseHeader& header);
// None unless the bytes start with the signature and hold a whole header.
std::optional<BaseHeader> DecodeBaseHeader(std::span<const std::uint8_t> bytes);

std::string EncodeMessageHeader(const MessageHeader& header);
// The fixed part of a header; its subfields stay empty. None without the
// signature or with fewer than kHeaderSize bytes. `subfieldLength` is set to
// the length the header gives its subfields.
std::optional<MessageHeader> DecodeFixedHeader(std::span<const std::uint8_t> bytes, std::uint32_t& subfieldLength);
// The subfields in `bytes`; none when one reaches past their end.
std::optional<std::vector<Subfield>> DecodeSubfields(std::span<const std::uint8_t> bytes);

std::string EncodeIndexRecord(const IndexRecord& record);
IndexRecord DecodeIndexRecord(std::span<const std::uint8_t, kIndexRecordSize> bytes);

}  // namespace zorblin::jam
