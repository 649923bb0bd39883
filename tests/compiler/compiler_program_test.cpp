/*
 * Runs the database compiler end to end on a test machine and checks two things: what lands on the
 * 80-column screen, and the line-mode stream a terminal would receive, which a recording listener
 * captures. Each test seeds the test directory with a configuration, summary files or ZORBLIN.INI,
 * runs the compiler, and turns a thrown program exit into its code. The cases cover a configured
 * summary path, the fallback to the current directory, a missing summary file, and warnings about
 * ZORBLIN.INI.
 */
#include "compiler/compiler_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/banner/banner.h"
#include "common/config/config_record.h"
#include "platform/console/console_listener.h"
#include "platform/exit/program_exit.h"
#include "platform/host/host_system.h"
#include "tests/compiler/summary_fixtures.h"
#include "tests/support/screen_capture.h"

namespace zorblin {
namespace {

using testing::ExpectedDatabase;
using testing::SummaryEntry;

// What a terminal in line mode would be sent.
class LineRecorder final : public platform::ConsoleListener {
 public:
  // Appends bytes in arrival order and ignores the attribute, so text and clears interleave as one
  // string a test can match.
  void LineText(std::string_view bytes, std::uint8_t) override { text += bytes; }
  // A marker rather than real bytes, so a test can see where a clear fell between pieces of text.
  void LineCleared() override { text += "<cleared>"; }
  // Spinner glyphs go to their own string and stay out of text, so text shows only the finished
  // lines.
  void LineSpinner(std::uint8_t glyph) override { spinner += static_cast<char>(glyph); }
  void FullScreenChanged(bool) override { fullScreenChanges++; }
  void Bell() override {}

  std::string text;
  std::string spinner;
  int fullScreenChanges = 0;
};

class CompilerProgramTest : public ::testing::Test {
 protected:
  platform::TestMachine test;
  LineRecorder lines;
  const platform::HostSystem host{"Linux", "6.1.0-18-amd64"};

  void SetUp() override { test.console.SetListener(&lines); }

  // The compiler ends early by throwing ProgramExit with its code; a normal return counts as code
  // 0.
  int RunAndCatchExit() {
    try {
      RunCompiler(test.machine, host);
    } catch (const platform::ProgramExit& exit) {
      return exit.Code();
    }
    return 0;
  }
  std::string Row(int row) { return testing::ScreenText(test.console, row, 1, row, 80); }
};

TEST_F(CompilerProgramTest, CompilesTheConfiguredSummaryInPlainLines) {
  ConfigRecord config;
  SetConfigDefaults(config);
  config.elistPath = "C:\\ELIST\\";
  WriteConfig(test.files, config);
  test.environment.Set("ZORBLIN_DRIVE_C", test.directory.Path().string());
  std::string summary;
  for (int i = 0; i < 6; ++i) summary += SummaryEntry("ECHO" + std::to_string(i), "Echo", "Mod, 1:2/" + std::to_string(i));
  test.directory.Write("ELIST/ELIST412.SUM", summary);

  EXPECT_EQ(RunAndCatchExit(), 0);

  const std::string environmentLine = EnvironmentLine(DetectEnvironment(host));
  EXPECT_EQ(Row(1), "Zorblin 1.0 Database Compiler");
  EXPECT_EQ(Row(2), environmentLine);
  EXPECT_EQ(Row(3), "Compiling C:\\ELIST\\ELIST412.SUM to ZORBLIN.SDB");
  // The screen keeps the last spinner glyph over the third dot, while the line stream gets the
  // plain "Working...".
  EXPECT_EQ(Row(4), "Working..\\");
  EXPECT_EQ(Row(5), "ELIST412.SUM has been compiled.");
  std::vector<SummaryRecord> expected;
  // "Mod, 1:2/i" gives the name before the comma and an address of zone 1, net 2, node i, point 0.
  for (std::uint16_t i = 0; i < 6; ++i) expected.push_back({"ECHO" + std::to_string(i), "Echo", "Mod", {1, 2, i, 0}});
  EXPECT_EQ(test.directory.Read("ZORBLIN.SDB"), ExpectedDatabase(expected));

  // Everything went out as lines: no full-screen phase, one spinner step
  // per entry.
  EXPECT_EQ(lines.fullScreenChanges, 0);
  EXPECT_EQ(lines.text, "Zorblin 1.0 Database Compiler\r\n" + environmentLine +
                            "\r\nCompiling C:\\ELIST\\ELIST412.SUM to ZORBLIN.SDB\r\nWorking...\r\n"
                            "ELIST412.SUM has been compiled.\r\n");
  EXPECT_EQ(lines.spinner, "|\\-/|\\");
}

TEST_F(CompilerProgramTest, WithoutAConfigurationTheCurrentDirectoryIsSearched) {
  test.directory.Write("elist412.sum", SummaryEntry("ONLY", "The one echo", "Al, 1:1/1"));
  EXPECT_EQ(RunAndCatchExit(), 0);
  // With no configuration, the file is found under its own lower-case name and shown with a ".\"
  // prefix.
  EXPECT_EQ(Row(3), "Compiling .\\elist412.sum to ZORBLIN.SDB");
  EXPECT_EQ(test.directory.Read("ZORBLIN.SDB"), ExpectedDatabase({{"ONLY", "The one echo", "Al", {1, 1, 1, 0}}}));
}

TEST_F(CompilerProgramTest, NoSummaryFileEndsWithExitCodeTwoAfterTheBanner) {
  EXPECT_EQ(RunAndCatchExit(), 2);
  EXPECT_EQ(Row(1), ".\\ELIST???.SUM NOT FOUND!");
  EXPECT_FALSE(test.directory.Exists("ZORBLIN.SDB"));
  // 31 is the 29-character banner plus its CR LF, so the banner went out before the failure.
  EXPECT_EQ(lines.text.substr(0, 31), "Zorblin 1.0 Database Compiler\r\n");
  // The screen is cleared before the not-found message, which is why Row(1) holds that message.
  EXPECT_TRUE(lines.text.ends_with("<cleared>.\\ELIST???.SUM NOT FOUND!\r\n")) << lines.text;
}

}  // namespace
}  // namespace zorblin

namespace zorblin {
namespace {

TEST_F(CompilerProgramTest, ZorblinIniBadLinesAndAFileOthersCanReadAreSaidAfterTheBanner) {
  const auto ini = test.directory.Write("ZORBLIN.INI", "[network fsxnet]\nlist FSXNET.NA\n");
  // Mode 0640 lets the group read the file, which is meant to raise the warning; the second INI
  // line, "list FSXNET.NA", has no equals sign and gives the skipped-line message.
  std::filesystem::permissions(ini, std::filesystem::perms(0640));
  RunAndCatchExit();
  EXPECT_NE(lines.text.find("ZORBLIN.INI can be read by other users and may hold passwords (chmod 600 it)"),
            std::string::npos)
      << lines.text;
  EXPECT_NE(lines.text.find("ZORBLIN.INI line 2: not \"key = value\", a section or a comment; skipped"),
            std::string::npos)
      << lines.text;
}

}  // namespace
}  // namespace zorblin
