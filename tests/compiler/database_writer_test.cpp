/*
 * Checks that SummaryDatabaseWriter replaces ZORBLIN.SDB only when Commit is called, whether the
 * new data goes to an unnamed file or to a named temporary. Each test seeds an old ZORBLIN.SDB and
 * writes records, then lists the directory with Names to show that nothing besides ZORBLIN.SDB
 * remains. It checks this after a commit, after destruction without a commit, and after the
 * writing process is ended by a signal. A last test shows which leftover named temporaries a new
 * writer removes, by prefix, suffix and age.
 */
#include "compiler/database_writer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/doubles/test_machine.h"

namespace zorblin {
namespace {

namespace fs = std::filesystem;
using NewFile = SummaryDatabaseWriter::NewFile;

const SummaryRecord kRecord{"ZEC", "Zone echo coordinators", "Jane Doe", {2, 250, 12, 0}};

// The names are sorted so the comparison with an expected vector does not depend on directory
// iteration order.
std::vector<std::string> Names(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SummaryDatabaseWriter, TheNewDatabaseHasNoNameUntilItIsComplete) {
  platform::TestMachine pc;
  pc.directory.Write("ZORBLIN.SDB", "old");
  {
    SummaryDatabaseWriter writer(pc.files);
    // Without an unnamed file, the invisibility check below cannot hold, so the test is skipped.
    if (!writer.Unnamed()) GTEST_SKIP() << "this file system refuses unnamed files";
    for (int i = 0; i < 1000; ++i) writer.Append(kRecord);
    // After 1000 appends the only visible name is still the old database, so the new data has no
    // name yet.
    EXPECT_EQ(Names(pc.directory.Path()), std::vector<std::string>{"ZORBLIN.SDB"});
    writer.Commit();
  }
  EXPECT_EQ(Names(pc.directory.Path()), std::vector<std::string>{"ZORBLIN.SDB"});
  // Commit swapped in exactly the appended records: 1000 times kSummaryRecordSize bytes.
  EXPECT_EQ(pc.directory.Read("ZORBLIN.SDB").size(), 1000 * kSummaryRecordSize);
}

TEST(SummaryDatabaseWriter, AnUnfinishedDatabaseLeavesTheOldOneAndNothingElse) {
  for (const NewFile kind : {NewFile::UnnamedWhereSupported, NewFile::Named}) {
    platform::TestMachine pc;
    pc.directory.Write("ZORBLIN.SDB", "old");
    {
      SummaryDatabaseWriter writer(pc.files, kind);
      // The writer goes out of scope here without Commit.
      writer.Append(kRecord);
    }
    EXPECT_EQ(Names(pc.directory.Path()), std::vector<std::string>{"ZORBLIN.SDB"});
    EXPECT_EQ(pc.directory.Read("ZORBLIN.SDB"), "old");
  }
}

// A compile in a child process ended by a signal while it writes; the code
// the child ended with as waitpid tells it.
int KilledWhileWriting(platform::TestMachine& pc, NewFile kind, int signalNumber, bool ownHandler) {
  int ready[2];
  // The pipe lets the parent wait until the child has written all 1000 records, so the signal hits
  // a writer holding an uncommitted file.
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    if (ownHandler) {
      // Stands for the terminal's handler, which must still run.
      ::signal(signalNumber, [](int) { ::_exit(77); });
    }
    SummaryDatabaseWriter writer(pc.files, kind);
    for (int i = 0; i < 1000; ++i) writer.Append(kRecord);
    [[maybe_unused]] const auto sent = ::write(ready[1], "x", 1);
    // The child never ends on its own; only the signal stops it.
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char byte = 0;
  // Blocks until the child's byte arrives or the child's write end closes.
  [[maybe_unused]] const auto got = ::read(ready[0], &byte, 1);
  ::close(ready[0]);
  ::kill(child, signalNumber);
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

TEST(SummaryDatabaseWriter, ASignalDuringTheCompileLeavesNoTemporaryFile) {
  struct Case {
    const char* name;
    NewFile kind;
    int signalNumber;
    bool ownHandler;
  };
  const Case cases[] = {
      {"named, SIGTERM, default action", NewFile::Named, SIGTERM, false},
      {"named, SIGINT, default action", NewFile::Named, SIGINT, false},
      {"named, SIGHUP, the handler found still runs", NewFile::Named, SIGHUP, true},
      {"unnamed, SIGKILL", NewFile::UnnamedWhereSupported, SIGKILL, false},
  };
  for (const Case& c : cases) {
    platform::TestMachine pc;
    pc.directory.Write("ZORBLIN.SDB", "old");
    const int status = KilledWhileWriting(pc, c.kind, c.signalNumber, c.ownHandler);
    if (c.ownHandler) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 77) << c.name;
    } else {
      // With no handler of its own, the child must die by the very signal it was sent.
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signalNumber) << c.name;
    }
    EXPECT_EQ(Names(pc.directory.Path()), std::vector<std::string>{"ZORBLIN.SDB"}) << c.name;
    EXPECT_EQ(pc.directory.Read("ZORBLIN.SDB"), "old") << c.name;
  }
}

TEST(SummaryDatabaseWriter, StaleNamedFilesOfEarlierRunsAreRemoved) {
  platform::TestMachine pc;
  // Of the ZORBLIN-<x>.SDB-NEW names, the two-hour-old one is removed, while the fresh one counts
  // as a run still going and stays.
  const auto old = pc.directory.Write("ZORBLIN-abcdef.SDB-NEW", "killed two hours ago");
  fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(2));
  pc.directory.Write("ZORBLIN-ghijkl.SDB-NEW", "a run still going");
  // A different prefix and a name outside the pattern both stay, even when old.
  pc.directory.Write("OTHER-abcdef.SDB-NEW", "not ours");
  const auto oldOther = pc.directory.Write("ZORBLIN.SDB-NEW.keep", "not our pattern");
  fs::last_write_time(oldOther, fs::file_time_type::clock::now() - std::chrono::hours(2));
  {
    SummaryDatabaseWriter writer(pc.files, NewFile::Named);
    writer.Append(kRecord);
    writer.Commit();
  }
  EXPECT_EQ(Names(pc.directory.Path()), (std::vector<std::string>{"OTHER-abcdef.SDB-NEW", "ZORBLIN-ghijkl.SDB-NEW",
                                                                   "ZORBLIN.SDB", "ZORBLIN.SDB-NEW.keep"}));
}

}  // namespace
}  // namespace zorblin
