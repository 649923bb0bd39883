// Several programs sending AreaFix requests at once: each request gets a
// serial no other has, and each is remembered whole. Once two browsers that
// sent in the same second got the same MSGID serial, and a request appended
// at a position read before the write overwrote another's.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <set>
#include <string>
#include <vector>

#include "netmail/message_id.h"
#include "tests/areafix/sending_world.h"

namespace zorblin {
namespace {

using testing::SendingWorld;
using testing::StepLine;

// What the parent saw of two programs stopped at every step.
class TwoPrograms {
 public:
  explicit TwoPrograms(SendingWorld& world) : pipeSignal_(std::signal(SIGPIPE, SIG_IGN)) {
    for (int i = 0; i < 2; ++i) {
      pids_[i] = testing::Fork([&, i] {
        lines_[i].ChildSide();
        lines_[1 - i].Forget();
        RequestJournal journal = RequestJournal::Load(world.Machine().files, testing::kNow);
        journal.SetStepHook(lines_[i].Hook());
        return world.Send(journal, {i == 0 ? "ECHO_A" : "ECHO_B", "SHARED"}).stored;
      });
      lines_[i].ParentSide();
    }
    // Both have read the journal and stand at their first step before either
    // goes on: a program that reads while the other writes waits for it.
    Receive(0);
    Receive(1);
  }

  // Lets the programs go on, `first` taking `lead` steps, then each in turn;
  // one waiting for the lock is passed over until the other lets go of it.
  void Run(int first, int lead) {
    int turn = first;
    for (int taken = 0; !done_[0] || !done_[1]; ++taken) {
      if (taken >= lead) turn = 1 - turn;
      int next = parked_[turn] ? turn : 1 - turn;
      ASSERT_TRUE(parked_[next]) << "neither program can go on";
      Advance(next);
    }
  }

  // A program that ended before its time fails the test, not the test program.
  ~TwoPrograms() { std::signal(SIGPIPE, pipeSignal_); }
  TwoPrograms(const TwoPrograms&) = delete;
  TwoPrograms& operator=(const TwoPrograms&) = delete;

  int ExitCode(int i) { return testing::Reap(pids_[i]); }
  int LockWaits() const { return lockWaits_; }

 private:
  void Advance(int i) {
    const JournalStep from = *parked_[i];
    parked_[i].reset();
    lines_[i].Go();
    // Blocked in the lock now, if the other still holds it: it says more
    // once the other lets go.
    if (from == JournalStep::LockBusy && holds_[1 - i]) {
      waiting_[i] = true;
      return;
    }
    Receive(i);
  }

  void Receive(int i) {
    const auto step = lines_[i].NextReport();
    if (!step) {
      done_[i] = true;
      return;
    }
    if (*step == JournalStep::LockBusy) ++lockWaits_;
    if (*step == JournalStep::Locked) {
      EXPECT_FALSE(holds_[1 - i]) << "two programs hold the journal at once";
      holds_[i] = true;
    }
    parked_[i] = step;
    if (*step == JournalStep::Unlocked) {
      holds_[i] = false;
      if (waiting_[1 - i]) {
        waiting_[1 - i] = false;
        Receive(1 - i);
      }
    }
  }

  void (*pipeSignal_)(int);
  std::array<StepLine, 2> lines_;
  std::array<pid_t, 2> pids_{};
  std::array<std::optional<JournalStep>, 2> parked_;
  std::array<bool, 2> waiting_{};
  std::array<bool, 2> holds_{};
  std::array<bool, 2> done_{};
  int lockWaits_ = 0;
};

TEST(JournalProcessesTest, TwoProgramsSendingAtOnceInterleavedAtEveryStepEachGetTheirOwnSerialAndRecords) {
  int runs = 0;
  int runsThatWaited = 0;
  for (const int first : {0, 1}) {
    for (int lead = 0; lead <= 14; ++lead) {
      const std::string context = "program " + std::to_string(first) + " leads by " + std::to_string(lead);
      SendingWorld world;
      {
        TwoPrograms programs(world);
        programs.Run(first, lead);
        EXPECT_EQ(programs.ExitCode(0), 0) << context;
        EXPECT_EQ(programs.ExitCode(1), 0) << context;
        runsThatWaited += programs.LockWaits() > 0 ? 1 : 0;
      }
      testing::ExpectRequestsRememberedOnce(world, 2, context);
      ++runs;
    }
  }
  EXPECT_GT(runsThatWaited, runs / 2) << "the programs met at the lock in most runs";
}

TEST(JournalProcessesTest, TwentyProgramsSendingInTheSameSecondGetTwentySerials) {
  SendingWorld world;
  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < 20; ++i) {
    children.push_back(testing::Fork([&, i] {
      ::close(start[1]);
      char go = 0;
      static_cast<void>(::read(start[0], &go, 1));  // all at once, when the pipe closes
      RequestJournal journal = RequestJournal::Load(world.Machine().files, testing::kNow);
      return world.Send(journal, {"ECHO_" + std::to_string(i)}).stored;
    }));
  }
  ::close(start[0]);
  ::close(start[1]);
  for (const pid_t child : children) EXPECT_EQ(testing::Reap(child), 0);
  testing::ExpectRequestsRememberedOnce(world, 20, "twenty at once");
  std::set<std::uint32_t> serials;
  for (const auto& [number, message] : world.Requests()) serials.insert(message.serial);
  const auto clock = static_cast<std::uint32_t>(CalendarSeconds(testing::kNow));
  EXPECT_EQ(*serials.begin(), clock);
  EXPECT_EQ(*serials.rbegin(), clock + 19) << "one second's serials, one after the other";
}

}  // namespace
}  // namespace zorblin
