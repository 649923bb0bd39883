// Follows FTS-0001 (the stored message's header, as a *.MSG file holds it).
#pragma once

#include <cstdint>

namespace zorblin {

// The FTS-0001 stored-message header: 190 bytes, 16-bit fields least
// significant byte first, the text following at offset 190.
namespace msg_header {

inline constexpr std::uint32_t kSize = 190;

inline constexpr std::uint32_t kFrom = 0;       // 36 bytes: 35 characters and a 0 byte
inline constexpr std::uint32_t kTo = 36;        // 36 bytes
inline constexpr std::uint32_t kSubject = 72;   // 72 bytes: 71 characters and a 0 byte
inline constexpr std::uint32_t kDate = 144;     // "DD Mon YY  " (11 bytes)
inline constexpr std::uint32_t kTime = 155;     // "HH:MM:SS" and a 0 byte (9 bytes)
inline constexpr std::uint32_t kTimesRead = 164;
inline constexpr std::uint32_t kDestNode = 166;
inline constexpr std::uint32_t kOrigNode = 168;
inline constexpr std::uint32_t kCost = 170;
inline constexpr std::uint32_t kOrigNet = 172;
inline constexpr std::uint32_t kDestNet = 174;
inline constexpr std::uint32_t kWritten = 176;  // packed DOS time word, then date word
inline constexpr std::uint32_t kArrived = 180;  // the same, when the message was saved
inline constexpr std::uint32_t kReplyTo = 184;
inline constexpr std::uint32_t kAttribute = 186;
inline constexpr std::uint32_t kNextReply = 188;

inline constexpr std::uint32_t kNameLength = 35;
inline constexpr std::uint32_t kSubjectLength = 71;

}  // namespace msg_header

// Bits of the attribute word.
namespace msg_attribute {
inline constexpr std::uint16_t kPrivate = 0x0001;
inline constexpr std::uint16_t kCrash = 0x0002;
inline constexpr std::uint16_t kReceived = 0x0004;
inline constexpr std::uint16_t kSent = 0x0008;
inline constexpr std::uint16_t kFileAttached = 0x0010;
inline constexpr std::uint16_t kKillSent = 0x0080;
inline constexpr std::uint16_t kLocal = 0x0100;
inline constexpr std::uint16_t kFileRequest = 0x0800;
inline constexpr std::uint16_t kReturnReceiptRequest = 0x1000;
inline constexpr std::uint16_t kIsReturnReceipt = 0x2000;
inline constexpr std::uint16_t kAuditRequest = 0x4000;
}  // namespace msg_attribute

}  // namespace zorblin
