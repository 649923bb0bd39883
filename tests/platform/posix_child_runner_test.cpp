#include "platform/process/posix_child_runner.h"

#include <gtest/gtest.h>
#include <signal.h>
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

TEST(PosixChildRunner, AFailedExecIsToldApartFromAChildThatReturns127) {
  const ScratchDirectory scratch;
  const auto script = scratch.Write("no-exec-bit.sh", "exit 0\n");
  ::chmod(script.c_str(), 0644);
  MapEnvironment environment;
  RecordingHandover handover;
  PosixChildRunner runner(environment, &handover);

  const ChildResult failed = runner.Run(script.string(), {});
  EXPECT_FALSE(failed.started);
  EXPECT_EQ(failed.errorNumber, 5);

  const ChildResult returned = runner.Run("/bin/sh", {"-c", "exit 127"});
  EXPECT_TRUE(returned.started);
  EXPECT_EQ(returned.exitCode, 127);
  EXPECT_EQ(handover.events, (std::vector<std::string>{"release", "take back", "release", "take back"}));
}

void RecordInterrupt(int) {}

TEST(PosixChildRunner, TheChildGetsDefaultInterruptsAndTheParentsOwnHandlingComesBack) {
  struct Case {
    const char* name;
    void (*handler)(int);
  };
  for (const Case c : {Case{"ignored", SIG_IGN}, Case{"caught", RecordInterrupt}}) {
    struct sigaction own {};
    own.sa_handler = c.handler;
    sigemptyset(&own.sa_mask);
    struct sigaction before {};
    ::sigaction(SIGINT, &own, &before);
    MapEnvironment environment;
    const ChildResult result = PosixChildRunner(environment, nullptr).Run("/bin/sh", {"-c", "kill -INT $$; exit 0"});
    struct sigaction after {};
    ::sigaction(SIGINT, &before, &after);
    EXPECT_TRUE(result.started) << c.name;
    EXPECT_EQ(result.exitCode, 128 + SIGINT) << c.name;
    EXPECT_EQ(after.sa_handler, c.handler) << c.name;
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
