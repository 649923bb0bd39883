#include "index/summary/summary_record.h"

#include <algorithm>
#include <cstring>

#include "platform/text/utf8_text.h"

namespace zorblin {

namespace {

constexpr std::size_t kTagOffset = 0;
constexpr std::size_t kDescriptionOffset = 25;
constexpr std::size_t kModeratorOffset = 101;
constexpr std::size_t kAddressOffset = 152;

// How much of a text its field keeps. UTF-8 is cut between characters: a
// character cut in half would leave the whole text unreadable as UTF-8.
std::size_t KeptLength(std::string_view text, std::size_t max) {
  if (text.size() <= max) return text.size();
  std::size_t length = max;
  if (platform::IsUtf8BeyondAscii(text)) {
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  }
  return length;
}

void PutText(SummaryRecordBytes& bytes, std::size_t offset, std::string_view text, std::size_t max) {
  const std::size_t length = KeptLength(text, max);
  bytes[offset] = static_cast<std::uint8_t>(length);
  if (length > 0) std::memcpy(bytes.data() + offset + 1, text.data(), length);  // an empty view may hold no pointer
}

void PutWord(SummaryRecordBytes& bytes, std::size_t offset, std::uint16_t value) {
  bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::string GetText(std::span<const std::uint8_t, kSummaryRecordSize> bytes, std::size_t offset,
                    std::size_t max) {
  const std::size_t length = std::min<std::size_t>(bytes[offset], max);
  std::string text(length, '\0');
  for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>(bytes[offset + 1 + i]);
  return text;
}

std::uint16_t GetWord(std::span<const std::uint8_t, kSummaryRecordSize> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

}  // namespace

void EncodeSummaryRecord(std::string_view tag, std::string_view description, std::string_view moderator,
                         const FidoAddress& moderatorAddress, SummaryRecordBytes& bytes) {
  bytes.fill(0);
  PutText(bytes, kTagOffset, tag, kSummaryTagLength);
  PutText(bytes, kDescriptionOffset, description, kSummaryDescriptionLength);
  PutText(bytes, kModeratorOffset, moderator, kSummaryModeratorLength);
  PutWord(bytes, kAddressOffset, moderatorAddress.zone);
  PutWord(bytes, kAddressOffset + 2, moderatorAddress.net);
  PutWord(bytes, kAddressOffset + 4, moderatorAddress.node);
  PutWord(bytes, kAddressOffset + 6, moderatorAddress.point);
}

SummaryRecordBytes EncodeSummaryRecord(const SummaryRecord& record) {
  SummaryRecordBytes bytes;
  EncodeSummaryRecord(record.tag, record.description, record.moderator, record.moderatorAddress, bytes);
  return bytes;
}

SummaryRecord DecodeSummaryRecord(std::span<const std::uint8_t, kSummaryRecordSize> bytes) {
  SummaryRecord record;
  record.tag = GetText(bytes, kTagOffset, kSummaryTagLength);
  record.description = GetText(bytes, kDescriptionOffset, kSummaryDescriptionLength);
  record.moderator = GetText(bytes, kModeratorOffset, kSummaryModeratorLength);
  record.moderatorAddress = {GetWord(bytes, kAddressOffset), GetWord(bytes, kAddressOffset + 2),
                             GetWord(bytes, kAddressOffset + 4), GetWord(bytes, kAddressOffset + 6)};
  return record;
}

std::string_view SummaryTextView(std::span<const std::uint8_t, kSummaryRecordSize> bytes, SummaryText field) {
  std::size_t offset = kTagOffset;
  std::size_t max = kSummaryTagLength;
  switch (field) {
    case SummaryText::Tag: break;
    case SummaryText::Description: offset = kDescriptionOffset, max = kSummaryDescriptionLength; break;
    case SummaryText::Moderator: offset = kModeratorOffset, max = kSummaryModeratorLength; break;
  }
  const std::size_t length = std::min<std::size_t>(bytes[offset], max);
  return {reinterpret_cast<const char*>(bytes.data() + offset + 1), length};
}

}  // namespace zorblin
