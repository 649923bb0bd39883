#include "index/summary/summary_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "index/summary/summary_record.h"
#include "index/table/echo_tag_list.h"
#include "platform/doubles/test_machine.h"
#include "platform/exit/program_exit.h"
#include "tests/index/summary/summary_test_data.h"

namespace zorblin {
namespace {

using testing::DatabaseBytes;
using testing::NumberedRecords;

// The loader says nothing on the screen (the browser's summary_loading
// tests show what it draws); it fills the table and tells each record read.
class LoadSummaryDatabaseTest : public ::testing::Test {
 protected:
  platform::TestMachine pc;
  EchoTagList echos;
  std::vector<std::uint64_t> told;  // the records the progress was told of

  void WriteDatabase(const std::string& bytes) { pc.directory.Write("ZORBLIN.SDB", bytes); }
  SummaryLoad Load(EchoTagList& table) {
    told.clear();
    return LoadSummaryDatabase(pc.files, table, [&](std::uint64_t record) { told.push_back(record); });
  }
  SummaryLoad Load() { return Load(echos); }
};

TEST_F(LoadSummaryDatabaseTest, ListsEveryRecordButTheLastAndTellsEachRecordRead) {
  WriteDatabase(DatabaseBytes({{"ZEC ", "", "", {}}, {std::string(24, 'L'), "x", "y", {1, 2, 3, 0}}, {"TRAILER", "", "", {}}}));
  EXPECT_EQ(Load(), SummaryLoad::Loaded);

  EXPECT_EQ(echos.Count(), 2);
  EXPECT_EQ(echos.LastIndex(), 1);
  EXPECT_EQ(echos.Tag(0), "ZEC ");
  EXPECT_EQ(echos.Tag(1), std::string(24, 'L'));  // a full tag fills its entry
  EXPECT_EQ(echos.Tag(2), "");                      // the last record is not listed
  EXPECT_EQ(told, (std::vector<std::uint64_t>{0, 1, 2}));  // the last record is read all the same
}

TEST_F(LoadSummaryDatabaseTest, NoneOrOneRecordGivesAnEmptyList) {
  for (int records : {0, 1}) {
    SCOPED_TRACE(records);
    WriteDatabase(DatabaseBytes(NumberedRecords(records)));
    echos.Append("LEFT OVER");
    EXPECT_EQ(Load(), SummaryLoad::Loaded);
    EXPECT_TRUE(echos.Empty());
    EXPECT_EQ(echos.LastIndex(), -1);
    EXPECT_EQ(echos.Tag(0), "");
  }
}

TEST_F(LoadSummaryDatabaseTest, BytesPastTheTextsDoNotChangeTheTags) {
  const auto records = NumberedRecords(5);
  WriteDatabase(DatabaseBytes(records, 0));
  Load();
  EchoTagList clean = echos;
  for (std::uint8_t seed : {0x41, 0xF0}) {
    WriteDatabase(DatabaseBytes(records, seed));
    Load();
    ASSERT_EQ(echos.Count(), 4);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(echos.Tag(i), clean.Tag(i)) << "seed " << int{seed} << " entry " << i;
  }
}

TEST_F(LoadSummaryDatabaseTest, APieceOfARecordAtTheEndIsCorruptBeforeAnyRecordIsRead) {
  for (std::size_t extra : {std::size_t{1}, std::size_t{159}}) {
    SCOPED_TRACE(extra);
    EchoTagList table;
    table.Append("LEFT OVER");
    WriteDatabase(DatabaseBytes(NumberedRecords(3)) + std::string(extra, 'Z'));
    EXPECT_EQ(Load(table), SummaryLoad::Corrupt);
    EXPECT_TRUE(table.Empty());  // nothing loaded counts
    EXPECT_TRUE(told.empty());
  }
}

TEST_F(LoadSummaryDatabaseTest, AMissingDatabaseIsARunTimeError) {
  try {
    Load();
    FAIL() << "expected a DOS error";
  } catch (const platform::DosError& error) {
    EXPECT_EQ(error.Number(), 2);
    EXPECT_EQ(error.FileName(), "ZORBLIN.SDB");
  }
}

TEST_F(LoadSummaryDatabaseTest, EveryRecordButTheLastIsListedHoweverMany) {
  for (const int records : {1201, 1202, 100'001}) {
    SCOPED_TRACE(records);
    EchoTagList table;
    WriteDatabase(DatabaseBytes(NumberedRecords(records)));
    EXPECT_EQ(Load(table), SummaryLoad::Loaded);
    ASSERT_EQ(table.Count(), records - 1);
    EXPECT_EQ(table.Tag(0), "ECHO0");
    EXPECT_EQ(table.Tag(1199), "ECHO1199");
    EXPECT_EQ(table.Tag(records - 2), "ECHO" + std::to_string(records - 2));
    EXPECT_EQ(table.Tag(records - 1), "");  // the trailer is not an echo
    // Every record was read, in order.
    ASSERT_EQ(told.size(), static_cast<std::size_t>(records));
    EXPECT_EQ(told.back(), static_cast<std::uint64_t>(records - 1));
  }
}

}  // namespace
}  // namespace zorblin
