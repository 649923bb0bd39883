// A browser killed at any step of sending an AreaFix request, then started
// afresh. Once a kill between storing the message and journalling it
// forgot the request, and one while the message was written left a work
// file with the AreaFix password beside the messages for good.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/areafix/sending_world.h"

namespace zorblin {
namespace {

namespace fs = std::filesystem;
using testing::FirstAt;
using testing::SendingWorld;

const std::vector<std::string> kTags = {"ECHO_A", "ECHO_B"};

// The steps of one sending, as its hook sees them.
std::vector<JournalStep> StepsOfOneSending() { return SendingWorld().StepsOfOneSending(kTags); }

TEST(JournalCrashTest, AKillAtEveryStepOfSendingThenAFreshStartLosesNoRequestDoublesNoneAndLeavesNoPassword) {
  const std::vector<JournalStep> steps = StepsOfOneSending();
  ASSERT_FALSE(steps.empty());
  const std::size_t started = FirstAt(steps, JournalStep::MessageStarted);
  const std::size_t whole = FirstAt(steps, JournalStep::MessageWritten);
  const std::size_t named = FirstAt(steps, JournalStep::MessageNamed);
  ASSERT_LT(started, whole);
  ASSERT_LT(whole, named);
  ASSERT_LT(named, steps.size());

  for (std::size_t kill = 0; kill <= steps.size(); ++kill) {
    const std::string context = "killed at step " + std::to_string(kill) + " of " + std::to_string(steps.size());
    SendingWorld world;
    {
      RequestJournal journal = world.Start();
      ASSERT_TRUE(world.Send(journal, {"EARLIER"}).stored);
    }
    EXPECT_EQ(world.SendAndKillAt(kTags, kill), kill < steps.size() ? 128 + SIGKILL : 0) << context;
    if (kill >= started && kill < whole) {
      // The work file the kill left while writing: its owner's alone.
      const auto left = world.OtherNetmailNames();
      ASSERT_EQ(left.size(), 1u) << context;
      EXPECT_EQ(fs::status(world.Directory() / "netmail" / left[0]).permissions(), fs::perms::owner_read |
                                                                                       fs::perms::owner_write)
          << context;
    }

    RequestJournal journal = world.Start();
    const std::vector<std::string> notices = journal.TakeNotices();
    const bool sent = kill >= named;
    // What a killed program left unfinished is said once; a request that
    // was remembered before its message had its name is named in it.
    const bool leftWork = kill >= started && kill < named;
    ASSERT_EQ(notices.size(), leftWork ? 1u : 0u) << context;
    if (leftWork) {
      const bool remembered = kill > whole;  // the records were written ahead of the name
      EXPECT_NE(notices[0].find(remembered ? "The AreaFix request to 1:234/5 written 2026-12-13 11:00:00 was not sent"
                                           : "A netmail that Zorblin was writing when it stopped was never sent"),
                std::string::npos)
          << context << ": " << notices[0];
    }
    EXPECT_TRUE(world.PasswordsLeftAside().empty()) << context;
    testing::ExpectRequestsRememberedOnce(world, sent ? 2 : 1, context);

    // The next request goes out under a serial of its own.
    RequestJournal later = world.Start();
    ASSERT_TRUE(world.Send(later, {"LATER"}).stored) << context;
    testing::ExpectRequestsRememberedOnce(world, sent ? 3 : 2, context);
  }
}

// A mailer may send the request and remove it before the browser starts
// again: the request was sent, and its answer is still read.
TEST(JournalCrashTest, ARequestNamedAndThenTakenByTheMailerBeforeTheNextStartIsRememberedAsSent) {
  const std::vector<JournalStep> steps = StepsOfOneSending();
  SendingWorld world;
  ASSERT_EQ(world.SendAndKillAt(kTags, FirstAt(steps, JournalStep::MessageNamed)), 128 + SIGKILL);
  const auto stored = world.Requests();
  ASSERT_EQ(stored.size(), 1u);
  fs::remove(world.Directory() / "netmail" / (std::to_string(stored.begin()->first) + ".msg"));

  RequestJournal journal = world.Start();
  EXPECT_TRUE(journal.TakeNotices().empty());
  EXPECT_TRUE(journal.Pending().empty());
  ASSERT_EQ(journal.Requests().size(), 1u);
  EXPECT_EQ(journal.Requests().front().serial, stored.begin()->second.serial);
  EXPECT_EQ(journal.Requests().front().message, 0u) << "its number left with it";
  EXPECT_EQ(journal.Requests().front().lines.size(), kTags.size());
}

}  // namespace
}  // namespace zorblin
