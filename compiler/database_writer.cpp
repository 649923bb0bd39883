#include "compiler/database_writer.h"

#include <chrono>

#include "platform/exit/program_exit.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {
// Records are written 6,400 at a time (1,024,000 bytes), and the disk is
// asked to take them every 8 MB, so the final sync of a large database does
// not wait for all of it at once.
constexpr std::size_t kBufferRecords = 6400;
constexpr std::uint64_t kWriteBackBytes = 8 << 20;
// A named new file older than this belongs to no run still going.
constexpr std::chrono::hours kStaleAge{1};

// Failures name the database, whatever file they happened on.
platform::DosError AsDatabaseError(const platform::DosError& error) {
  return platform::DosError(error.Number(), error.Operation(), std::string(kSummaryDatabaseName));
}

}  // namespace

SummaryDatabaseWriter::SummaryDatabaseWriter(const platform::FileSystem& files, NewFile newFile)
    : target_(files.ToHost(kSummaryDatabaseName)) {
  const std::filesystem::path directory = target_.parent_path();
  platform::RemoveStaleTemporaries(directory, kTemporaryPrefix, kTemporarySuffix, kStaleAge);
  if (newFile == NewFile::UnnamedWhereSupported) {
    if (auto unnamed = platform::File::CreateUnnamed(directory, 0666, std::string(kSummaryDatabaseName))) {
      file_ = std::move(*unnamed);
      unnamed_ = true;
    }
  }
  if (!unnamed_) {
    file_ = platform::File::CreateUnique(directory, kTemporaryPrefix, kTemporarySuffix, 0666,
                                         std::string(kSummaryDatabaseName));
    removeOnSignal_.emplace(file_.Path());
  }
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
  if (!unfinished.empty()) {
    platform::FileSystem::RemoveHostPath(unfinished);
  }
}

void SummaryDatabaseWriter::Append(const SummaryRecordBytes& record) {
  buffer_.insert(buffer_.end(), record.begin(), record.end());
  ++records_;
  if (buffer_.size() >= kBufferRecords * kSummaryRecordSize) Flush();
}

void SummaryDatabaseWriter::Flush() {
  if (buffer_.empty()) return;
  file_.Write(buffer_.data(), buffer_.size());
  unsynced_ += buffer_.size();
  buffer_.clear();
  if (unsynced_ >= kWriteBackBytes) {
    file_.StartWriteBack();
    unsynced_ = 0;
  }
}

void SummaryDatabaseWriter::Commit() {
  Flush();
  file_.Sync();
  try {
    if (unnamed_) {
      // A name of its own first (a link cannot replace a file), then the
      // database's name in one step. Only between the two has it a name that
      // a run killed there could leave behind.
      removeOnSignal_.reset();
      file_.NameUnique(target_.parent_path(), kTemporaryPrefix, kTemporarySuffix);
      unnamed_ = false;
      removeOnSignal_.emplace(file_.Path());
    }
    const std::filesystem::path finished = file_.Path();
    file_.Close();
    platform::RenameReplacing(finished, target_);
  } catch (const platform::DosError& error) {
    // The unfinished file is removed; the report names the database.
    throw AsDatabaseError(error);
  }
  committed_ = true;
  removeOnSignal_.reset();
}

}  // namespace zorblin
