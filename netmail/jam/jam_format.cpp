// Follows JAM-001 (the JAM message base: header, text, index and last-read files).
#include "netmail/jam/jam_format.h"

#include <array>

namespace zorblin::jam {

namespace {

// Little-endian: bytes 01 02 03 04 give 0x04030201.
std::uint32_t Get32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t Get16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Appends the low byte first, the mirror of Get32; Put16 does the same for two bytes.
void Put32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift & 0xFF));
}

void Put16(std::string& out, std::uint16_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8));
}

// Compares only the first kSignature.size() bytes; a shorter span is refused before any byte is
// read.
bool HasSignature(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kSignature.size()) return false;
  for (std::size_t i = 0; i < kSignature.size(); ++i) {
    if (bytes[i] != static_cast<std::uint8_t>(kSignature[i])) return false;
  }
  return true;
}

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    // Each table entry is its byte run through eight shift-and-XOR steps, worked out at compile
    // time.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

// The first subfield with the id wins; an absent subfield and one with empty data both give an
// empty string.
std::string MessageHeader::Find(std::uint16_t id) const {
  for (const Subfield& subfield : subfields) {
    if (subfield.id == id) return subfield.data;
  }
  return {};
}

// The length EncodeMessageHeader writes after the fixed header: each subfield's head plus its
// data, so it matches the subfields actually encoded.
std::uint32_t MessageHeader::SubfieldLength() const {
  std::uint32_t length = 0;
  for (const Subfield& subfield : subfields) length += kSubfieldHeadSize + static_cast<std::uint32_t>(subfield.data.size());
  return length;
}

std::uint32_t Crc32(std::string_view text) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (const char c : text) {
    auto byte = static_cast<std::uint8_t>(c);
    // Only ASCII capitals are lowered, so names that differ only in case give the same value;
    // bytes 0x80 and above are used as they are.
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<std::uint8_t>(byte + ('a' - 'A'));
    crc = kCrcTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
  }
  // The register is returned as it stands, with no final inversion; an empty text gives
  // 0xFFFFFFFF.
  return crc;
}

std::string EncodeBaseHeader(const BaseHeader& header) {
  std::string out(kSignature);
  Put32(out, header.dateCreated);
  Put32(out, header.modCounter);
  Put32(out, header.activeMessages);
  Put32(out, header.passwordCrc);
  Put32(out, header.baseNumber);
  // Zero bytes pad the five fields out to kBaseHeaderSize.
  out.resize(kBaseHeaderSize, '\0');
  return out;
}

std::optional<BaseHeader> DecodeBaseHeader(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kBaseHeaderSize || !HasSignature(bytes)) return std::nullopt;
  // The fields are read at the offsets and in the order EncodeBaseHeader writes them.
  return BaseHeader{Get32(bytes, 4), Get32(bytes, 8), Get32(bytes, 12), Get32(bytes, 16), Get32(bytes, 20)};
}

std::string EncodeMessageHeader(const MessageHeader& header) {
  std::string out(kSignature);
  Put16(out, header.revision);
  // Two zero bytes fill the gap between the revision and the subfield length; DecodeFixedHeader
  // skips bytes 6 and 7.
  Put16(out, 0);
  Put32(out, header.SubfieldLength());
  // Sixteen values, in the order DecodeFixedHeader reads them from offset 12 to 72.
  for (const std::uint32_t value :
       {header.timesRead, header.msgidCrc, header.replyCrc, header.replyTo, header.reply1st, header.replyNext,
        header.dateWritten, header.dateReceived, header.dateProcessed, header.number, header.attribute,
        header.attribute2, header.textOffset, header.textLength, header.passwordCrc, header.cost}) {
    Put32(out, value);
  }
  for (const Subfield& subfield : header.subfields) {
    Put16(out, subfield.id);
    Put16(out, 0);
    Put32(out, static_cast<std::uint32_t>(subfield.data.size()));
    out += subfield.data;
  }
  return out;
}

// The subfield length goes out through the parameter because MessageHeader computes it from its
// subfields, which stay empty here for DecodeSubfields to fill.
std::optional<MessageHeader> DecodeFixedHeader(std::span<const std::uint8_t> bytes, std::uint32_t& subfieldLength) {
  if (bytes.size() < kHeaderSize || !HasSignature(bytes)) return std::nullopt;
  MessageHeader header;
  header.revision = Get16(bytes, 4);
  subfieldLength = Get32(bytes, 8);
  header.timesRead = Get32(bytes, 12);
  header.msgidCrc = Get32(bytes, 16);
  header.replyCrc = Get32(bytes, 20);
  header.replyTo = Get32(bytes, 24);
  header.reply1st = Get32(bytes, 28);
  header.replyNext = Get32(bytes, 32);
  header.dateWritten = Get32(bytes, 36);
  header.dateReceived = Get32(bytes, 40);
  header.dateProcessed = Get32(bytes, 44);
  header.number = Get32(bytes, 48);
  header.attribute = Get32(bytes, 52);
  header.attribute2 = Get32(bytes, 56);
  header.textOffset = Get32(bytes, 60);
  header.textLength = Get32(bytes, 64);
  header.passwordCrc = Get32(bytes, 68);
  header.cost = Get32(bytes, 72);
  return header;
}

std::optional<std::vector<Subfield>> DecodeSubfields(std::span<const std::uint8_t> bytes) {
  std::vector<Subfield> subfields;
  std::size_t at = 0;
  while (at < bytes.size()) {
    // Both checks subtract from the remaining size rather than add to `at`, so a huge length
    // cannot wrap. A head or data cut short by the block's end gives none, while an empty block
    // gives an empty list.
    if (bytes.size() - at < kSubfieldHeadSize) return std::nullopt;
    const std::uint16_t id = Get16(bytes, at);
    const std::uint32_t length = Get32(bytes, at + 4);
    at += kSubfieldHeadSize;
    if (length > bytes.size() - at) return std::nullopt;
    subfields.push_back({id, std::string(reinterpret_cast<const char*>(bytes.data() + at), length)});
    at += length;
  }
  return subfields;
}

// The receiver CRC comes first, then the header offset, the order DecodeIndexRecord reads them
// back.
std::string EncodeIndexRecord(const IndexRecord& record) {
  std::string out;
  Put32(out, record.receiverCrc);
  Put32(out, record.headerOffset);
  return out;
}

IndexRecord DecodeIndexRecord(std::span<const std::uint8_t, kIndexRecordSize> bytes) {
  return {Get32(bytes, 0), Get32(bytes, 4)};
}

}  // namespace zorblin::jam
