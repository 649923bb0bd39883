#include "compiler/compile_summary.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "index/summary/summary_loader.h"
#include "index/summary/summary_reader.h"
#include "index/table/echo_tag_list.h"
#include "platform/exit/program_exit.h"
#include "tests/compiler/summary_fixtures.h"
#include "tests/support/screen_capture.h"

namespace zorblin {
namespace {

using testing::ExpectedDatabase;
using testing::NamesIn;
using testing::SummaryEntry;

// The second entry's description starts with spaces and its moderator line ends with an @ suffix.
// The matching records show the spaces trimmed, the name split from the address at the comma, the
// suffix dropped and the point set to 0.
const std::string kTwoEntries = SummaryEntry("4DOS", "The 4DOS command processor", "John Smith, 1:234/567") +
                                SummaryEntry("ZEC", "  Zone echo coordinators", "Jane Doe, 2:250/12@fidonet");
const SummaryRecord k4dos{"4DOS", "The 4DOS command processor", "John Smith", {1, 234, 567, 0}};
const SummaryRecord kZec{"ZEC", "Zone echo coordinators", "Jane Doe", {2, 250, 12, 0}};

class CompileSummaryTest : public ::testing::Test {
 protected:
  testing::TestSession t;
  Session& session = t.session;
  platform::ScratchDirectory& directory = t.test.directory;

  void SetUp() override { SetConfigDefaults(session.config); }

  // One full 80-column row of the console as text.
  std::string Row(int row) { return testing::ScreenText(session.console, row, 1, row, 80); }
  std::string Database() { return directory.Read("ZORBLIN.SDB"); }

  // Compiles and returns the exit code the run ended with (-1: it returned).
  int CompileAndCatchExit() {
    try {
      CompileSummary(session);
    } catch (const platform::ProgramExit& exit) {
      return exit.Code();
    }
    return -1;
  }
};

TEST_F(CompileSummaryTest, OneRecordPerEntryWithTheProgressLines) {
  directory.Write("ELIST412.SUM", kTwoEntries + SummaryEntry("TAGLINE", "x", "Y, 3:4/5"));
  CompileSummary(session);

  EXPECT_EQ(Database(), ExpectedDatabase({k4dos, kZec, {"TAGLINE", "x", "Y", {3, 4, 5, 0}}}));
  EXPECT_EQ(Row(1), "Compiling .\\ELIST412.SUM to ZORBLIN.SDB");
  EXPECT_EQ(Row(2), "Working..-");  // three entries: "|", "\", "-" over the last "."
  EXPECT_EQ(Row(3), "ELIST412.SUM has been compiled.");
  // Only the summary and the database remain, so no working file is left behind.
  EXPECT_EQ(NamesIn(directory.Path()), (std::set<std::string>{"ELIST412.SUM", "ZORBLIN.SDB"}));
}

// Loading the two-record database gives a list holding only the first tag, so the loader leaves
// out the last record. The progress callback is ignored.
TEST_F(CompileSummaryTest, TheBrowserLeavesTheLastRealEchoOut) {
  directory.Write("ELIST412.SUM", kTwoEntries);
  CompileSummary(session);
  EchoTagList echos;
  ASSERT_EQ(LoadSummaryDatabase(session.machine.files, echos, [](std::uint64_t) {}), SummaryLoad::Loaded);
  EXPECT_EQ(echos.Count(), 1);
  EXPECT_EQ(echos.Tag(0), "4DOS");
}

// An empty summary still replaces an existing two-record database, here with an empty file. With
// no entry to count, the spinner never overwrites the last dot.
TEST_F(CompileSummaryTest, AnEmptySummaryGivesAnEmptyDatabase) {
  directory.Write("ZORBLIN.SDB", ExpectedDatabase({k4dos, kZec}));
  directory.Write("ELIST412.SUM", "");
  CompileSummary(session);
  EXPECT_TRUE(directory.Exists("ZORBLIN.SDB"));
  EXPECT_EQ(Database(), "");
  EXPECT_EQ(Row(2), "Working...");
  EXPECT_EQ(Row(3), "ELIST412.SUM has been compiled.");
}

// The separator and closing line after the last entry form one more record. Its tag is the closing
// line cut to 24 characters, with the other fields empty.
TEST_F(CompileSummaryTest, TextAfterTheLastEntryGivesOneMoreRecord) {
  directory.Write("ELIST412.SUM", kTwoEntries + "======\r\nEnd of the EchoList summary file\r\n");
  CompileSummary(session);
  EXPECT_EQ(Database(), ExpectedDatabase({k4dos, kZec, {"End of the EchoList summ", "", "", {}}}));
}

// The lines between the moderator line and the line beginning "last changed" belong to the entry
// and give no record of their own. The GATEWAY line's address is not taken.
TEST_F(CompileSummaryTest, AnEntryReadsOnToItsLastChangedLineWhateverTheCase) {
  const std::string longEntry = "----\r\nLONG\r\nA long entry\r\nMODERATOR     : Ann, 1:1/1\r\n"
                                "STATUS        : active\r\nGATEWAY       : none, 9:9/9\r\nlast changed: today\r\n";
  directory.Write("ELIST412.SUM", longEntry + kTwoEntries);
  CompileSummary(session);
  EXPECT_EQ(Database(), ExpectedDatabase({{"LONG", "A long entry", "Ann", {1, 1, 1, 0}}, k4dos, kZec}));
  // Three entries over seventeen lines: the spinner turned once per entry.
  EXPECT_EQ(Row(2), "Working..-");
}

// An entry with no LAST CHANGED line still becomes a record when the text ends.
TEST_F(CompileSummaryTest, TheEndOfTheTextEndsTheSearchForLastChanged) {
  directory.Write("ELIST412.SUM", kTwoEntries + "----\r\nOPEN\r\nNo end\r\nMODERATOR     : Bo, 1:2/3\r\nmore\r\n");
  CompileSummary(session);
  EXPECT_EQ(Database(), ExpectedDatabase({k4dos, kZec, {"OPEN", "No end", "Bo", {1, 2, 3, 0}}}));
}

// Text ending after the description gives an empty moderator and a zero address.
TEST_F(CompileSummaryTest, MissingLinesAtTheEndReadAsEmpty) {
  directory.Write("ELIST412.SUM", kTwoEntries + "----\r\nCUT\r\nCut short");
  CompileSummary(session);
  EXPECT_EQ(Database(), ExpectedDatabase({k4dos, kZec, {"CUT", "Cut short", "", {}}}));
}

// LF-only line ends parse like CR LF. A Ctrl-Z ends the text, so the entry after it gives no
// record.
TEST_F(CompileSummaryTest, LineEndsOfEitherKindAndCtrlZ) {
  const std::string lfOnly =
      SummaryEntry("4DOS", "The 4DOS command processor", "John Smith, 1:234/567", "\n") +
      SummaryEntry("ZEC", "  Zone echo coordinators", "Jane Doe, 2:250/12@fidonet", "\n");
  for (const std::string& text : {lfOnly, kTwoEntries + "\x1A" "----\r\nGHOST\r\n"}) {
    directory.Write("ELIST412.SUM", text);
    CompileSummary(session);
    EXPECT_EQ(Database(), ExpectedDatabase({k4dos, kZec})) << text;
  }
}

// Each case drops one line from the middle entry. Its record keeps the fields that were found, and
// the ZEC entry after it is still read. A single report line names the entry's first line, its tag
// or "(no tag)", and every line it lacks. The run still returns normally and shows the compiled
// message.
TEST_F(CompileSummaryTest, AnEntryLackingALineKeepsTheNextAndIsReported) {
  const std::string separator(78, '-');
  const std::string tag = "LACKING\r\n", description = "   Lacks a line\r\n",
                    moderator = "Moderator:      Ann Lee, 1:229/426.12\r\n", lastChanged = "LAST CHANGED:   12/16/96\r\n";
  const FidoAddress ann{1, 229, 426, 12};
  struct Case {
    std::string entry;  // between the 4DOS entry (lines 1-5) and the ZEC entry
    SummaryRecord expected;
    std::string report;
  };
  const Case cases[] = {
      {separator + "\r\n" + tag + description + moderator + lastChanged,
       {"LACKING", "Lacks a line", "Ann Lee", ann}, ""},
      {tag + description + moderator + lastChanged,
       {"LACKING", "Lacks a line", "Ann Lee", ann}, "line 6: LACKING: no separator line"},
      {separator + "\r\n" + description + moderator + lastChanged,
       {"", "Lacks a line", "Ann Lee", ann}, "line 6: (no tag): no tag line"},
      {separator + "\r\n" + tag + moderator + lastChanged,
       {"LACKING", "", "Ann Lee", ann}, "line 6: LACKING: no description line"},
      {separator + "\r\n" + tag + description + lastChanged,
       {"LACKING", "Lacks a line", "", {}}, "line 6: LACKING: no moderator line"},
      {separator + "\r\n" + tag + description + moderator,
       {"LACKING", "Lacks a line", "Ann Lee", ann}, "line 6: LACKING: no LAST CHANGED line"},
      {separator + "\r\n",
       {"", "", "", {}}, "line 6: (no tag): no tag line, no description line, no moderator line, no LAST CHANGED line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    testing::TestSession fresh;
    SetConfigDefaults(fresh.session.config);
    fresh.test.directory.Write("ELIST412.SUM",
                               SummaryEntry("4DOS", "The 4DOS command processor", "John Smith, 1:234/567") + c.entry +
                                   SummaryEntry("ZEC", "  Zone echo coordinators", "Jane Doe, 2:250/12@fidonet"));
    CompileSummary(fresh.session);  // returns: exit code 0
    EXPECT_EQ(fresh.test.directory.Read("ZORBLIN.SDB"), ExpectedDatabase({k4dos, c.expected, kZec}));
    // A report is prefixed with the summary path as shown on screen and ends with one newline; a
    // complete entry writes nothing.
    EXPECT_EQ(fresh.test.terminal.StandardError(), c.report.empty() ? "" : ".\\ELIST412.SUM, " + c.report + "\n");
    EXPECT_EQ(testing::ScreenText(fresh.session.console, 3, 1, 3, 80), "ELIST412.SUM has been compiled.");
  }
}

// Blank lines between entries give no record and no report. The closing text after the last
// separator still gives one record.
TEST_F(CompileSummaryTest, BlankLinesBetweenEntriesAndTheClosingTextAreNoEntries) {
  directory.Write("ELIST412.SUM", SummaryEntry("4DOS", "The 4DOS command processor", "John Smith, 1:234/567") +
                                      "\r\n  \r\n" + SummaryEntry("ZEC", "  Zone echo coordinators", "Jane Doe, 2:250/12") +
                                      std::string(78, '-') + "\r\nEnd of the summary.\r\n");
  CompileSummary(session);
  EXPECT_EQ(Database(), ExpectedDatabase({k4dos, kZec, {"End of the summary.", "", "", {}}}));
  EXPECT_EQ(t.test.terminal.StandardError(), "");
}

// The 100-character tag line is cut to the 24-character tag field.
TEST_F(CompileSummaryTest, LinesAreReadUpToEightyCharacters) {
  // The "4" in column 90 would join the node's digits if the line were read
  // whole; the next line is still the fifth of the entry.
  const std::string moderator = "MODERATOR     : Ann, 1:2/3" + std::string(63, ' ') + "4";
  directory.Write("ELIST412.SUM", "----\r\n" + std::string(100, 'T') + "\r\nD\r\n" + moderator +
                                      "\r\nLAST CHANGED\r\n" + kTwoEntries);
  CompileSummary(session);
  EXPECT_EQ(Database(), ExpectedDatabase({{std::string(24, 'T'), "D", "Ann", {1, 2, 3, 0}}, k4dos, kZec}));
}

// The summary with the later modification time is compiled, and equal times pick ELIST412.SUM.
// ELIST9999.SUM is the newest file, but its four digits do not fit the three-character pattern.
TEST_F(CompileSummaryTest, TheNewestSummaryFileIsCompiled) {
  namespace fs = std::filesystem;
  struct Case {
    int age401;  // minutes before now
    int age412;
    std::string compiled;
  };
  for (const Case& c : {Case{10, 20, "ELIST401.SUM"}, Case{20, 10, "ELIST412.SUM"}, Case{5, 5, "ELIST412.SUM"}}) {
    testing::TestSession fresh;
    SetConfigDefaults(fresh.session.config);
    const auto now = fs::file_time_type::clock::now();
    const auto older401 = fresh.test.directory.Write("ELIST401.SUM", SummaryEntry("FROM401", "", ""));
    const auto older412 = fresh.test.directory.Write("ELIST412.SUM", SummaryEntry("FROM412", "", ""));
    fresh.test.directory.Write("ELIST9999.SUM", SummaryEntry("NOT A MATCH", "", ""));
    fs::last_write_time(older401, now - std::chrono::minutes(c.age401));
    fs::last_write_time(older412, now - std::chrono::minutes(c.age412));
    fs::last_write_time(fresh.test.directory.Path() / "ELIST9999.SUM", now);
    CompileSummary(fresh.session);
    EXPECT_EQ(testing::ScreenText(fresh.session.console, 3, 1, 3, 80), c.compiled + " has been compiled.");
    // Characters 5 to 7 of the file name are its three digits, which match the FROM tag written
    // into that file.
    EXPECT_EQ(ReadSummaryRecord(fresh.session, 0).tag, "FROM" + c.compiled.substr(5, 3));
  }
}

// ZORBLIN_DRIVE_C maps drive C onto the scratch directory. The lower-case elist directory and file
// are found through the upper-case configured path. The screen shows the configured path joined
// with the file's name as stored.
TEST_F(CompileSummaryTest, AFullNameWithADriveIsShownAsConfigured) {
  t.test.environment.Set("ZORBLIN_DRIVE_C", directory.Path().string());
  session.config.elistPath = "C:\\ELIST\\";
  directory.Write("elist/elist412.sum", kTwoEntries);
  CompileSummary(session);
  EXPECT_EQ(Row(1), "Compiling C:\\ELIST\\elist412.sum to ZORBLIN.SDB");
  EXPECT_EQ(Row(3), "elist412.sum has been compiled.");
  EXPECT_EQ(Database(), ExpectedDatabase({k4dos, kZec}));
}

// Each path fails in a different way: a directory holding no matching file, a missing directory
// and a missing drive. Each time the run exits with code 2 after naming the pattern searched, and
// a relative path is shown in upper case.
TEST_F(CompileSummaryTest, NoSummaryFileNamesThePatternSearchedAndKeepsTheOldDatabase) {
  t.test.environment.Set("ZORBLIN_DRIVE_C", directory.Path().string());
  directory.Write("elist/ELIST412.TXT", "not a summary");
  const struct {
    std::string elistPath;
    std::string line;
  } cases[] = {
      {"C:\\ELIST\\", "C:\\ELIST\\ELIST???.SUM NOT FOUND!"},
      {".\\lists\\", ".\\LISTS\\ELIST???.SUM NOT FOUND!"},  // no such directory
      {"D:\\", "D:\\ELIST???.SUM NOT FOUND!"},  // no such drive
  };
  const std::string old = ExpectedDatabase({k4dos});
  directory.Write("ZORBLIN.SDB", old);
  for (const auto& c : cases) {
    session.config.elistPath = c.elistPath;
    EXPECT_EQ(CompileAndCatchExit(), 2) << c.elistPath;
    EXPECT_EQ(Row(1), c.line);
    EXPECT_EQ(Database(), old);
    // Only the kept database and the elist directory remain, so a failed run adds no file.
    EXPECT_EQ(NamesIn(directory.Path()), (std::set<std::string>{"ZORBLIN.SDB", "elist"}));
  }
}

// Ten old records give way to exactly two, so the new database is not written over the old one in
// place.
TEST_F(CompileSummaryTest, AnOldDatabaseIsReplacedWhole) {
  directory.Write("ZORBLIN.SDB", ExpectedDatabase(std::vector<SummaryRecord>(10, kZec)));
  directory.Write("ELIST412.SUM", kTwoEntries);
  CompileSummary(session);
  EXPECT_EQ(Database(), ExpectedDatabase({k4dos, kZec}));
  EXPECT_EQ(NamesIn(directory.Path()), (std::set<std::string>{"ELIST412.SUM", "ZORBLIN.SDB"}));
}

// Lets this process write files of at most `bytes` bytes; a write past that
// fails (EFBIG) instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  // Saves the current file-size limit and the SIGXFSZ handler, then ignores the signal and lowers
  // only the soft limit.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    savedHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Puts both back when the guard leaves scope, so later code in the test runs without the limit.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, savedHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t savedHandler_ = SIG_DFL;
};

// Forty entries make a database larger than the 1000-byte limit, so the write fails partway. The
// DosError carries number 101 and the database name, the old file is left as it was, and no partly
// written file remains.
TEST_F(CompileSummaryTest, AFailedWriteLeavesTheOldDatabaseAndNoNewFile) {
  const std::string old = ExpectedDatabase({k4dos, kZec});
  directory.Write("ZORBLIN.SDB", old);
  std::string many;
  for (int i = 0; i < 20; ++i) many += kTwoEntries;
  directory.Write("ELIST412.SUM", many);
  int number = 0;
  {
    const FileSizeLimit limit(1000);
    try {
      CompileSummary(session);
    } catch (const platform::DosError& error) {
      number = error.Number();
      EXPECT_EQ(error.FileName(), "ZORBLIN.SDB");
    }
  }
  EXPECT_EQ(number, 101);
  EXPECT_EQ(Database(), old);
  EXPECT_EQ(NamesIn(directory.Path()), (std::set<std::string>{"ELIST412.SUM", "ZORBLIN.SDB"}));
}

// The rename fails with number 5 and the database name. The directory and its file are left as
// they were, and no new file stays beside them.
TEST_F(CompileSummaryTest, AFailedRenameLeavesNoNewFile) {
  // A directory in the database's place cannot be replaced by a file.
  directory.Write("ZORBLIN.SDB/keep", "kept");
  directory.Write("ELIST412.SUM", kTwoEntries);
  int number = 0;
  try {
    CompileSummary(session);
  } catch (const platform::DosError& error) {
    number = error.Number();
    EXPECT_EQ(error.FileName(), "ZORBLIN.SDB");
  }
  EXPECT_EQ(number, 5);
  EXPECT_EQ(directory.Read("ZORBLIN.SDB/keep"), "kept");
  EXPECT_EQ(NamesIn(directory.Path()), (std::set<std::string>{"ELIST412.SUM", "ZORBLIN.SDB"}));
}

}  // namespace
}  // namespace zorblin
