// The JAM writer against other processes: a base another program holds
// locked, and a writer killed at every step of a write.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "jam_bytes.h"
#include "netmail/jam/jam_store.h"
#include "platform/doubles/test_machine.h"
#include "platform/files/file.h"
#include "platform/files/record_lock.h"

namespace zorblin {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;

const OutgoingNetmail kRequest{"Sysop", {2, 5020, 999, 0}, "AreaFix", {2, 5020, 100, 0}, "SECRET", false,
                               {"\x01MSGID: 2:5020/999 6b1ec8e7", "+ECHO_A", "---"}};

// A child process running `body`; it never returns into the test.
pid_t Fork(const std::function<void()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    body();
    ::_exit(0);
  }
  return child;
}

int Reap(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

struct BaseFiles {
  std::string jhr, jdt, jdx;
  bool operator==(const BaseFiles&) const = default;
};

class JamProcessesTest : public ::testing::Test {
 protected:
  JamProcessesTest() {
    fs::create_directory(pc.directory.Path() / "netmail");
    JamStore store(pc.files, Stem().string());
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(store.Store(kRequest, pc.clock, {}).stored);
  }
  fs::path Stem() const { return pc.directory.Path() / "netmail" / "netmail"; }
  BaseFiles Files() const {
    const std::string stem = Stem().string();
    return {FileBytes(stem + ".jhr"), FileBytes(stem + ".jdt"), FileBytes(stem + ".jdx")};
  }
  // Every message listed reads whole; their count.
  std::size_t ReadableMessages() const {
    JamStore store(pc.files, Stem().string());
    std::size_t count = 0;
    for (const ListedMessage& listed : store.ListSince(nullptr, 0).messages) {
      const auto message = store.Read(listed);
      EXPECT_TRUE(message) << "message " << listed.number;
      if (message && message->lines == std::vector<std::string>{"+ECHO_A", "---"}) ++count;
    }
    return count;
  }

  platform::TestMachine pc;
};

// Another program holds byte 0 of the .jhr (as CrashMail and husky do while
// they write): the writer waits, and goes on once it is let go.
TEST_F(JamProcessesTest, ABaseLockedByAnotherProcessIsWaitedOnThenReportedOrWrittenOnceLetGo) {
  for (const bool letGo : {false, true}) {
    const std::string context = letGo ? "let go while waited on" : "held throughout";
    int locked[2], release[2];
    ASSERT_EQ(::pipe(locked), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t holder = Fork([&] {
      ::close(locked[0]);
      ::close(release[1]);
      platform::File jhr = platform::File::Open(Stem().string() + ".jhr", platform::File::Mode::ReadWrite);
      if (!platform::TryLockRecord(jhr, 0, 1)) ::_exit(2);
      char byte = 'L';
      if (::write(locked[1], &byte, 1) != 1) ::_exit(3);
      // Held until the test writes or closes its end.
      if (::read(release[0], &byte, 1) < 0) ::_exit(4);
      ::_exit(0);
    });
    ::close(locked[1]);
    ::close(release[0]);
    char byte = 0;
    ASSERT_EQ(::read(locked[0], &byte, 1), 1) << context << ": the holder took the lock";
    const BaseFiles before = Files();

    platform::FakeClock clock;
    bool released = false;
    clock.OnDelay([&](int) {
      if (!letGo || released || clock.Delays().size() < 3) return;
      ::close(release[1]);
      EXPECT_EQ(Reap(holder), 0);  // its lock is gone with it
      released = true;
    });
    JamStore store(pc.files, Stem().string());
    const StoreOutcome outcome = store.Store(kRequest, clock, {});
    if (letGo) {
      EXPECT_TRUE(outcome.stored) << context;
      EXPECT_EQ(outcome.number, 3u) << context;
      EXPECT_EQ(clock.Delays().size(), 3u) << context;
      EXPECT_EQ(ReadableMessages(), 3u) << context;
    } else {
      EXPECT_FALSE(outcome.stored) << context;
      ASSERT_EQ(outcome.failure.size(), 3u) << context;
      EXPECT_EQ(outcome.failure[2], "Reason:            another program keeps the base locked (" + Stem().string() +
                                        ".jhr) for more than 5 seconds");
      EXPECT_EQ(clock.Delays(), std::vector<int>(jam::kLockTries - 1, 100)) << context << ": a tenth of a second each";
      EXPECT_EQ(Files(), before) << context << ": nothing written";
      ::close(release[1]);
      EXPECT_EQ(Reap(holder), 0);
    }
    ::close(locked[0]);
  }
}

// Killed after each step of a write, the next start finds either the base
// as it was (a header never indexed is cut off again) or the message whole.
TEST_F(JamProcessesTest, AWriterKilledAtEveryStepLeavesTheBaseAsItWasOrWithTheMessageWhole) {
  const BaseFiles original = Files();
  for (const jam::WriteStep kill : {jam::WriteStep::Locked, jam::WriteStep::TextWritten,
                                    jam::WriteStep::HeaderWritten, jam::WriteStep::Indexed,
                                    jam::WriteStep::Counted}) {
    const std::string context = "killed after step " + std::to_string(static_cast<int>(kill));
    pc.directory.Write("netmail/netmail.jhr", original.jhr);
    pc.directory.Write("netmail/netmail.jdt", original.jdt);
    pc.directory.Write("netmail/netmail.jdx", original.jdx);
    const pid_t writer = Fork([&] {
      JamStore store(pc.files, Stem().string());
      store.SetWriteHook([&](jam::WriteStep step) {
        if (step == kill) ::raise(SIGKILL);
      });
      store.Store(kRequest, pc.clock, {});
    });
    ASSERT_EQ(Reap(writer), 128 + SIGKILL) << context;

    const bool whole = kill >= jam::WriteStep::Indexed;
    const std::vector<std::string> cleared = JamStore(pc.files, Stem().string()).ClearLeftovers();
    const BaseFiles after = Files();
    if (kill == jam::WriteStep::HeaderWritten) {
      EXPECT_EQ(cleared, std::vector<std::string>{"netmail.jhr@" + std::to_string(original.jhr.size())}) << context;
    } else {
      EXPECT_TRUE(cleared.empty()) << context;
    }
    if (!whole) {
      EXPECT_EQ(after.jhr, original.jhr) << context;
      EXPECT_EQ(after.jdx, original.jdx) << context;
      EXPECT_TRUE(after.jdt.starts_with(original.jdt)) << context << ": text no header points to may stay";
    }
    EXPECT_EQ(ReadableMessages(), whole ? 3u : 2u) << context;

    // The next write goes on from there.
    const StoreOutcome next = JamStore(pc.files, Stem().string()).Store(kRequest, pc.clock, {});
    EXPECT_TRUE(next.stored) << context;
    EXPECT_EQ(next.number, whole ? 4u : 3u) << context;
    EXPECT_EQ(ReadableMessages(), whole ? 4u : 3u) << context;
  }
}

}  // namespace
}  // namespace zorblin
