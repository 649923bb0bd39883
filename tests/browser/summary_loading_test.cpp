/*
 * Checks what LoadSummaryOnScreen shows while it reads ZORBLIN.SDB into an EchoTagList, and how a
 * partial record, a missing file or a long file end the load. The progress line goes on screen row
 * 2, its last blank replaced by a spinner mark per record; the last record read is not kept, so N
 * records give N−1 tags. A partial trailing record stops the run with exit code 13 and a message
 * in light grey; a missing file raises a DOS error without any message of its own.
 */
#include "browser/summary_loading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "index/summary/summary_record.h"
#include "index/table/echo_tag_list.h"
#include "platform/exit/program_exit.h"
#include "tests/index/summary/summary_test_data.h"
#include "tests/support/screen_capture.h"

namespace zorblin {
namespace {

using testing::DatabaseBytes;
using testing::NumberedRecords;

// What the browser shows while it loads ZORBLIN.SDB, and how a corrupt one
// ends the run.
class SummaryLoadingTest : public ::testing::Test {
 protected:
  testing::TestSession t;
  Session& session = t.session;
  EchoTagList echos;

  void WriteDatabase(const std::string& bytes) { t.test.directory.Write("ZORBLIN.SDB", bytes); }
  std::string Row(int row) { return testing::ScreenText(session.console, row, 1, row, 80); }

  // Loads and returns the exit code the load ended with (-1: it returned).
  int LoadAndCatchExit() {
    try {
      LoadSummaryOnScreen(session, echos);
    } catch (const platform::ProgramExit& exit) {
      return exit.Code();
    }
    return -1;
  }
};

TEST_F(SummaryLoadingTest, TheProgressLineAndItsSpinner) {
  // Three records, the last one read but not kept: two tags, and the spinner shows the third mark,
  // marks[(3 − 1) % 4], "-".
  WriteDatabase(DatabaseBytes({{"ZEC ", "", "", {}}, {std::string(24, 'L'), "x", "y", {1, 2, 3, 0}}, {"TRAILER", "", "", {}}}));
  // A yellow-on-blue attribute before the load shows that the progress text is written in 0x07
  // regardless.
  session.console.SetTextAttr(0x1E);
  EXPECT_EQ(LoadAndCatchExit(), -1);
  EXPECT_EQ(echos.Count(), 2);
  // A line end first, then the message; the spinner (third record: "-")
  // replaced its last blank. Light grey on black.
  EXPECT_EQ(Row(1), "");
  EXPECT_EQ(Row(2), "Reading ZORBLIN.SDB into memory...  Please wait... -");
  EXPECT_TRUE(testing::SegmentHasColour(session.console, 2, 1, static_cast<int>(kSummaryProgressText.size()), 0x07));
  EXPECT_TRUE(t.test.speaker.Tones().empty());
}

TEST_F(SummaryLoadingTest, APieceOfARecordAtTheEndIsTheCorruptFileStop) {
  // One byte and 159 bytes past three whole records: both leave a partial record and must stop the
  // same way.
  for (std::size_t extra : {std::size_t{1}, std::size_t{159}}) {
    SCOPED_TRACE(extra);
    testing::TestSession fresh;
    EchoTagList table;
    fresh.test.directory.Write("ZORBLIN.SDB", DatabaseBytes(NumberedRecords(3)) + std::string(extra, 'Z'));
    int code = -1;
    try {
      LoadSummaryOnScreen(fresh.session, table);
    } catch (const platform::ProgramExit& exit) {
      code = exit.Code();
    }
    EXPECT_EQ(code, 13);
    EXPECT_EQ(fresh.test.speaker.Tones(), (std::vector<platform::RecordingSpeaker::Tone>{{500, 50}}));
    const auto& console = fresh.session.console;
    EXPECT_EQ(testing::ScreenText(console, 2, 1, 2, 80), "Reading ZORBLIN.SDB into memory...  Please wait...");
    EXPECT_EQ(testing::ScreenText(console, 3, 1, 3, 80), "ZORBLIN.SDB Corrupt!");
    EXPECT_EQ(testing::ScreenText(console, 4, 1, 4, 80), "Please run ZRBCOMP to correct.");
    EXPECT_TRUE(testing::SegmentHasColour(console, 4, 1, 30, 0x07));
    // The records read before the stop are not left in the table.
    EXPECT_TRUE(table.Empty());  // nothing loaded counts
  }
}

TEST_F(SummaryLoadingTest, TheCorruptStopKeepsTheForegroundLightGrey) {
  // One 160-byte record of zeros plus one byte: a partial record right at the start.
  WriteDatabase(std::string(161, '\0'));
  session.console.SetTextAttr(0x1E);
  EXPECT_EQ(LoadAndCatchExit(), 13);
  EXPECT_EQ(session.console.At(3, 1).attr, 0x07);
}

TEST_F(SummaryLoadingTest, AMissingDatabaseIsARunTimeErrorWithoutAMessageOfItsOwn) {
  try {
    LoadSummaryOnScreen(session, echos);
    FAIL() << "expected a DOS error";
  } catch (const platform::DosError& error) {
    EXPECT_EQ(error.Number(), 2);
    EXPECT_EQ(error.FileName(), "ZORBLIN.SDB");
  }
  EXPECT_EQ(testing::ScreenText(session.console, 3, 1, 25, 80).find_first_not_of('\n'), std::string::npos);
  EXPECT_TRUE(t.test.speaker.Tones().empty());
}

TEST_F(SummaryLoadingTest, TheSpinnerShowsTheLastRecordsMarkHoweverMany) {
  // The spinner sits at column 52, after the 51 characters of the progress text. Marks run
  // (records − 1) % 4: 1201 gives '|', 1202 gives '\\', 100001 gives '|'.
  for (const int records : {1201, 1202, 100'001}) {
    SCOPED_TRACE(records);
    testing::TestSession fresh;
    EchoTagList table;
    fresh.test.directory.Write("ZORBLIN.SDB", DatabaseBytes(NumberedRecords(records)));
    LoadSummaryOnScreen(fresh.session, table);
    ASSERT_EQ(table.Count(), records - 1);
    // Every record was read: the spinner shows the last record's mark, and
    // nothing follows the progress line.
    const char marks[] = {'|', '\\', '-', '/'};
    EXPECT_EQ(fresh.session.console.At(2, 52).glyph, marks[(records - 1) % 4]);
    EXPECT_EQ(testing::ScreenText(fresh.session.console, 3, 1, 3, 80), "");
  }
}

}  // namespace
}  // namespace zorblin
