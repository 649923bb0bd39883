#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "index/summary/summary_record.h"
#include "platform/files/file.h"

namespace zorblin {

namespace platform {
class FileSystem;
}

// Writes a new ZORBLIN.SDB without putting the old one at risk: the records
// go to a file of a fresh name in the current directory, which takes the
// name ZORBLIN.SDB only in Commit, once every record is on the disk. A writer
// destroyed before Commit (a failed run) removes its file and leaves the old
// database as it was. Write failures raise DosError naming ZORBLIN.SDB.
class SummaryDatabaseWriter {
 public:
  explicit SummaryDatabaseWriter(const platform::FileSystem& files);
  ~SummaryDatabaseWriter();
  SummaryDatabaseWriter(const SummaryDatabaseWriter&) = delete;
  SummaryDatabaseWriter& operator=(const SummaryDatabaseWriter&) = delete;

  void Append(const SummaryRecord& record);
  // Writes what is buffered, puts it on the disk, closes the file and gives
  // it the name ZORBLIN.SDB, replacing the old database in one step.
  void Commit();

  std::uint64_t RecordCount() const { return records_; }

 private:
  void Flush();

  const platform::FileSystem& files_;
  platform::File file_;
  std::vector<std::uint8_t> buffer_;
  std::uint64_t records_ = 0;
  bool committed_ = false;
};

}  // namespace zorblin
