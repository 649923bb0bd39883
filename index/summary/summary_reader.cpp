#include "index/summary/summary_reader.h"

#include "common/session.h"
#include "platform/exit/program_exit.h"
#include "platform/files/dos_error_number.h"

namespace zorblin {

SummaryDatabaseReader::SummaryDatabaseReader(Session& session)
    : file_(session.machine.files.Open(kSummaryDatabaseName, platform::File::Mode::Read)) {}

SummaryRecord SummaryDatabaseReader::Read(int recordNumber) {
  SummaryRecordBytes bytes{};
  // A negative number can only be a caller's slip; it reads nothing.
  const std::size_t got =
      recordNumber < 0
          ? 0
          : file_.ReadAt(static_cast<std::uint64_t>(recordNumber) * kSummaryRecordSize, bytes.data(), bytes.size());
  if (got < bytes.size()) RecordMissing();
  return DecodeSummaryRecord(bytes);
}

int SummaryDatabaseReader::ReadRecords(int first, int count, std::vector<std::uint8_t>& block) {
  if (first < 0 || count <= 0) return 0;
  block.resize(static_cast<std::size_t>(count) * kSummaryRecordSize);
  const std::size_t got =
      file_.ReadAt(static_cast<std::uint64_t>(first) * kSummaryRecordSize, block.data(), block.size());
  return static_cast<int>(got / kSummaryRecordSize);
}

void SummaryDatabaseReader::RecordMissing() const {
  throw platform::DosError(platform::kDosReadError, "read", file_.DisplayName());
}

SummaryRecord ReadSummaryRecord(Session& session, int recordNumber) {
  SummaryDatabaseReader reader(session);
  SummaryRecord record = reader.Read(recordNumber);
  reader.Close();
  return record;
}

}  // namespace zorblin
