#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/fido/fido_address.h"

namespace zorblin {

// ZORBLIN.SDB: a plain run of 160-byte records in the current directory, no
// header; record i starts at byte 160 * i. The last record is the text that
// followed the last summary entry, so the browser lists records 0 .. n-2.
inline constexpr std::string_view kSummaryDatabaseName = "ZORBLIN.SDB";
inline constexpr std::size_t kSummaryRecordSize = 160;

inline constexpr std::size_t kSummaryTagLength = 24;
inline constexpr std::size_t kSummaryDescriptionLength = 75;
inline constexpr std::size_t kSummaryModeratorLength = 50;

// One echo of the database. Texts are code page 437 bytes as read from the
// summary file.
struct SummaryRecord {
  std::string tag;          // at most 24 characters, not trimmed
  std::string description;  // at most 75
  std::string moderator;    // at most 50
  FidoAddress moderatorAddress;  // zone, net, node and point
  friend bool operator==(const SummaryRecord&, const SummaryRecord&) = default;
};

using SummaryRecordBytes = std::array<std::uint8_t, kSummaryRecordSize>;

// Byte for byte: length byte + characters for each text (zeros after the
// text; longer texts are cut to the field), then zone, net, node and point as
// little-endian 16-bit words at offsets 152, 154, 156 and 158.
SummaryRecordBytes EncodeSummaryRecord(const SummaryRecord& record);
// The same from the fields as they stand, into `bytes` (all of it written).
void EncodeSummaryRecord(std::string_view tag, std::string_view description, std::string_view moderator,
                         const FidoAddress& moderatorAddress, SummaryRecordBytes& bytes);

// Bytes after a text's length are ignored; a length byte above the field's
// maximum is cut to the field.
SummaryRecord DecodeSummaryRecord(std::span<const std::uint8_t, kSummaryRecordSize> bytes);
// One text of the record as a view into its bytes (valid as long as they
// are), for the loader that keeps only tags and the search that reads
// records by the block.
enum class SummaryText { Tag, Description, Moderator };
std::string_view SummaryTextView(std::span<const std::uint8_t, kSummaryRecordSize> bytes, SummaryText field);

}  // namespace zorblin
