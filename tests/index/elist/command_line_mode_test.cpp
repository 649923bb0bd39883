#include "index/elist/command_line_mode.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/runtime/exit_codes.h"
#include "common/session.h"
#include "platform/console/console_listener.h"
#include "platform/exit/program_exit.h"
#include "tests/index/elist/elist_fixture.h"
#include "tests/support/screen_capture.h"

namespace zorblin {
namespace {

using testing::DosText;
using testing::HeaderLine;
using testing::ScreenText;

// The rule line of 55 '=' characters that frames every written entry.
const std::string kSeparator(55, '=');

// Hears the console's line output the way the terminal presenter does.
class LineOutputRecorder final : public platform::ConsoleListener {
 public:
  // Holds a reference to the terminal, so the terminal must outlive the recorder; the fixture
  // declares t before lineOutput.
  explicit LineOutputRecorder(const platform::RecordingTerminal& terminal) : terminal_(terminal) {}

  void LineText(std::string_view, std::uint8_t) override {
    // Takes the standard-error state only at the first line of text, so a later change cannot hide
    // where output stood when text began.
    if (!sawText) onStandardErrorFromTheFirstLine = terminal_.LineOutputOnStandardError();
    sawText = true;
  }
  void LineCleared() override {}
  void LineSpinner(std::uint8_t) override { ++spinnerSteps; }
  // Any call counts, whatever its value: command-line mode must not ask for full screen at all.
  void FullScreenChanged(bool) override { askedForFullScreen = true; }
  void Bell() override {}

  bool sawText = false;
  bool onStandardErrorFromTheFirstLine = false;
  bool askedForFullScreen = false;
  int spinnerSteps = 0;

 private:
  const platform::RecordingTerminal& terminal_;
};

// The EList most cases use: the ZEC entry starts on line 3.
const std::string kEList = DosText({
    "EchoList text, made for the tests",
    "",
    HeaderLine("ZEC", "ZEC"),
    "Zone Echo Coordinator's echo.",
    "Moderator: Jane Doe, 2:250/1",
    "Last Changed: 05 Mar 1995",
    HeaderLine("MUFFIN", "MUFFIN"),
    "Baking.",
    "LAST CHANGED: 01 Jan 1995",
});

const std::string kZecLines = "Zone Echo Coordinator's echo.\r\nModerator: Jane Doe, 2:250/1\r\nLast Changed: 05 Mar 1995\r\n";

class CommandLineModeTest : public ::testing::Test {
 protected:
  // t must come first, because session, console and lineOutput all bind to parts of it when the
  // fixture is built.
  testing::TestSession t;
  Session& session = t.session;
  platform::TextConsole& console = t.test.console;
  LineOutputRecorder lineOutput{t.test.terminal};

  void SetUp() override {
    SetConfigDefaults(session.config);
    // The listener is attached here and cleared in TearDown, so the console never keeps a pointer
    // to a destroyed recorder.
    console.SetListener(&lineOutput);
  }
  void TearDown() override { console.SetListener(nullptr); }

  void WriteEList(std::string_view content, const std::string& name = "ELIST412.TXT") {
    t.test.directory.Write(name, content);
  }
  // Command-line mode ends by throwing ProgramExit. A normal return is recorded as a failure and
  // gives -1.
  int Run(const std::vector<std::string>& arguments) {
    try {
      RunCommandLineMode(session, arguments);
    } catch (const platform::ProgramExit& exit) {
      return exit.Code();
    }
    ADD_FAILURE() << "the command-line mode returned";
    return -1;
  }
  std::string Row(int row) const { return ScreenText(console, row, 1, row, 80); }
  // The extension match is case-sensitive, so only upper-case .NFO names are listed.
  std::vector<std::string> NfoFiles() const {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(t.test.directory.Path())) {
      if (item.path().extension() == ".NFO") names.push_back(item.path().filename().string());
    }
    return names;
  }
};

TEST_F(CommandLineModeTest, ExtractsTheEntryToItsNfoFileWithTheConsoleLines) {
  WriteEList(kEList);
  EXPECT_EQ(Run({"zec"}), 5);

  // The file holds a blank line, the heading, a separator, the entry lines through the Last
  // Changed line, another separator, and a credit line naming the file.
  EXPECT_EQ(t.test.directory.Read("ZEC.NFO"), "\r\nEList information for: ZEC\r\n" + kSeparator + "\r\n" + kZecLines +
                                                  kSeparator + "\r\nZEC.NFO: product of Zorblin 1.0.\r\n");
  EXPECT_EQ(ScreenText(console, 1, 1, 9),
            "\n"
            "Running in command line mode....\n"
            "Extracting Elist Info for echo ZEC\n"
            "\n"
            "(Press <ESC> to abort scan at any time)\n"
            "Scanning EList.../\n"  // the mark stands in the blank; the header is line 3
            "EList Information for ZEC extracted to file ZEC.NFO\n"
            "Exiting with errorlevel 5...\n");
  // RowColours gives two hex digits per column. Columns 32 to 34 hold the tag ZEC after
  // "Extracting Elist Info for echo ", which fills columns 1 to 31, and column 31 keeps the plain
  // 07 attribute.
  EXPECT_EQ(testing::RowColours(console, 3, 32, 34), "0E0E0E");  // the tag in yellow
  EXPECT_EQ(console.At(3, 31).attr, 0x07);
  EXPECT_EQ(lineOutput.spinnerSteps, 1);  // drawn once a buffer, and the entry is in the first
  EXPECT_FALSE(lineOutput.askedForFullScreen);
  EXPECT_FALSE(t.test.terminal.LineOutputOnStandardError());
  // Without the switch, standard output gets nothing, and every message goes to the console.
  EXPECT_EQ(t.test.terminal.StandardOutput(), "");
}

TEST_F(CommandLineModeTest, DisplaySendsTheEntryAloneToStandardOutput) {
  WriteEList(kEList);
  EXPECT_EQ(Run({"Zec", "-Display"}), 5);

  // With the switch, the entry goes to standard output without the credit line, and no file is
  // written.
  EXPECT_EQ(t.test.terminal.StandardOutput(),
            "\r\nEList information for: ZEC\r\n" + kSeparator + "\r\n" + kZecLines + kSeparator + "\r\n");
  EXPECT_TRUE(NfoFiles().empty());
  // Line output must already be on standard error when the first console line is shown, so the
  // entry alone reaches standard output.
  EXPECT_TRUE(lineOutput.onStandardErrorFromTheFirstLine);
  EXPECT_EQ(ScreenText(console, 6, 1, 8),
            "Scanning EList.../\n"
            "Exiting with errorlevel 5...\n");
}

TEST_F(CommandLineModeTest, TheTagAndTheSwitchFromTheArguments) {
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    bool toStandardOutput;
    std::string heading;  // the tag as the output names it
  };
  const std::string longTag = "A_VERY_LONG_ECHO_TAG_NAME";  // 25 characters
  // The switch counts only as the second argument, with a - or / sign, in any case and as the
  // exact word. The first argument is always the tag, so "-display" finds nothing and ends with
  // 10. The 29-character tag is cut to its first 25 characters and upper-cased, which then matches
  // the start of the longer header tag.
  const Case cases[] = {
      {{"zec"}, 5, false, "ZEC"},
      {{"zec", "-DISPLAY"}, 5, true, "ZEC"},
      {{"zec", "/display"}, 5, true, "ZEC"},
      {{"zec", "/dIsPlAy", "more"}, 5, true, "ZEC"},
      {{"zec", "DISPLAY"}, 5, false, "ZEC"},       // without its sign it is no switch
      {{"zec", "-DISPLAYS"}, 5, false, "ZEC"},
      {{"zec", "more", "-DISPLAY"}, 5, false, "ZEC"},  // only in second position
      {{"-display", "zec"}, 10, false, ""},        // first position: the tag
      {{"a_very_long_echo_tag_name_xyz"}, 5, false, longTag},
  };
  for (const auto& c : cases) {
    testing::TestSession fresh;
    SetConfigDefaults(fresh.session.config);
    fresh.test.directory.Write("ELIST412.TXT",
                               kEList + DosText({HeaderLine(longTag + "_OTHER", "LONGTAG"), "Long.", "last changed"}));
    int code = -1;
    try {
      RunCommandLineMode(fresh.session, c.arguments);
    } catch (const platform::ProgramExit& exit) {
      code = exit.Code();
    }
    const std::string trace = c.arguments.size() > 1 ? c.arguments[0] + " " + c.arguments[1] : c.arguments[0];
    EXPECT_EQ(code, c.exitCode) << trace;
    if (c.heading.empty()) continue;
    // The .NFO name comes from the header's file-name field, not from the tag.
    const std::string name = c.heading == "ZEC" ? "ZEC.NFO" : "LONGTAG.NFO";
    const std::string output = c.toStandardOutput ? fresh.test.terminal.StandardOutput() : fresh.test.directory.Read(name);
    EXPECT_TRUE(output.starts_with("\r\nEList information for: " + c.heading + "\r\n")) << trace;
    EXPECT_EQ(fresh.test.directory.Exists(name), !c.toStandardOutput) << trace;
    // Line output moves to standard error exactly when the entry goes to standard output.
    EXPECT_EQ(fresh.test.terminal.LineOutputOnStandardError(), c.toStandardOutput) << trace;
  }
}

TEST_F(CommandLineModeTest, AnUnpaddedTagAlsoMatchesALongerTagThatComesFirst) {
  // Matching is by prefix, and the first matching header wins: ZEC finds ZECHO, and the file is
  // named after ZECHO's entry.
  WriteEList(DosText({HeaderLine("ZECHO", "ZECHO"), "About echos.", "LAST CHANGED"}) + kEList);
  EXPECT_EQ(Run({"ZEC"}), 5);
  EXPECT_TRUE(t.test.directory.Read("ZECHO.NFO").find("About echos.") != std::string::npos);
  EXPECT_FALSE(t.test.directory.Exists("ZEC.NFO"));
}

TEST_F(CommandLineModeTest, NoEntryEndsWithTen) {
  // A line that starts with the tag but is not a header line does not match.
  WriteEList(kEList + DosText({"ZZZ too short to be a header line"}));
  EXPECT_EQ(Run({"ZZZ"}), 10);
  // The row is shown after all ten lines of the text have been read.
  EXPECT_EQ(ScreenText(console, 6, 1, 9),
            "Scanning EList...-\n"  // ten lines read: the mark's tenth step
            "No EList info found!\n"
            "Exiting with errorlevel 10...\n");
  EXPECT_TRUE(NfoFiles().empty());
}

TEST_F(CommandLineModeTest, KeysWaitingDuringTheScan) {
  struct Case {
    std::vector<platform::PcKey> typedAhead;
    int exitCode;
  };
  // Keys are typed before the run starts. Escape aborts with 0, while any other key is read and
  // thrown away; the third case shows an x ahead of Escape does not hide the Escape.
  const Case cases[] = {
      {{platform::keys::Escape}, 0},
      {{platform::CharacterKey('x')}, 5},  // read and dropped; the scan goes on
      {{platform::CharacterKey('x'), platform::keys::Escape}, 0},
  };
  for (const auto& c : cases) {
    testing::TestSession fresh;
    SetConfigDefaults(fresh.session.config);
    fresh.test.directory.Write("ELIST412.TXT", kEList);
    for (const auto key : c.typedAhead) fresh.test.keyboard.TypeAhead(key);
    int code = -1;
    try {
      RunCommandLineMode(fresh.session, {"ZEC"});
    } catch (const platform::ProgramExit& exit) {
      code = exit.Code();
    }
    EXPECT_EQ(code, c.exitCode) << c.typedAhead.size();
    if (code != 0) continue;
    EXPECT_EQ(ScreenText(fresh.test.console, 7, 1, 7), "Aborted.");
    // The abort message shows on row 7 in colour 0x0A, and no file is left behind.
    EXPECT_TRUE(testing::SegmentHasColour(fresh.test.console, 7, 1, 8, 0x0A));
    EXPECT_FALSE(fresh.test.directory.Exists("ZEC.NFO"));
  }
}

TEST_F(CommandLineModeTest, NoEListFileEndsWithTwoNamingWhatWasSearched) {
  struct Case {
    std::string path;
    std::string line;
  };
  const Case cases[] = {
      {".\\", ".\\ELIST???.TXT NOT FOUND!"},
      {"lists\\", "LISTS\\ELIST???.TXT NOT FOUND!"},
      {"Q:\\ELIST\\", "Q:\\ELIST\\ELIST???.TXT NOT FOUND!"},  // a drive that maps nowhere
  };
  for (const auto& c : cases) {
    testing::TestSession fresh;
    SetConfigDefaults(fresh.session.config);
    fresh.session.config.elistPath = c.path;
    fresh.test.directory.Write("ELIST412.SUM", kEList);  // not a match for the pattern
    int code = -1;
    try {
      RunCommandLineMode(fresh.session, {"ZEC"});
    } catch (const platform::ProgramExit& exit) {
      code = exit.Code();
    }
    EXPECT_EQ(code, 2) << c.path;
    EXPECT_EQ(ScreenText(fresh.test.console, 1, 1, 1), c.line) << c.path;
  }
}

// The newest file by modification time is read, not the highest-numbered name, and a lower-case
// name is found too.
TEST_F(CommandLineModeTest, TheNewestEListFileInTheConfiguredPathIsRead) {
  session.config.elistPath = "lists\\";
  const auto older = t.test.directory.Write("lists/ELIST912.TXT", DosText({HeaderLine("ZEC", "ZEC"), "old", "LAST CHANGED"}));
  const auto newer = t.test.directory.Write("lists/elist101.txt", DosText({HeaderLine("ZEC", "ZEC"), "new", "LAST CHANGED"}));
  const auto now = std::filesystem::file_time_type::clock::now();
  // Both files were written within the same moment, so their times are set apart by hand.
  std::filesystem::last_write_time(older, now - std::chrono::hours(48));
  std::filesystem::last_write_time(newer, now - std::chrono::hours(1));
  EXPECT_EQ(Run({"ZEC"}), 5);
  EXPECT_TRUE(t.test.directory.Read("ZEC.NFO").find("\r\nnew\r\n") != std::string::npos);
}

TEST_F(CommandLineModeTest, WhereTheEntryEnds) {
  struct Case {
    std::string elist;
    std::string entry;  // the lines between the separators
  };
  const std::string header = HeaderLine("ZEC", "ZEC");
  // 300 characters, more than the 255 kept of a line; the rest of the line is dropped and does not
  // become another line.
  const std::string longLine(300, 'L');
  // Entry lines are always written with CR LF, whatever line ends the EList used. The Last Changed
  // line is kept as the entry's last line, whatever its case.
  const Case cases[] = {
      // "LAST CHANGED" in the header itself does not end the entry.
      {DosText({HeaderLine("ZEC LAST CHANGED", "ZEC"), "one", "last changed 1995", "after"}),
       "one\r\nlast changed 1995\r\n"},
      // Without its end line the entry runs to the end of the text.
      {DosText({header, "one", "two"}), "one\r\ntwo\r\n"},
      // ... and without a line end on the last line.
      {header + "\r\none\r\ntwo", "one\r\ntwo\r\n"},
      // LF alone ends lines too.
      {header + "\none\nLAST CHANGED\nafter\n", "one\r\nLAST CHANGED\r\n"},
      // A Ctrl-Z ends the text.
      {header + "\r\none\r\n\x1A" "two\r\nLAST CHANGED\r\n", "one\r\n"},
      // Whole lines, up to 255 characters.
      {DosText({header, longLine, "LAST CHANGED"}), std::string(255, 'L') + "\r\nLAST CHANGED\r\n"},
      // The header as the text's last line: one empty entry line.
      {DosText({header}), "\r\n"},
  };
  for (const auto& c : cases) {
    testing::TestSession fresh;
    SetConfigDefaults(fresh.session.config);
    fresh.test.directory.Write("ELIST412.TXT", c.elist);
    try {
      RunCommandLineMode(fresh.session, {"ZEC"});
    } catch (const platform::ProgramExit& exit) {
      // Every case is expected to find its entry; the file check below runs either way.
      EXPECT_EQ(exit.Code(), 5) << c.elist;
    }
    EXPECT_EQ(fresh.test.directory.Read("ZEC.NFO"), "\r\nEList information for: ZEC\r\n" + kSeparator + "\r\n" +
                                                        c.entry + kSeparator + "\r\nZEC.NFO: product of Zorblin 1.0.\r\n")
        << c.elist;
  }
}

TEST_F(CommandLineModeTest, AHeaderAfterTheCtrlZIsNotFound) {
  // The Ctrl-Z ends the text before any header, so nothing is found.
  WriteEList(std::string("\x1A") + kEList);
  EXPECT_EQ(Run({"ZEC"}), 10);
}

TEST_F(CommandLineModeTest, AnExistingNfoFileIsReplaced) {
  // The old file is longer than the new output, so the exact compare below shows that none of its
  // tail is left.
  t.test.directory.Write("ZEC.NFO", std::string(5000, '#'));
  WriteEList(kEList);
  EXPECT_EQ(Run({"ZEC"}), 5);
  EXPECT_EQ(t.test.directory.Read("ZEC.NFO"), "\r\nEList information for: ZEC\r\n" + kSeparator + "\r\n" + kZecLines +
                                                  kSeparator + "\r\nZEC.NFO: product of Zorblin 1.0.\r\n");
}

// Files of this process may grow to `bytes` only, as on a nearly full disk:
// a write past it fails (EFBIG) instead of ending the process.
class FileSizeLimit {
 public:
  // Saves the current file-size limit and ignores SIGXFSZ, so a write past the new soft limit
  // fails instead of ending the test process. The destructor restores both.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    previousSignal_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, previousSignal_);
  }

 private:
  rlimit old_{};
  sighandler_t previousSignal_ = SIG_DFL;
};

TEST_F(CommandLineModeTest, AFailedNfoWriteKeepsTheOldFileAndEndsWithItsOwnCode) {
  const std::string old(500, '#');
  t.test.directory.Write("ZEC.NFO", old);
  std::vector<std::string> lines = {HeaderLine("ZEC", "ZEC")};
  // Each line is about 70 bytes once CR LF is added, so 200 lines make about 14,000 bytes, far
  // past the 4096 allowed below.
  for (int i = 0; i < 200; ++i) lines.push_back("A long entry line number " + std::to_string(i) + std::string(40, '.'));
  lines.push_back("LAST CHANGED");
  WriteEList(DosText(lines));
  int code = 0;
  {
    // The limit lives in this block only, so it is lifted before the checks below read files.
    const FileSizeLimit nearlyFull(4096);
    code = Run({"ZEC"});
  }
  EXPECT_EQ(code, kExitNfoNotWritten);
  EXPECT_NE(code, 5);
  EXPECT_NE(code, 10);
  EXPECT_NE(code, 2);
  EXPECT_EQ(t.test.directory.Read("ZEC.NFO"), old) << "the old file is left as it was";
  EXPECT_EQ(NfoFiles(), std::vector<std::string>{"ZEC.NFO"});
  // Exactly two directory entries, which shows no partial output file was left beside the EList
  // and the old .NFO.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.test.directory.Path()),
                          std::filesystem::directory_iterator()),
            2)
      << "nothing but the EList and the old .NFO";
  // The failure is reported on row 7 as a DOS-style runtime error 101 naming the file.
  EXPECT_EQ(Row(7), "Runtime error 101 at write ZEC.NFO.");
}

TEST_F(CommandLineModeTest, AStandardOutputThatCannotBeWrittenEndsWithTheSameCode) {
  class ClosedOutput final : public platform::Terminal {
   public:
    void SendLineOutputToStandardError() override {}
    void WriteStandardOutputText(std::string_view) override {}
    // Only the flush fails, so the text has already been handed over when the error comes.
    void FlushStandardOutput() override { throw platform::DosError(101, "write", "standard output"); }
    void WriteStandardErrorLine(std::string_view) override {}
  };
  WriteEList(kEList);
  ClosedOutput closed;
  platform::Machine& machine = t.test.machine;
  // Only the terminal differs from the test machine.
  platform::Machine withClosedOutput{machine.console,  machine.keyboard,  machine.clock,
                                     machine.speaker,  machine.environment, machine.files,
                                     machine.children, machine.exitSteps, closed};
  Session closedSession(withClosedOutput);
  SetConfigDefaults(closedSession.config);
  try {
    RunCommandLineMode(closedSession, {"ZEC", "-DISPLAY"});
    ADD_FAILURE() << "returned";
  } catch (const platform::ProgramExit& exit) {
    // A failed write to standard output gives the same code as a failed .NFO write.
    EXPECT_EQ(exit.Code(), kExitNfoNotWritten);
  }
}

TEST_F(CommandLineModeTest, AHostileNameInTheEListWritesOnlyInTheCurrentDirectory) {
  std::filesystem::create_directories(t.test.directory.Path() / "sub");
  // The header's file-name field holds path characters. Each of the six in "../../" becomes '_',
  // and the name is cut to 8 characters, giving "______su".
  WriteEList(DosText({HeaderLine("EVIL", "../../sub"), "x", "LAST CHANGED"}));
  EXPECT_EQ(Run({"EVIL"}), 5);
  EXPECT_EQ(NfoFiles(), std::vector<std::string>{"______su.NFO"});
  EXPECT_TRUE(t.test.directory.Read("______su.NFO").ends_with("\r\n______su.NFO: product of Zorblin 1.0.\r\n"));
  // The sub directory stays empty: the name could not lead out of the current directory.
  EXPECT_TRUE(std::filesystem::is_empty(t.test.directory.Path() / "sub"));
  EXPECT_EQ(Row(7), "EList Information for EVIL extracted to file ______su.NFO");
}

}  // namespace
}  // namespace zorblin
