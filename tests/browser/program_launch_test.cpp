/*
 * Drives the echo list through each key that starts an outside program (F10 for the setup program,
 * ALT-J for a shell, ALT-F1 to ALT-F10 for batch files) and checks what the recording child runner
 * was asked to start, or the red notice when nothing was found. Each LaunchCase's arrange callback
 * sets files and environment variables in a fresh fixture and returns the Expected result. The
 * test then queues keys, runs RunEchoList and compares the recorded calls, the restart flag, the
 * beep and whether the configuration was reread. A second test checks CommandInterpreterName on
 * its own for the order COMSPEC, SHELL, /bin/sh.
 */
#include "browser/program_launch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "browser/echo_list.h"
#include "common/config/config_record.h"
#include "tests/browser/browser_fixture.h"
#include "tests/support/golden_screen.h"

namespace zorblin {
namespace {

namespace fs = std::filesystem;
using platform::PcKey;
using platform::keys::AltF;
using platform::keys::AltJ;
using platform::keys::Down;
using platform::keys::Enter;
using platform::keys::Escape;
using platform::keys::F;
using testing::BrowserFixture;
using testing::ExpectGoldenScreen;
using testing::RowBytes;

// What a launch key ends in.
enum class Outcome { Ran, NotFound, SwapError };

// What one case expects. Which fields are compared depends on outcome: program and arguments only
// when a child was asked to start (Ran or SwapError), notice only for NotFound, and golden
// whenever it is non-empty.
struct Expected {
  Outcome outcome = Outcome::Ran;
  std::string program;                 // the program started (Ran, SwapError)
  std::vector<std::string> arguments;  // its arguments after its own name
  std::string notice;                  // the first line of the red notice (NotFound)
  std::string golden = {};             // the golden screen of the notice, when one is kept
};

// One row of the table: the key typed after Down, the callback that sets the case up, and whether
// the recorded child reports a failure to start, which is what turns a run into SwapError.
struct LaunchCase {
  const char* name;
  PcKey key;
  // Puts files and variables in place; returns what must happen.
  std::function<Expected(BrowserFixture&, const fs::path& scratch)> arrange;
  // When true, the child runner's result is set before any key is typed, so the launch sees the
  // child fail.
  bool childFails = false;
};

// Creates the parent directories, writes content in binary, adds the owner's execute bit and
// returns the path, so a case can make a file and name it as the expected program in one
// expression. The default content is a two-line shell script.
fs::path MakeFile(const fs::path& path, const char* content = "#!/bin/sh\nexit 0\n") {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
  fs::permissions(path, fs::perms::owner_exec, fs::perm_options::add);
  return path;
}

class ProgramLaunchTest : public ::testing::Test {
 protected:
  // Reads columns left to right of one console row and strips its trailing blanks. On an all-blank
  // row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole string is erased and ""
  // comes back.
  static std::string Row(const BrowserFixture& f, int row, int left, int right) {
    std::string text = RowBytes(f.Console(), row, left, right);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  // Scans list rows 1 to 17 (screen rows 4 to 20) at column 6 for the cursor bar's 0x1F attribute
  // and returns that list row, or 0 when no row carries it.
  static int HighlightedRow(const BrowserFixture& f) {
    for (int row = 1; row <= 17; ++row) {
      if (f.Console().At(3 + row, 6).attr == 0x1F) return row;
    }
    return 0;
  }
};

// Every case gets its own scratch directory. The paths MakeFile returns are used as the expected
// program, so the comparison uses the same string form the browser is handed.
const LaunchCase kCases[] = {
    {"F10 finds the setup program beside the browser", F(10),
     [](BrowserFixture& f, const fs::path& scratch) {
       // programDirectory is where the browser takes its own executable to be, and zrbsetup is
       // made right inside it.
       f.context.programDirectory = scratch / "bin";
       return Expected{Outcome::Ran, MakeFile(scratch / "bin" / "zrbsetup").string(), {}, ""};
     }},
    {"F10 finds it in the build tree's setup directory", F(10),
     [](BrowserFixture& f, const fs::path& scratch) {
       // The browser sits in build/browser and the setup program in the sibling build/setup, so
       // the lookup has to step up out of programDirectory to find it.
       f.context.programDirectory = scratch / "build" / "browser";
       fs::create_directories(f.context.programDirectory);
       return Expected{Outcome::Ran, MakeFile(scratch / "build" / "setup" / "zrbsetup").string(), {}, ""};
     }},
    {"F10 finds ZRBSETUP.EXE in the current directory in any case", F(10),
     [](BrowserFixture& f, const fs::path& scratch) {
       // programDirectory holds nothing, so only the upper-case ZRBSETUP.EXE in the scratch
       // directory can match.
       f.context.programDirectory = scratch / "elsewhere";
       return Expected{Outcome::Ran, MakeFile(scratch / "ZRBSETUP.EXE").string(), {}, ""};
     }},
    {"F10 without the setup program names zrbsetup.exe", F(10),
     [](BrowserFixture&, const fs::path&) {
       // No file is made anywhere, so the notice names zrbsetup.exe and the whole screen is
       // compared with the program_not_found golden.
       return Expected{Outcome::NotFound, "", {}, "zrbsetup.exe NOT FOUND!", "program_not_found"};
     }},
    {"F10 with a setup program that cannot start", F(10),
     [](BrowserFixture&, const fs::path& scratch) {
       // The file exists, but childFails makes the start fail, so the Swap Error notice is
       // expected and compared with the swap_error golden while it waits.
       return Expected{Outcome::SwapError, MakeFile(scratch / "zrbsetup").string(), {}, "", "swap_error"};
     },
     true},
    {"ALT-J without COMSPEC starts the user's SHELL alone", AltJ,
     [](BrowserFixture& f, const fs::path& scratch) {
       // With COMSPEC unset, SHELL names an executable made in scratch, and it is expected to
       // start with no arguments.
       const fs::path shell = MakeFile(scratch / "shells" / "myshell");
       f.t.test.environment.Set("SHELL", shell.string());
       return Expected{Outcome::Ran, shell.string(), {}, ""};
     }},
    {"ALT-J without COMSPEC or SHELL starts /bin/sh", AltJ,
     [](BrowserFixture&, const fs::path&) { return Expected{Outcome::Ran, "/bin/sh", {}, ""}; }},
    {"ALT-J maps COMSPEC's DOS path and comes before SHELL", AltJ,
     [](BrowserFixture& f, const fs::path& scratch) {
       // ZORBLIN_DRIVE_C maps drive C: to scratch/dos, so C:\COMMAND.COM resolves to the
       // command.com made there. SHELL is set as well, to show that COMSPEC wins.
       const fs::path shell = MakeFile(scratch / "dos" / "command.com");
       f.t.test.environment.Set("ZORBLIN_DRIVE_C", (scratch / "dos").string());
       f.t.test.environment.Set("COMSPEC", "C:\\COMMAND.COM");
       f.t.test.environment.Set("SHELL", "/bin/sh");
       return Expected{Outcome::Ran, shell.string(), {}, ""};
     }},
    {"ALT-J with COMSPEC naming no file", AltJ,
     [](BrowserFixture& f, const fs::path& scratch) {
       // Drive C: is mapped but no command.com is made there, so the notice repeats COMSPEC's DOS
       // spelling.
       f.t.test.environment.Set("ZORBLIN_DRIVE_C", (scratch / "dos").string());
       f.t.test.environment.Set("COMSPEC", "C:\\COMMAND.COM");
       return Expected{Outcome::NotFound, "", {}, "C:\\COMMAND.COM NOT FOUND!"};
     }},
    {"ALT-F3 runs alt-f3.bat of the current directory through the interpreter", AltF(3),
     [](BrowserFixture& f, const fs::path& scratch) {
       f.t.test.environment.Set("SHELL", "/bin/sh");
       const fs::path batch = MakeFile(scratch / "alt-f3.bat", "echo ran\n");
       ::chmod(batch.c_str(), 0644);  // no execute bit needed
       // The interpreter is the program started, and the batch file's full path is its only
       // argument.
       return Expected{Outcome::Ran, "/bin/sh", {batch.string()}, ""};
     }},
    {"ALT-F10 with a directory of blanks and quotes in the path", AltF(10),
     [](BrowserFixture& f, const fs::path& scratch) {
       // The directory name holds blanks, quotes and a semicolon. The expected call carries the
       // path as a separate argument, and commandLine is checked false below.
       const fs::path shell = MakeFile(scratch / "it's a \"shell\"; rm" / "sh");
       f.t.test.environment.Set("SHELL", shell.string());
       return Expected{Outcome::Ran, shell.string(), {MakeFile(scratch / "ALT-F10.BAT").string()}, ""};
     }},
    {"ALT-F1 without the file, only elsewhere", AltF(1),
     [](BrowserFixture&, const fs::path& scratch) {
       // ALT-F1.BAT exists only in a subdirectory, which must not count as found.
       MakeFile(scratch / "sub" / "ALT-F1.BAT");
       return Expected{Outcome::NotFound, "", {}, "ALT-F1.BAT NOT FOUND!"};
     }},
    {"ALT-F2 whose interpreter cannot start", AltF(2),
     [](BrowserFixture& f, const fs::path& scratch) {
       // The batch file exists, but the interpreter's start fails through childFails, so the Swap
       // Error notice is expected.
       f.t.test.environment.Set("SHELL", "/bin/sh");
       return Expected{Outcome::SwapError, "/bin/sh", {MakeFile(scratch / "ALT-F2.BAT").string()}, ""};
     },
     true},
};

TEST_F(ProgramLaunchTest, EachLaunchKeyRunsItsProgramOrTellsWhyNot) {
  for (const LaunchCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // A fresh fixture per case, so queued keys, recorded children, windows and files cannot carry
    // from one case into the next.
    BrowserFixture f;
    // After one Down, the NotFound branch expects the cursor on ECHO009 both before and after the
    // notice.
    f.SetNumberedEchos(30);
    const fs::path scratch = f.t.test.directory.Path();
    const Expected expected = c.arrange(f, scratch);
    // Makes the recorded child report that it did not start.
    if (c.childFails) f.t.test.children.SetResult({false, 5, 0});
    // Only F10 is expected to reread the configuration. The ALT keys have other scan codes.
    const bool isSetup = c.key.scan == F(10).scan;
    // A freshly written configuration with a distinct sysop name sits in the files while the
    // session still holds "Stale". After the run, the session's name shows whether the
    // configuration was reloaded.
    ConfigRecord fresh;
    SetConfigDefaults(fresh);
    fresh.sysopName = "Fresh Config";
    WriteConfig(f.t.test.files, fresh);
    f.t.session.config.sysopName = "Stale";

    // The child gets the user's terminal with the list window gone.
    f.t.test.children.SetAction([&](const platform::RecordingChildRunner::Call&) {
      EXPECT_EQ(f.t.session.windows.Count(), 0);
      EXPECT_EQ(f.Console().At(10, 10).glyph, ' ');
      EXPECT_NE(f.Console().Cursor().shape, platform::CursorShape::Hidden);
    });
    std::string swapNotice;
    // Only the 1500 ms delay is looked at. The notice's text and attribute on row 13 are captured
    // then, because the window is gone by the time RunEchoList returns.
    f.t.test.clock.OnDelay([&](int ms) {
      if (ms != 1500) return;
      swapNotice = Row(f, 13, 23, 40) + "/" + std::to_string(f.Console().At(13, 23).attr);
      if (!expected.golden.empty()) ExpectGoldenScreen(f.Console(), "browser/" + expected.golden);
    });

    // Down moves the cursor off the first entry before the launch key, so the later check can show
    // that the list position survives a notice.
    f.Keys().Type(Down).Type(c.key);
    if (expected.outcome == Outcome::NotFound) {
      f.Check([&] {
        EXPECT_EQ(Row(f, 11, 16, 58), expected.notice);
        EXPECT_EQ(Row(f, 12, 16, 58), "Aborting shell... Press Return:");
        EXPECT_EQ(f.Console().At(10, 15).attr, 4);
        EXPECT_EQ(f.Console().At(11, 16).attr, 15);
        if (!expected.golden.empty()) ExpectGoldenScreen(f.Console(), "browser/" + expected.golden);
      });
      f.Keys().Type("x").Type(Escape).Type(Enter);  // only ENTER closes the notice
      f.Check([&] { EXPECT_EQ(Row(f, 3 + HighlightedRow(f), 6, 25), "ECHO009") << "the list goes on as it was"; });
      f.Keys().Type(Escape);
    }
    // All keys are queued before the run, and RunEchoList consumes them. After it, every queued
    // key must be used up, no window may be left, and lastKey must be 27.
    RunEchoList(f.context);

    const auto& calls = f.t.test.children.Calls();
    if (expected.outcome == Outcome::NotFound) {
      EXPECT_TRUE(calls.empty());
      EXPECT_FALSE(f.context.restartList);
      // A missing program beeps. The first recorded tone must be {400, 60}.
      EXPECT_EQ(f.t.test.speaker.Tones().front(), (platform::RecordingSpeaker::Tone{400, 60}));
    } else {
      ASSERT_EQ(calls.size(), 1U);
      EXPECT_EQ(calls[0].program, expected.program);
      EXPECT_EQ(calls[0].arguments, expected.arguments);
      // The call must never be flagged as a command line. The quoted-directory case expects its
      // path to arrive as one argument.
      EXPECT_FALSE(calls[0].commandLine);
      // After any child was started, restartList is set, even when the start failed. A NotFound
      // leaves it false.
      EXPECT_TRUE(f.context.restartList);
      EXPECT_EQ(swapNotice, expected.outcome == Outcome::SwapError ? "Swap Error!/140" : "");
    }
    EXPECT_EQ(f.context.lastKey, 27);
    EXPECT_EQ(f.t.session.windows.Count(), 0);
    // The text "No windows left!" must not appear anywhere on the screen after the run.
    EXPECT_EQ(testing::ScreenText(f.Console()).find("No windows left!"), std::string::npos);
    EXPECT_EQ(f.t.session.config.sysopName, isSetup ? "Fresh Config" : "Stale");
    EXPECT_TRUE(f.Keys().Exhausted());
  }
}

TEST_F(ProgramLaunchTest, TheInterpreterIsComspecThenShellThenBinSh) {
  const struct {
    std::optional<std::string> comspec;
    std::optional<std::string> shell;
    const char* interpreter;
  } cases[] = {
      {"C:\\DOS\\COMMAND.COM", "/bin/bash", "C:\\DOS\\COMMAND.COM"},
      {std::nullopt, "/bin/bash", "/bin/bash"},
      {"", "/bin/zsh", "/bin/zsh"},
      {std::nullopt, "", "/bin/sh"},
      {std::nullopt, std::nullopt, "/bin/sh"},
  };
  for (const auto& c : cases) {
    // A fresh TestSession per row, so a variable set for one row is never seen by the next. A
    // nullopt row leaves the variable unset.
    testing::TestSession t;
    if (c.comspec) t.test.environment.Set("COMSPEC", *c.comspec);
    if (c.shell) t.test.environment.Set("SHELL", *c.shell);
    EXPECT_EQ(CommandInterpreterName(t.session), c.interpreter);
  }
}

}  // namespace
}  // namespace zorblin
