#include "compiler/database_writer.h"

#include <system_error>

#include "platform/exit/program_exit.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {
// Records are written 400 at a time (64,000 bytes).
constexpr std::size_t kBufferRecords = 400;
}  // namespace

SummaryDatabaseWriter::SummaryDatabaseWriter(const platform::FileSystem& files)
    : files_(files),
      file_(platform::File::CreateUnique(files.CurrentDirectory(), "ZORBLIN-", ".SDB-NEW", 0666,
                                         std::string(kSummaryDatabaseName))) {
  buffer_.reserve(kBufferRecords * kSummaryRecordSize);
}

SummaryDatabaseWriter::~SummaryDatabaseWriter() {
  if (committed_) return;
  const std::filesystem::path unfinished = file_.Path();
  try {
    file_.Close();
  } catch (...) {
    // The file goes anyway.
  }
  std::error_code ignored;
  std::filesystem::remove(unfinished, ignored);
}

void SummaryDatabaseWriter::Append(const SummaryRecord& record) {
  const SummaryRecordBytes bytes = EncodeSummaryRecord(record);
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  ++records_;
  if (buffer_.size() >= kBufferRecords * kSummaryRecordSize) Flush();
}

void SummaryDatabaseWriter::Flush() {
  if (buffer_.empty()) return;
  file_.Write(buffer_.data(), buffer_.size());
  buffer_.clear();
}

void SummaryDatabaseWriter::Commit() {
  Flush();
  file_.Sync();
  const std::filesystem::path finished = file_.Path();
  file_.Close();
  try {
    platform::RenameReplacing(finished, files_.ToHost(kSummaryDatabaseName));
  } catch (const platform::DosError& error) {
    // The unfinished file is removed; the report names the database.
    throw platform::DosError(error.Number(), error.Operation(), std::string(kSummaryDatabaseName));
  }
  committed_ = true;
}

}  // namespace zorblin
