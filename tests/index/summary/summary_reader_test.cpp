#include "index/summary/summary_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/exit/program_exit.h"
#include "tests/index/summary/summary_test_data.h"
#include "tests/support/screen_capture.h"

namespace zorblin {
namespace {

using testing::DatabaseBytes;
using testing::NumberedRecords;

class SummaryReaderTest : public ::testing::Test {
 protected:
  testing::TestSession t;
  Session& session = t.session;
  const std::vector<SummaryRecord> records = NumberedRecords(4);

  void SetUp() override { t.test.directory.Write("ZORBLIN.SDB", DatabaseBytes(records, 0x5A)); }

  int ReadErrorNumber(int recordNumber) {
    try {
      ReadSummaryRecord(session, recordNumber);
    } catch (const platform::DosError& error) {
      return error.Number();
    }
    return 0;
  }
};

TEST_F(SummaryReaderTest, ReadsARecordByItsNumber) {
  for (int n : {0, 2, 3}) EXPECT_EQ(ReadSummaryRecord(session, n), records[static_cast<std::size_t>(n)]) << n;
}

TEST_F(SummaryReaderTest, RecordsNotAllThereAreReadErrors) {
  EXPECT_EQ(ReadErrorNumber(4), 100);
  EXPECT_EQ(ReadErrorNumber(-1), 100);
  t.test.directory.Write("ZORBLIN.SDB", DatabaseBytes(records) + std::string(100, 'x'));
  EXPECT_EQ(ReadErrorNumber(4), 100);
  EXPECT_EQ(ReadErrorNumber(3), 0);
}

TEST_F(SummaryReaderTest, AMissingDatabaseIsErrorTwo) {
  std::filesystem::remove(t.test.directory.Path() / "ZORBLIN.SDB");
  EXPECT_EQ(ReadErrorNumber(0), 2);
  EXPECT_THROW(SummaryDatabaseReader{session}, platform::DosError);
}

TEST_F(SummaryReaderTest, TheOpenReaderWalksRecordsInAnyOrder) {
  SummaryDatabaseReader reader(session);
  for (int n : {0, 1, 2, 3, 1, 0}) EXPECT_EQ(reader.Read(n), records[static_cast<std::size_t>(n)]) << n;
  reader.Close();
}

}  // namespace
}  // namespace zorblin
