#include "browser/fidonet_na_loading.h"

#include <gtest/gtest.h>

#include "common/config/config_record.h"
#include "index/table/echo_tag_list.h"
#include "platform/exit/program_exit.h"
#include "tests/support/screen_capture.h"

namespace zorblin {
namespace {

// What the browser shows while it reads FIDONET.NA, and how a missing list
// ends the run.
class FidonetNaLoadingTest : public ::testing::Test {
 protected:
  testing::TestSession t;
  Session& session = t.session;
  EchoTagList echos;

  void SetUp() override { SetConfigDefaults(session.config); }
  std::string Row(int row) { return testing::ScreenText(session.console, row, 1, row, 80); }
};

TEST_F(FidonetNaLoadingTest, TheProgressLineAndItsSpinner) {
  t.test.directory.Write("fidonet.na", "ZEC    Zone Echo\r\n\r\n; comment line\r\nLAST no newline");
  LoadFidonetNaOnScreen(session, echos);
  EXPECT_EQ(echos.Count(), 4);
  // The spinner replaced the last blank of the message; the fourth line gives "/".
  EXPECT_EQ(Row(2), "Reading FIDONET.NA into memory...  Please wait... /");
  EXPECT_EQ(session.console.At(2, 1).attr, 0x07);
}

TEST_F(FidonetNaLoadingTest, AnEmptyListLeavesTheMessageWhole) {
  t.test.directory.Write("FIDONET.NA", "");
  LoadFidonetNaOnScreen(session, echos);
  EXPECT_TRUE(echos.Empty());
  EXPECT_EQ(Row(2), "Reading FIDONET.NA into memory...  Please wait...");
}

TEST_F(FidonetNaLoadingTest, AMissingListEndsWithNotFoundAndExitCodeTwo) {
  session.config.fidonetNaPath = ".\\lists\\";
  try {
    LoadFidonetNaOnScreen(session, echos);
    FAIL() << "expected the program to end";
  } catch (const platform::ProgramExit& exit) {
    EXPECT_EQ(exit.Code(), 2);
  }
  EXPECT_EQ(Row(1), ".\\LISTS\\FIDONET.NA NOT FOUND!");
  EXPECT_EQ(session.console.At(1, 1).attr, 0x0F);
  EXPECT_EQ(session.console.At(1, 20).attr, 0x07);
  EXPECT_TRUE(t.test.speaker.Tones().empty());
}

}  // namespace
}  // namespace zorblin
