/*
 * Checks how a FIDONET.NA echo list is read. Each line is split into a tag and a description,
 * every line of a file is loaded into an EchoTagList with progress reports, and a single line can
 * be fetched again by its number. The fixture sets the configuration defaults, and its Load runs
 * LoadFidonetNa on the session's files and configured path, recording each progress line number in
 * `progress`.
 */
#include "index/table/fidonet_na.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "index/table/echo_tag_list.h"
#include "tests/support/screen_capture.h"

namespace zorblin {
namespace {

// The tag is the first word plus the one blank after it, so "ZEC   Zone" gives "ZEC ". A line with
// no blank has an empty tag and is all description. Leading blanks give an empty word, so "
// indented" gives the tag " ". The tag is cut at 24 characters: 23 characters plus the blank just
// fit, and 32 characters keep only the first 24 with no blank. A tab is not a separator.
TEST(FidonetNaLine, TagAndDescription) {
  struct Case {
    std::string line;
    std::string tag;
    std::string description;
  };
  const Case cases[] = {
      {"ZEC                  Zone Echo Coordinator", "ZEC ", "Zone Echo Coordinator"},
      {"4DOS Expand DOS with extra features", "4DOS ", "Expand DOS with extra features"},
      {"", "", ""},
      {"NOBLANKATALL", "", "NOBLANKATALL"},
      {"   indented line", " ", "indented line"},
      {"A_TAG_OF_MORE_THAN_24_CHARACTERS description", "A_TAG_OF_MORE_THAN_24_CH", "description"},
      {"EXACTLY_23_CHARACTERS__ x", "EXACTLY_23_CHARACTERS__ ", "x"},
      {"TAG\tTAB description", "TAG\tTAB ", "description"},
  };
  // Each failure is labelled with its input line.
  for (const auto& c : cases) {
    EXPECT_EQ(FidonetNaTag(c.line), c.tag) << c.line;
    EXPECT_EQ(FidonetNaDescription(c.line), c.description) << c.line;
  }
}

// The fixture collects the progress callbacks, so a test can check which line numbers were
// reported.
class LoadFidonetNaTest : public ::testing::Test {
 protected:
  testing::TestSession t;
  Session& session = t.session;
  EchoTagList echos;

  // The defaults give FidonetNaPath a value, so a test only writes the file and loads it.
  void SetUp() override { SetConfigDefaults(session.config); }

  // Passing a session and table lets a test load into a fresh session while the progress lines
  // still land in this fixture's vector.
  FidonetNaLoaded Load(Session& of, EchoTagList& into) {
    return LoadFidonetNa(of.machine.files, FidonetNaPath(of.config), into,
                         [this](std::uint16_t line) { progress.push_back(line); });
  }
  FidonetNaLoaded Load() { return Load(session, echos); }

  std::vector<std::uint16_t> progress;
};

// A blank line, a comment line and a last line with no line end each become an entry. The
// comment's tag is "; ", and the blank line's tag is empty.
TEST_F(LoadFidonetNaTest, EveryLineBecomesAnEntryAndIsCountedForTheProgressMark) {
  t.test.directory.Write("fidonet.na", "ZEC    Zone Echo\r\n\r\n; comment line\r\nLAST no newline");
  ASSERT_EQ(Load(), FidonetNaLoad::Loaded);
  ASSERT_EQ(echos.Count(), 4);
  EXPECT_EQ(echos.LastIndex(), 3);
  EXPECT_EQ(echos.Tag(0), "ZEC ");
  EXPECT_EQ(echos.Tag(1), "");
  EXPECT_EQ(echos.Tag(2), "; ");
  EXPECT_EQ(echos.Tag(3), "LAST ");
  EXPECT_EQ(progress, (std::vector<std::uint16_t>{0, 3}));  // the first line and the last
}

// An empty file still counts as loaded: the list stays empty, LastIndex is -1 and no progress is
// reported.
TEST_F(LoadFidonetNaTest, AnEmptyFileGivesAnEmptyList) {
  t.test.directory.Write("FIDONET.NA", "");
  ASSERT_EQ(Load(), FidonetNaLoad::Loaded);
  EXPECT_TRUE(echos.Empty());
  EXPECT_EQ(echos.LastIndex(), -1);
  EXPECT_TRUE(progress.empty());
}

// The 300-character line has its first blank at position 300, past the 255 characters read, so its
// tag is empty. LF-only endings split lines too. Ctrl-Z ends the list, so "GHOST line" is not
// stored; it is counted as one line after the mark instead.
TEST_F(LoadFidonetNaTest, CtrlZAndLongLinesAndLfOnlyLines) {
  t.test.directory.Write("FIDONET.NA", std::string(300, 'L') + " tail\nSECOND line\n\x1A" "GHOST line\n");
  const FidonetNaLoaded loaded = Load();
  ASSERT_EQ(loaded, FidonetNaLoad::Loaded);
  ASSERT_EQ(echos.Count(), 2);
  EXPECT_EQ(echos.Tag(0), "");  // its blank lies beyond the 255 characters that count
  EXPECT_EQ(echos.Tag(1), "SECOND ");
  // What the mark left unread is counted for the sysop.
  EXPECT_EQ(loaded.linesAfterEndMark, 1U);
}

// The notice changes to the singular for one line and is empty for zero lines.
TEST(FidonetNaNotices, TheLinesAfterAnEndOfFileMark) {
  EXPECT_EQ(LinesAfterEndMarkNotice("FIDONET.NA", 50), "FIDONET.NA: 50 lines after an end-of-file mark were not read");
  EXPECT_EQ(LinesAfterEndMarkNotice("FIDONET.NA", 1), "FIDONET.NA: 1 line after an end-of-file mark was not read");
  EXPECT_EQ(LinesAfterEndMarkNotice("FIDONET.NA", 0), "");
}

// The path is a directory prefix ending in a separator. Here the file is absent, so the result is
// NotFound and the entry appended earlier stays.
TEST_F(LoadFidonetNaTest, AMissingFileIsNotFoundAndLeavesTheTableAsItWas) {
  echos.Append("KEPT ");
  session.config.fidonetNaPath = ".\\lists\\";
  EXPECT_EQ(Load(), FidonetNaLoad::NotFound);
  ASSERT_EQ(echos.Count(), 1);
  EXPECT_EQ(echos.Tag(0), "KEPT ");
}

// Entries 1199 and 1200 are checked on both sizes, and a fresh session is used for each size.
TEST_F(LoadFidonetNaTest, EveryLineIsStoredHoweverLongTheList) {
  for (const int lines : {1201, 100'000}) {
    SCOPED_TRACE(lines);
    testing::TestSession fresh;
    EchoTagList table;
    std::string content;
    for (int i = 0; i < lines; ++i) content += "ECHO" + std::to_string(i) + " description\r\n";
    fresh.test.directory.Write("FIDONET.NA", content);
    ASSERT_EQ(Load(fresh.session, table), FidonetNaLoad::Loaded);
    ASSERT_EQ(table.Count(), lines);
    EXPECT_EQ(table.Tag(1199), "ECHO1199 ");
    EXPECT_EQ(table.Tag(1200), "ECHO1200 ");
    EXPECT_EQ(table.Tag(lines - 1), "ECHO" + std::to_string(lines - 1) + " ");
    ASSERT_GE(progress.size(), 2U);
    EXPECT_EQ(progress[1], 64);  // a step every 64 lines
    // Line numbers are reported as 16 bits: for 100000 lines the last line, 99999, is reported as
    // 99999 - 65536 = 34463.
    EXPECT_EQ(progress.back(), static_cast<std::uint16_t>(lines - 1));
    progress.clear();
  }
}

// Runs only where the published sample files exist; it shows that LF endings load and the first
// two tags come out in file order.
TEST_F(LoadFidonetNaTest, TheRealPublishedListWithLfLineEnds) {
  const auto directory = testing::RealDataPath("vision3");
  if (!directory) GTEST_SKIP() << "the published sample files are not on this machine";
  session.config.fidonetNaPath = directory->string() + "/";
  ASSERT_EQ(Load(), FidonetNaLoad::Loaded);
  EXPECT_GT(echos.Count(), 100);
  EXPECT_EQ(echos.Tag(0), "4DOS ");
  EXPECT_EQ(echos.Tag(1), "AFTERSHOCK ");
}

// Lines are numbered from 0. The last line, which has no line end, is returned whole, and a
// fetched line can be split with the same helpers.
TEST_F(LoadFidonetNaTest, FetchReadsTheLineByNumberAndKeepsTheFileOpen) {
  t.test.directory.Write("FIDONET.NA", "FIRST one\r\nSECOND two\r\nTHIRD three");
  const auto first = FetchFidonetNaLine(session, 0);
  EXPECT_EQ(first.Line(), "FIRST one");
  const auto last = FetchFidonetNaLine(session, 2);
  EXPECT_EQ(last.Line(), "THIRD three");
  EXPECT_EQ(FidonetNaDescription(last.Line()), "three");
}

// No list was written, so the fetch throws a DOS error 2, the DOS file-not-found code, instead of
// returning an empty line.
TEST_F(LoadFidonetNaTest, AListThatVanishedIsARunTimeError) {
  try {
    FetchFidonetNaLine(session, 0);
    FAIL() << "expected a DOS error";
  } catch (const platform::DosError& error) {
    EXPECT_EQ(error.Number(), 2);
  }
}

}  // namespace
}  // namespace zorblin
