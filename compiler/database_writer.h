#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "index/summary/summary_record.h"
#include "platform/files/file.h"
#include "platform/files/temporary_files.h"

namespace zorblin {

namespace platform {
class FileSystem;
}

// Writes a new ZORBLIN.SDB without putting the old one at risk: the records
// go to a new file beside it, which takes the name ZORBLIN.SDB only in
// Commit, once every record is on the disk, replacing the old database in one
// step. Write failures raise DosError naming ZORBLIN.SDB.
//
// Where the system allows it the new file has no name at all until Commit,
// so no end of the run (a signal, SIGKILL, a power cut) can leave it behind.
// Elsewhere it is "ZORBLIN-XXXXXX.SDB-NEW": removed by a writer destroyed
// before Commit (a failed run) and by a signal that ends the program, and
// removed by a later run when it is older than an hour.
class SummaryDatabaseWriter {
 public:
  enum class NewFile {
    UnnamedWhereSupported,
    Named,  // as where unnamed files are refused
  };
  static constexpr std::string_view kTemporaryPrefix = "ZORBLIN-";
  static constexpr std::string_view kTemporarySuffix = ".SDB-NEW";

  explicit SummaryDatabaseWriter(const platform::FileSystem& files,
                                 NewFile newFile = NewFile::UnnamedWhereSupported);
  ~SummaryDatabaseWriter();
  SummaryDatabaseWriter(const SummaryDatabaseWriter&) = delete;
  SummaryDatabaseWriter& operator=(const SummaryDatabaseWriter&) = delete;

  void Append(const SummaryRecordBytes& record);
  void Append(const SummaryRecord& record) { Append(EncodeSummaryRecord(record)); }
  // Writes what is buffered, puts it on the disk, closes the file and gives
  // it the name ZORBLIN.SDB, replacing the old database in one step.
  void Commit();

  std::uint64_t RecordCount() const { return records_; }
  // True while the new file has no name.
  bool Unnamed() const { return unnamed_; }

 private:
  void Flush();

  std::filesystem::path target_;
  platform::File file_;
  bool unnamed_ = false;
  std::optional<platform::RemoveOnSignal> removeOnSignal_;
  std::vector<std::uint8_t> buffer_;
  std::uint64_t records_ = 0;
  std::uint64_t unsynced_ = 0;  // bytes written since the disk was last asked to take them
  bool committed_ = false;
};

}  // namespace zorblin
