#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "index/summary/summary_record.h"

namespace zorblin::testing {

// One five-line entry of a summary file, lines ended by `eol`.
inline std::string SummaryEntry(const std::string& tag, const std::string& description,
                                const std::string& moderator, const std::string& eol = "\r\n") {
  return "-------------------------------------------------------------------------------" + eol + tag + eol +
         description + eol + "MODERATOR     : " + moderator + eol + "LAST CHANGED  : 12-Mar-95" + eol;
}

// The database bytes the records must give, each encoded on its own.
inline std::string ExpectedDatabase(const std::vector<SummaryRecord>& records) {
  std::string bytes;
  for (const auto& record : records) {
    const auto encoded = EncodeSummaryRecord(record);
    bytes.append(encoded.begin(), encoded.end());
  }
  return bytes;
}

// The names in a directory, to see that nothing was left behind.
inline std::set<std::string> NamesIn(const std::filesystem::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

}  // namespace zorblin::testing
