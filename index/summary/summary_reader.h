#pragma once

#include <vector>

#include "index/summary/summary_record.h"
#include "platform/files/file.h"

namespace zorblin {

struct Session;

// ZORBLIN.SDB opened once for reading records by number, for a caller that
// walks many of them (the search). Every failure is a run-time error:
// DosError with the file's number (2 when the database is missing), and 100
// for a record that is not all there.
class SummaryDatabaseReader {
 public:
  explicit SummaryDatabaseReader(Session& session);

  // Record `recordNumber` (from 0), read at byte 160 * recordNumber.
  SummaryRecord Read(int recordNumber);
  // Up to `count` records from `first` on into `block` (160 bytes each), for
  // a walk over many; the number of whole records read, fewer only where the
  // file ends.
  int ReadRecords(int first, int count, std::vector<std::uint8_t>& block);
  // Raises the read error of a record that is not all there.
  [[noreturn]] void RecordMissing() const;
  void Close() { file_.Close(); }

 private:
  platform::File file_;
};

// ReadSummaryRecord: opens the database, reads one record by number and
// closes it again (the information window's read).
SummaryRecord ReadSummaryRecord(Session& session, int recordNumber);

}  // namespace zorblin
