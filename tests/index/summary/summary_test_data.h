#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "index/summary/summary_record.h"

namespace zorblin::testing {

// A database file's bytes from records. With `fillerSeed` other than 0 the
// bytes after each text are not zeros but a pattern that differs from record
// to record, as another writer may leave them.
inline std::string DatabaseBytes(const std::vector<SummaryRecord>& records, std::uint8_t fillerSeed = 0) {
  std::string bytes;
  for (std::size_t n = 0; n < records.size(); ++n) {
    SummaryRecordBytes record = EncodeSummaryRecord(records[n]);
    if (fillerSeed != 0) {
      const struct {
        std::size_t offset;
        std::size_t max;
      } fields[] = {{0, kSummaryTagLength}, {25, kSummaryDescriptionLength}, {101, kSummaryModeratorLength}};
      for (const auto& field : fields) {
        for (std::size_t i = record[field.offset]; i < field.max; ++i) {
          record[field.offset + 1 + i] = static_cast<std::uint8_t>(fillerSeed + n * 7 + i);
        }
      }
    }
    bytes.append(record.begin(), record.end());
  }
  return bytes;
}

// `count` records whose tags are "ECHO<n>" and whose other fields vary too.
inline std::vector<SummaryRecord> NumberedRecords(int count) {
  std::vector<SummaryRecord> records;
  for (int n = 0; n < count; ++n) {
    const auto word = static_cast<std::uint16_t>(n);
    records.push_back({"ECHO" + std::to_string(n), "Description " + std::to_string(n),
                       "Moderator " + std::to_string(n), {1, word, static_cast<std::uint16_t>(word + 1), 0}});
  }
  return records;
}

}  // namespace zorblin::testing
