// AreaFix requests kept in a JAM netmail base: a browser killed at every
// step of sending, then started afresh, and the hub's answers read from the
// base as a tosser leaves them there.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "netmail/jam/jam_files.h"
#include "netmail/jam/jam_writer.h"
#include "netmail/message_id.h"
#include "tests/areafix/sending_world.h"

namespace zorblin {
namespace {

using testing::FirstAt;
using testing::SendingWorld;

const std::vector<std::string> kTags = {"ECHO_A", "ECHO_B"};

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The steps of one sending into a JAM base, as its hook sees them.
std::vector<JournalStep> StepsOfOneSending() {
  SendingWorld world;
  world.UseJam();
  bool stored = false;
  std::vector<JournalStep> steps = world.StepsOfOneSending(kTags, &stored);
  EXPECT_TRUE(stored);
  return steps;
}

// The base's "work file" is the header appended and not yet indexed: a kill
// after it is cut at the next start, and the request, remembered or not, is
// told as never sent; a kill once it is indexed leaves it sent and found by
// its MSGID.
TEST(JamSendingTest, AKillAtEveryStepOfSendingIntoAJamBaseLosesNoRequestDoublesNoneAndLeavesNoHalfMessage) {
  const std::vector<JournalStep> steps = StepsOfOneSending();
  const std::size_t whole = FirstAt(steps, JournalStep::MessageWritten);
  const std::size_t named = FirstAt(steps, JournalStep::MessageNamed);
  ASSERT_LT(whole, named);
  ASSERT_LT(named, steps.size());

  for (std::size_t kill = 0; kill <= steps.size(); ++kill) {
    const std::string context = "killed at step " + std::to_string(kill) + " of " + std::to_string(steps.size());
    SendingWorld world;
    world.UseJam();
    {
      RequestJournal journal = world.Start();
      ASSERT_TRUE(world.Send(journal, {"EARLIER"}).stored);
    }
    EXPECT_EQ(world.SendAndKillAt(kTags, kill), kill < steps.size() ? 128 + SIGKILL : 0) << context;

    RequestJournal journal = world.Start();
    const std::vector<std::string> notices = journal.TakeNotices();
    const bool sent = kill >= named;
    const bool halfKept = kill >= whole && kill < named;
    ASSERT_EQ(notices.size(), halfKept ? 1u : 0u) << context;
    if (halfKept) {
      const bool remembered = kill > whole;
      EXPECT_NE(notices[0].find(remembered ? "The AreaFix request to 1:234/5 written 2026-12-13 11:00:00 was not sent"
                                           : "its unfinished header netmail.jhr@"),
                std::string::npos)
          << context << ": " << notices[0];
    }
    testing::ExpectRequestsRememberedOnce(world, sent ? 2 : 1, context);

    RequestJournal later = world.Start();
    const NetmailOutcome next = world.Send(later, {"LATER"});
    ASSERT_TRUE(next.stored) << context;
    EXPECT_EQ(next.number, sent ? 3u : 2u) << context << ": no number taken by a half message";
    EXPECT_EQ(next.closing, ", message " + std::to_string(next.number) + " of JAM base " + world.Netmail().path);
    testing::ExpectRequestsRememberedOnce(world, sent ? 3 : 2, context);
  }
}

// The hub's answer as a tosser stores it in the base: received (LOCAL
// clear, SENT set), addresses in subfields, the REPLY in its own.
void TossAnswer(const SendingWorld& world, const std::string& reply, const std::vector<std::string>& lines) {
  jam::MessageHeader header;
  header.attribute = jam::attribute::kPrivate | jam::attribute::kSent | jam::attribute::kTypeNet;
  header.subfields = {{jam::kSenderName, "Hub Sysop"},   {jam::kReceiverName, "Demo Sysop"},
                      {jam::kSubject, "AreaFix response"}, {jam::kOriginAddress, "1:234/5"},
                      {jam::kDestinationAddress, "1:234/56"}};
  if (!reply.empty()) header.subfields.push_back({jam::kReplyId, reply});
  header.subfields.push_back({jam::kFtsKludge, "Via 1:234/5 @20261213.110000 CrashMail II/Linux 1.7"});
  std::string text;
  for (const std::string& line : lines) text += line + "\r";
  platform::FakeClock clock;
  ASSERT_TRUE(jam::AppendMessage(jam::BasePaths{world.Netmail().path}, header, text, clock, 0, {}).written);
}

// A tosser may add to the base between the kill and the next start: the
// half-kept header is then no longer the last, and is found by the place
// the journal noted, marked deleted and its password blanked.
TEST(JamSendingTest, AHalfKeptRequestAnotherProgramWroteBehindIsToldAsNotSentAndLosesItsPassword) {
  const std::vector<JournalStep> steps = StepsOfOneSending();
  SendingWorld world;
  world.UseJam();
  {
    RequestJournal journal = world.Start();
    ASSERT_TRUE(world.Send(journal, {"EARLIER"}).stored);
  }
  ASSERT_EQ(world.SendAndKillAt(kTags, FirstAt(steps, JournalStep::MessageWritten) + 1), 128 + SIGKILL);
  TossAnswer(world, "", {"Hello from the hub"});

  RequestJournal journal = world.Start();
  const std::vector<std::string> notices = journal.TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("The AreaFix request to 1:234/5 written 2026-12-13 11:00:00 was not sent"),
            std::string::npos)
      << notices[0];
  testing::ExpectRequestsRememberedOnce(world, 1, "a tosser wrote behind it");
  const std::string jhr = FileText(world.Netmail().path + ".jhr");
  std::size_t passwords = 0;
  for (std::size_t at = jhr.find(testing::kPassword); at != std::string::npos;
       at = jhr.find(testing::kPassword, at + 1)) {
    ++passwords;
  }
  EXPECT_EQ(passwords, 1u) << "the earlier request's alone";
}

TEST(JamSendingTest, TheHubsAnswersAreReadFromTheJamBaseOnceWithOrWithoutAReply) {
  SendingWorld world;
  world.UseJam();
  RequestJournal journal = world.Start();
  ASSERT_TRUE(world.Send(journal, {"ECHO_A"}).stored);
  ASSERT_TRUE(world.Send(journal, {"ECHO_B"}).stored);
  journal = world.Start();
  ASSERT_EQ(journal.Requests().size(), 2u);
  const JournalRequest first = journal.Requests()[0];
  const JournalRequest second = journal.Requests()[1];
  EXPECT_EQ(first.message, 1u) << "the journal names the base's message number";
  EXPECT_EQ(second.message, 2u);

  TossAnswer(world, "1:234/56 " + SerialText(second.serial), {"+ECHO_B    Attached", "---"});
  TossAnswer(world, "", {"+ECHO_A    Unknown area", "---"});
  journal = world.Start();
  const auto outcome = [&](std::uint32_t serial) { return journal.FindRequest(serial)->lines.at(0).outcome; };
  EXPECT_EQ(outcome(second.serial), RequestOutcome::Linked) << "by its REPLY";
  EXPECT_EQ(outcome(first.serial), RequestOutcome::UnknownAtHub) << "by what it speaks of";
  ASSERT_EQ(journal.Marks().size(), 1u);
  EXPECT_EQ(journal.Marks().front().place, world.Netmail().path);
  EXPECT_EQ(journal.Marks().front().highestNumber, 4u);

  const std::string before = world.JournalText();
  journal = world.Start();
  EXPECT_EQ(world.JournalText(), before) << "nothing new: nothing read, nothing written";
}

}  // namespace
}  // namespace zorblin
