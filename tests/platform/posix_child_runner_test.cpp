#include "platform/process/posix_child_runner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/doubles/map_environment.h"
#include "platform/doubles/test_machine.h"
#include "platform/process/terminal_handover.h"

namespace zorblin::platform {
namespace {

// Records the order in which the terminal was lent and taken back.
class RecordingHandover final : public TerminalHandover {
 public:
  void ReleaseTerminal() override { events.push_back("release"); }
  void TakeBackTerminal() override { events.push_back("take back"); }
  std::vector<std::string> events;
};

TEST(PosixChildRunner, RunsAProgramWithItsArgumentsAsGiven) {
  const ScratchDirectory scratch;
  MapEnvironment environment;
  RecordingHandover handover;
  PosixChildRunner runner(environment, &handover);
  const std::string out = (scratch.Path() / "args").string();
  // Each argument arrives whole: blanks, quotes and semicolons are not shell syntax here.
  const ChildResult result =
      runner.Run("/bin/sh", {"-c", "printf '%s|' \"$@\" > \"$0\"; exit 4", out, "two words", "'q'", "a;b"});
  EXPECT_TRUE(result.started);
  EXPECT_EQ(result.exitCode, 4);
  EXPECT_EQ(scratch.Read("args"), "two words|'q'|a;b|");
  EXPECT_EQ(handover.events, (std::vector<std::string>{"release", "take back"}));
}

TEST(PosixChildRunner, FindsANameWithoutSlashOnPath) {
  MapEnvironment environment;
  PosixChildRunner runner(environment, nullptr);
  const ChildResult result = runner.Run("sh", {"-c", "exit 9"});
  EXPECT_TRUE(result.started);
  EXPECT_EQ(result.exitCode, 9);
}

TEST(PosixChildRunner, AProgramThatCannotStartGivesItsDosErrorAndTheTerminalComesBack) {
  const ScratchDirectory scratch;
  const auto notExecutable = scratch.Write("data.txt", "just text\n");
  ::chmod(notExecutable.c_str(), 0644);
  const struct {
    std::string program;
    int errorNumber;
  } cases[] = {
      {"/no/such/program", 2},
      {"no-such-program-anywhere", 2},
      {"", 2},
      {notExecutable.string(), 5},
  };
  for (const auto& c : cases) {
    MapEnvironment environment;
    RecordingHandover handover;
    PosixChildRunner runner(environment, &handover);
    const ChildResult result = runner.Run(c.program, {});
    EXPECT_FALSE(result.started) << c.program;
    EXPECT_EQ(result.errorNumber, c.errorNumber) << c.program;
    EXPECT_EQ(handover.events.size() % 2, 0u) << c.program;
  }
}

TEST(PosixChildRunner, AKilledChildReportsTheShellsCode) {
  MapEnvironment environment;
  PosixChildRunner runner(environment, nullptr);
  const ChildResult result = runner.Run("/bin/sh", {"-c", "kill -TERM $$"});
  EXPECT_TRUE(result.started);
  EXPECT_EQ(result.exitCode, 128 + 15);
}

TEST(PosixChildRunner, CommandLinesGoToComspecThenShellThenBinSh) {
  const struct {
    std::optional<std::string> comspec;
    std::optional<std::string> shell;
    const char* interpreter;
  } cases[] = {
      {"/bin/dash", "/bin/bash", "/bin/dash"},
      {std::nullopt, "/bin/bash", "/bin/bash"},
      {"", "/bin/bash", "/bin/bash"},
      {std::nullopt, std::nullopt, "/bin/sh"},
  };
  for (const auto& c : cases) {
    MapEnvironment environment;
    if (c.comspec) environment.Set("COMSPEC", *c.comspec);
    if (c.shell) environment.Set("SHELL", *c.shell);
    EXPECT_EQ(PosixChildRunner(environment, nullptr).CommandInterpreter(), c.interpreter);
  }
  MapEnvironment environment;
  environment.Set("COMSPEC", "/bin/sh");
  const ChildResult result = PosixChildRunner(environment, nullptr).RunCommandLine("test \"a b\" = 'a b' && exit 6");
  EXPECT_TRUE(result.started);
  EXPECT_EQ(result.exitCode, 6);
}

TEST(PosixChildRunner, StartFailuresMapToDosErrorNumbers) {
  const struct {
    int errnoValue;
    int dos;
  } cases[] = {{ENOENT, 2}, {ENOTDIR, 3}, {EACCES, 5}, {EPERM, 5}, {ENOMEM, 8}, {ENOEXEC, 11}, {EIO, 5}};
  for (const auto& c : cases) EXPECT_EQ(DosErrorOfFailedStart(c.errnoValue), c.dos) << c.errnoValue;
}

}  // namespace
}  // namespace zorblin::platform
