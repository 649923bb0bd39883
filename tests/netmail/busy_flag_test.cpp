// The busy flag of a node in a binkley-style outbound: what it carries, how
// a busy notice names its holder, and what a later start clears after a run
// of ours was killed, never touching anybody else's flag.

#include "netmail/busy_flag.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "netmail/busy_flag_holder.h"
#include "netmail/outbound_packet_store.h"
#include "platform/doubles/fake_clock.h"
#include "platform/doubles/test_machine.h"
#include "platform/files/file.h"
#include "platform/process/running_process.h"

namespace zorblin {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes, so CR and newline bytes are compared exactly.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Retries waitpid until it succeeds. A child killed by a signal gives 128 plus the signal, as a
// shell reports it, so SIGKILL (9) gives 137. A normal exit gives the exit status.
int Reap(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// The number of a process that has ended and been reaped.
long EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  Reap(child);
  return child;
}

// Backdates the modification time by `age`, so the flag looks that many minutes old to the code
// that reads it.
void Write(const fs::path& file, const std::string& text, std::chrono::minutes age = std::chrono::minutes(0)) {
  std::ofstream(file, std::ios::binary) << text;
  fs::last_write_time(file, fs::file_time_type::clock::now() - age);
}

// Lists only regular files, as sorted paths relative to `directory`. The point directory
// 00ea0005.pnt therefore never appears itself, only the files in it.
std::vector<std::string> Names(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(directory)) {
    if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), directory).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class BusyFlagTest : public ::testing::Test {
 protected:
  // The point directory is made at once, so a point's flag such as 00ea0005.pnt/00000001.bsy can
  // be written there.
  BusyFlagTest() : outbound(pc.directory.Path() / "outbound") { fs::create_directories(outbound / "00ea0005.pnt"); }
  platform::TestMachine pc;
  fs::path outbound;
  // The flag records this host name, and clearing leftovers compares against it.
  std::string host = platform::OwnHostName();
};

// Take is given the node's base path and creates base plus ".bsy". The flag holds our PID, our
// program name and the host, one per line. Releasing it at the end of the scope removes the file.
TEST_F(BusyFlagTest, TheFlagCarriesOurNumberOnItsFirstLineAsMailersWriteTheirs) {
  std::string problem;
  {
    const auto flag = BusyFlag::Take(pc.files, outbound / "00ea0005", pc.clock, 0, problem);
    ASSERT_TRUE(flag) << problem;
    const std::string text = ReadAll(flag->Path());
    EXPECT_EQ(text, std::to_string(::getpid()) + "\nzorblin\n" + host + "\n");
    // What a mailer reads of it: the number up to the line's end.
    EXPECT_EQ(std::stol(text.substr(0, text.find('\n'))), ::getpid());
    EXPECT_EQ(Names(outbound), std::vector<std::string>{"00ea0005.bsy"}) << "no temporary left";
  }
  EXPECT_TRUE(Names(outbound).empty());

  // ReadBusyFlagHolder takes the PID from the first line up to CR, LF or a blank; after a blank it
  // takes the program name. A second line names the program, and Ours depends on that name, not
  // the host. A negative number, one past the PID range, or trailing letters give no PID. Without
  // a PID, no program is recorded either.
  struct Case {
    std::string text;
    std::optional<long> pid;
    std::string program;
    bool ours;
  };
  const Case cases[] = {
      {"4242\n", 4242, "", false},                      // binkd
      {"4242\r\n", 4242, "", false},                    // written on DOS
      {"4242 binkd\n", 4242, "binkd", false},           // number and name on one line
      {"4242\nzorblin\nbox\n", 4242, "zorblin", true},  // ours
      {"zorblin\n", std::nullopt, "", false},           // the flag of our old versions: no number
      {"", std::nullopt, "", false},                    // an empty flag, as many tossers leave
      {"-1\nzorblin\nbox\n", std::nullopt, "", false},
      {"12345678901\nzorblin\nbox\n", std::nullopt, "", false},
      {"42x\nzorblin\nbox\n", std::nullopt, "", false},
  };
  // Each failure is labelled with the flag text.
  for (const Case& c : cases) {
    const BusyFlagHolder holder = ReadBusyFlagHolder(c.text);
    EXPECT_EQ(holder.pid, c.pid) << c.text;
    EXPECT_EQ(holder.program, c.program) << c.text;
    EXPECT_EQ(holder.Ours(), c.ours) << c.text;
  }
}

// What a start clears: only what a run of ours on this machine left, whose
// process has ended; any flag of another program is kept at any age.
TEST_F(BusyFlagTest, AStartClearsOnlyTheFlagsAndTemporariesOfOurKilledRuns) {
  // `dead` names a process that has ended; `alive` is this test process.
  const std::string dead = std::to_string(EndedProcess());
  const std::string alive = std::to_string(::getpid());
  struct Case {
    std::string name;
    std::string text;
    std::chrono::minutes age;
    bool cleared;
  };
  // A flag is cleared only if it names our program, this host and an ended process; age plays no
  // part. That holds inside the point directory too. Work files with our prefixes are cleared when
  // nobody holds them, even one whose PID is alive.
  const Case cases[] = {
      {"00ea0005.bsy", dead + "\nzorblin\n" + host + "\n", std::chrono::minutes(0), true},
      {"00ea0005.pnt/00000001.bsy", dead + "\nzorblin\n" + host + "\n", std::chrono::minutes(2), true},
      {"00ea0006.bsy", alive + "\nzorblin\n" + host + "\n", std::chrono::minutes(600), false},  // its run goes on
      {"00ea0007.bsy", dead + "\nzorblin\nanother-box\n", std::chrono::minutes(600), false},    // another machine's
      {"00ea0008.bsy", dead + "\n", std::chrono::minutes(0), false},                            // binkd's, fresh
      {"00ea0009.bsy", dead + "\n", std::chrono::minutes(60 * 24 * 30), false},                 // binkd's, old
      {"00ea000a.bsy", "", std::chrono::minutes(60 * 24 * 30), false},                          // a tosser's
      {"00ea000b.bsy", "zorblin\n", std::chrono::minutes(60 * 24), false},  // no number to ask about
      {"00ea000c.bsy", dead + " hpt\n", std::chrono::minutes(60 * 24), false},
      {".zorblin-bsy.a1b2c3.tmp", alive + "\nzorb", std::chrono::minutes(0), true},  // nobody holds it
      {".zorblin-pkt.a1b2c3.tmp", "half", std::chrono::minutes(0), true},            // a packet's work file
  };
  // Each file gets its text and its backdated time.
  for (const Case& c : cases) Write(outbound / c.name, c.text, c.age);
  // A temporary its maker still holds stays.
  platform::File held = platform::File::CreateUnique(outbound, kBusyFlagWorkPrefix, kBusyFlagWorkSuffix, 0644);
  held.Lock(platform::File::LockKind::Exclusive);

  OutboundPacketStore store(pc.files, outbound.string(), PacketFlavour::Crash, "");
  // Returns the names it removed. They are sorted here because the order of a directory scan is
  // not fixed.
  std::vector<std::string> removed = store.ClearLeftovers();
  std::sort(removed.begin(), removed.end());
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    EXPECT_EQ(fs::exists(outbound / c.name), !c.cleared) << c.name << ": " << c.text;
    // Only bare file names are reported, so the point's flag is expected as 00000001.bsy.
    if (c.cleared) expected.push_back(fs::path(c.name).filename().string());
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(removed, expected);
  EXPECT_TRUE(fs::exists(held.Path()));

  // Each kind of leftover has its own notice: a node flag, a half-made flag, and a packet work
  // file.
  EXPECT_EQ(store.LeftoverNotice("00ea0005.bsy"),
            "The busy flag 00ea0005.bsy that a run of Zorblin held when it was stopped was removed from the outbound " +
                outbound.string() + ": the mailer calls that node again.");
  EXPECT_EQ(store.LeftoverNotice(".zorblin-bsy.a1b2c3.tmp"),
            "A busy flag Zorblin was making when it stopped, .zorblin-bsy.a1b2c3.tmp, was removed from the outbound " +
                outbound.string() + ".");
  EXPECT_EQ(store.LeftoverNotice(".zorblin-pkt.a1b2c3.tmp"),
            "A netmail that Zorblin was writing when it stopped was never sent: its unfinished file "
            ".zorblin-pkt.a1b2c3.tmp was removed from the outbound.");
}

// A run killed while it holds the flag, or while it makes one: the next
// start finds its process gone and clears what it left.
TEST_F(BusyFlagTest, ARunKilledHoldingTheFlagOrMakingItLeavesNothingAfterTheNextStart) {
  // The pipe holds the parent until the child has taken the flag and locked a work file. The
  // parent closes its write end, so if the child dies first, read returns 0 and the test fails
  // instead of hanging.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    std::string problem;
    const auto flag = BusyFlag::Take(pc.files, outbound / "00ea0005", pc.clock, 0, problem);
    platform::File making = platform::File::CreateUnique(outbound, kBusyFlagWorkPrefix, kBusyFlagWorkSuffix, 0644);
    making.Lock(platform::File::LockKind::Exclusive);
    ::write(ready[1], flag ? "y" : "n", 1);
    ::pause();
    ::_exit(0);
  }
  ::close(ready[1]);
  char taken = 0;
  ASSERT_EQ(::read(ready[0], &taken, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(taken, 'y');

  OutboundPacketStore store(pc.files, outbound.string(), PacketFlavour::Crash, "");
  // While the child lives, neither its flag nor its locked work file may be cleared.
  EXPECT_TRUE(store.ClearLeftovers().empty()) << "its run still goes on";
  std::string problem;
  // Our own program holding the flag from another process makes Take fail. The notice names that
  // run's PID and host and says it is still running.
  EXPECT_FALSE(BusyFlag::Take(pc.files, outbound / "00ea0005", pc.clock, 0, problem));
  EXPECT_NE(problem.find("the node is busy: another run of Zorblin holds " + (outbound / "00ea0005.bsy").string() +
                         " (Zorblin, PID " + std::to_string(child) + " on " + host + ", still running; made just now)"),
            std::string::npos)
      << problem;

  ::kill(child, SIGKILL);
  ASSERT_EQ(Reap(child), 128 + SIGKILL);
  EXPECT_EQ(Names(outbound).size(), 2U) << "the flag and a temporary are left";
  // Its process is gone and the lock is released, so both files are removed and the node can be
  // taken again.
  EXPECT_EQ(store.ClearLeftovers().size(), 2U);
  EXPECT_TRUE(Names(outbound).empty());
  EXPECT_TRUE(BusyFlag::Take(pc.files, outbound / "00ea0005", pc.clock, 0, problem));
}

// The notice names the holder: a live PID by its process name, an ended one as "process", and an
// empty flag as having no number. Ages are rounded down, so 185 minutes reads "3 hours" and 4320
// minutes reads "3 days" and "72 hours". The stale-flag hint appears for the old empty flag. The
// last case shows it is left out while the holder still runs.
TEST_F(BusyFlagTest, ABusyNoticeSaysWhoseFlagItIsAndHowOld) {
  const std::string dead = std::to_string(EndedProcess());
  const std::string self = std::to_string(::getpid());
  const std::string name = platform::NameOfProcess(::getpid());
  ASSERT_FALSE(name.empty());
  struct Case {
    std::string text;
    std::chrono::minutes age;
    std::string says;
  };
  const Case cases[] = {
      {self + "\n", std::chrono::minutes(3),
       "another program holds FLAG (" + name + ", PID " + self + ", still running; made 3 minutes ago)"},
      {dead + "\n", std::chrono::minutes(5),
       "another program holds FLAG (process, PID " + dead + ", no longer running; made 5 minutes ago)"},
      {"", std::chrono::minutes(185),
       "another program holds FLAG (a program that left no process number in it; made 3 hours ago); it is 3 hours "
       "old, perhaps left by a program that stopped: remove it if no mailer or tosser runs"},
      {dead + "\nzorblin\nanother-box\n", std::chrono::minutes(60 * 24 * 3),
       "another run of Zorblin holds FLAG (Zorblin, PID " + dead +
           " on another-box; made 3 days ago); it is 72 "
           "hours old"},
      {self + "\n", std::chrono::minutes(60 * 5), "still running; made 5 hours ago)"},
  };
  const fs::path flag = outbound / "00ea0005.bsy";
  for (const Case& c : cases) {
    Write(flag, c.text, c.age);
    std::string problem;
    EXPECT_FALSE(BusyFlag::Take(pc.files, outbound / "00ea0005", pc.clock, 0, problem));
    std::string says = c.says;
    // "FLAG" in the expected text stands for the full path of the flag.
    if (const auto at = says.find("FLAG"); at != std::string::npos) says.replace(at, 4, flag.string());
    EXPECT_NE(problem.find(says), std::string::npos) << problem;
    if (c.text == self + "\n") {
      EXPECT_EQ(problem.find("perhaps left"), std::string::npos) << problem;
    }
    // Take never rewrites or removes a flag it could not take.
    EXPECT_EQ(ReadAll(flag), c.text) << "never touched";
  }
}

}  // namespace
}  // namespace zorblin
