// A request sent as a packet into the mailer's outbound: the journal names
// the packet, the report says "queued" while it lies there and "sent" once
// the mailer took it, and a kill at any step of the sending leaves neither a
// work file with the password nor our busy flag in the outbound, nor a
// request counted twice.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "areafix/areafix_line.h"
#include "areafix/journal_sending.h"
#include "areafix/request_report.h"
#include "common/session.h"
#include "netmail/sending_store.h"
#include "tests/areafix/sending_world.h"

namespace zorblin {
namespace {

namespace fs = std::filesystem;
using testing::SendingWorld;

const std::vector<std::string> kTags = {"ECHO_A", "ECHO_B"};

// Sends as the browser does for a hub with send = outbound.
NetmailOutcome SendToOutbound(SendingWorld& world, RequestJournal& journal) {
  fs::create_directories(world.Directory() / "outbound");
  std::ofstream(world.Directory() / "ZORBLIN.INI")
      << "[hub 1]\nsend = outbound\noutbound = outbound\npacket password = PKT\n";
  SendingStore sending = OpenHubSendingStore(world.Machine().files, world.Config(), 1, testing::kHub);
  std::vector<std::string> lines;
  for (const std::string& tag : kTags) lines.push_back(AreaFixLine(tag));
  const NetmailAddressing addressing{
      .toName = "AreaFix", .to = testing::kHub, .subject = std::string(testing::kPassword), .from = {}, .crash = true};
  return SendAndRemember(journal, world.Machine().machine, world.Config(), sending, NetmailBody::Lines(lines, true),
                         addressing, AreaFixRequestMemory(world.Machine().clock.Now(), testing::kHub, testing::kOwn, lines));
}

std::vector<std::string> OutboundNames(const SendingWorld& world) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(world.Directory() / "outbound")) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(OutboundSending, TheJournalNamesThePacketAndTheReportSaysQueuedThenSent) {
  SendingWorld world;
  {
    RequestJournal journal = world.Start();
    const NetmailOutcome outcome = SendToOutbound(world, journal);
    ASSERT_TRUE(outcome.stored) << (outcome.failure.empty() ? "" : outcome.failure.back());
    EXPECT_TRUE(outcome.inOutbound);
    EXPECT_EQ(outcome.path, (world.Directory() / "outbound" / "00ea0005.cut").string());
    EXPECT_EQ(outcome.bodyLines, 2);
  }
  EXPECT_NE(world.JournalText().find(" msg=0 text=" + (world.Directory() / "outbound" / "00ea0005.cut").string()),
            std::string::npos)
      << world.JournalText();
  EXPECT_TRUE(world.Requests().empty()) << "nothing in the netmail directory";

  RequestJournal journal = world.Start();
  EXPECT_TRUE(journal.TakeNotices().empty());
  ASSERT_EQ(journal.Requests().size(), 1U);
  EXPECT_EQ(RequestReportLines(journal, world.Files()),
            (std::vector<std::string>{"2026-12-13 1:234/5 +ECHO_A: queued", "2026-12-13 1:234/5 +ECHO_B: queued"}));
  // A packet the mailer has not taken is its delay, not the robot's.
  const AnswerWait late{{2027, 1, 12, 11, 0, 0}, kDefaultNoAnswerDays};
  EXPECT_EQ(RequestReportLines(journal, world.Files(), {}, &late).front(), "2026-12-13 1:234/5 +ECHO_A: queued");
  fs::remove(world.Directory() / "outbound" / "00ea0005.cut");  // the mailer sent it
  EXPECT_EQ(RequestReportLines(journal, world.Files()),
            (std::vector<std::string>{"2026-12-13 1:234/5 +ECHO_A: sent", "2026-12-13 1:234/5 +ECHO_B: sent"}));
  EXPECT_EQ(RequestReportLines(journal, world.Files(), {}, &late).front(),
            "2026-12-13 1:234/5 +ECHO_A: no answer for 30 days");
}

TEST(OutboundSending, AKillAtEveryStepLeavesNoWorkFileAndNoRequestTwice) {
  std::vector<JournalStep> steps;
  {
    SendingWorld world;
    RequestJournal journal = world.Start();
    journal.SetStepHook([&](JournalStep step) { steps.push_back(step); });
    ASSERT_TRUE(SendToOutbound(world, journal).stored);
  }
  const std::size_t started = std::ranges::find(steps, JournalStep::MessageStarted) - steps.begin();
  const std::size_t whole = std::ranges::find(steps, JournalStep::MessageWritten) - steps.begin();
  const std::size_t named = std::ranges::find(steps, JournalStep::MessageNamed) - steps.begin();
  ASSERT_LT(named, steps.size());

  for (std::size_t kill = 0; kill < steps.size(); ++kill) {
    const std::string context = "killed at step " + std::to_string(kill) + " of " + std::to_string(steps.size());
    SendingWorld world;
    const pid_t child = testing::Fork([&] {
      RequestJournal journal = world.Start();
      std::size_t seen = 0;
      journal.SetStepHook([&](JournalStep /*step*/) {
        if (seen++ == kill) ::raise(SIGKILL);
      });
      return SendToOutbound(world, journal).stored;
    });
    ASSERT_EQ(testing::Reap(child), 128 + SIGKILL) << context;

    RequestJournal journal = world.Start();
    EXPECT_TRUE(journal.Pending().empty()) << context;
    // The busy flag the killed run held is gone too, and said to be, so
    // that the mailer calls the hub again.
    std::vector<std::string> notices = journal.TakeNotices();
    const bool flagHeld = kill >= started && kill <= named;
    const auto flagNotice = std::ranges::find_if(notices, [](const std::string& notice) {
      return notice.starts_with(
          "The busy flag 00ea0005.bsy that a run of Zorblin held when it was stopped was removed");
    });
    EXPECT_EQ(flagNotice != notices.end(), flagHeld) << context;
    if (flagNotice != notices.end()) notices.erase(flagNotice);
    const bool sent = kill >= named;
    EXPECT_EQ(OutboundNames(world), sent ? std::vector<std::string>{"00ea0005.cut"} : std::vector<std::string>{})
        << context;
    ASSERT_EQ(journal.Requests().size(), sent ? 1U : 0U) << context << "\n" << world.JournalText();
    if (sent) {
      EXPECT_EQ(journal.Requests().front().packet, (world.Directory() / "outbound" / "00ea0005.cut").string())
          << context << ": still queued";
      EXPECT_EQ(RequestReportLines(journal, world.Files()).front(), "2026-12-13 1:234/5 +ECHO_A: queued") << context;
    }
    if (kill >= started && kill <= whole) {
      // Killed before the journal knew of it: the work file is removed all
      // the same, and said to be.
      ASSERT_EQ(notices.size(), 1U) << context;
      EXPECT_NE(notices[0].find("was removed from the outbound."), std::string::npos) << notices[0];
    }
    if (kill > whole && !sent) {
      ASSERT_EQ(notices.size(), 1U) << context;
      EXPECT_NE(notices[0].find("The AreaFix request to 1:234/5 written 2026-12-13 11:00:00 was not sent"),
                std::string::npos)
          << notices[0];
    }
  }
}

}  // namespace
}  // namespace zorblin
