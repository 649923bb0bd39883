// A request's records cut short by a file-size limit or a full disk. Once
// half a request was kept (7 of its 14 lines) while the notice said it was
// not remembered.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "netmail/message_id.h"
#include "tests/areafix/sending_world.h"

namespace zorblin {
namespace {

namespace fs = std::filesystem;
using testing::SendingWorld;

constexpr std::uint64_t kPage = 4096;

std::vector<std::string> FourteenTags() {
  std::vector<std::string> tags;
  for (int i = 1; i <= 14; ++i) tags.push_back("ECHO_NUMBER_" + std::to_string(i));
  return tags;
}

// Three requests remembered before and read past once (a start then has
// nothing to add), then comment lines until the journal's size leaves
// `room` bytes before the next page boundary.
void Prepare(SendingWorld& world, std::uint64_t room) {
  {
    RequestJournal journal = world.Start();
    for (const char* tag : {"EARLIER_A", "EARLIER_B", "EARLIER_C"}) ASSERT_TRUE(world.Send(journal, {tag}).stored);
  }
  world.Start();
  const fs::path file = world.Directory() / std::string(kJournalFileName);
  std::ofstream out(file, std::ios::binary | std::ios::app);
  for (;;) {
    const std::uint64_t due = (2 * kPage - room - fs::file_size(file) % kPage) % kPage;
    if (due == 0) break;
    // "#", dashes and the line end; a line of one byte cannot be, so a longer
    // one goes round to the next page.
    const std::uint64_t line = due >= 2 && due <= 61 ? due : 60;
    out << "#" << std::string(static_cast<std::size_t>(line - 2), '-') << "\n";
    out.flush();
  }
}

// The sizes of the records one sending of fourteen lines writes: the batch
// written ahead of the message's name and the one that notes its number.
struct BatchSizes {
  std::uint64_t ahead = 0;
  std::uint64_t stored = 0;
};

BatchSizes MeasureBatches() {
  SendingWorld twin;
  Prepare(twin, 2000);
  const std::uint64_t before = twin.JournalText().size();
  RequestJournal journal = twin.Start();
  std::uint64_t afterAhead = 0;
  int synced = 0;
  journal.SetStepHook([&](JournalStep step) {
    if (step == JournalStep::Synced && ++synced == 1) afterAhead = twin.JournalText().size();
  });
  twin.Send(journal, FourteenTags());
  return {afterAhead - before, twin.JournalText().size() - afterAhead};
}

// What a sending under a limit left, told by the program that ran it.
struct CutOutcome {
  bool stored = false;
  std::uint32_t number = 0;
  std::vector<std::string> notices;
};

// Runs `limit` (in a child) then one sending of fourteen lines; what it
// says goes back through a pipe.
CutOutcome SendCut(SendingWorld& world, const std::function<bool()>& limit) {
  int report[2];
  EXPECT_EQ(::pipe(report), 0);
  const pid_t child = testing::Fork([&] {
    ::close(report[0]);
    if (!limit()) return false;
    RequestJournal journal = world.Start();
    journal.TakeNotices();
    const NetmailOutcome outcome = world.Send(journal, FourteenTags());
    std::string text = std::to_string(outcome.stored ? outcome.number : 0) + "\n";
    for (const std::string& notice : journal.TakeNotices()) text += notice + "\n";
    return ::write(report[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
  });
  ::close(report[1]);
  std::string text;
  char buffer[512];
  for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(report[0]);
  EXPECT_EQ(testing::Reap(child), 0);
  CutOutcome outcome;
  std::istringstream lines(text);
  std::string line;
  if (std::getline(lines, line)) outcome.number = static_cast<std::uint32_t>(std::stoul(line));
  outcome.stored = outcome.number != 0;
  while (std::getline(lines, line)) outcome.notices.push_back(line);
  return outcome;
}

// What the journal kept of a cut sending, and what the next start makes of
// it: all of the request, or none of it, as the notice said.
void ExpectCutToldExactly(SendingWorld& world, const CutOutcome& outcome, const std::string& journalBefore,
                          bool aheadKept, const std::string& reason, const std::string& context) {
  ASSERT_TRUE(outcome.stored) << context << ": the message goes out all the same";
  ASSERT_EQ(outcome.notices.size(), 1u) << context;
  const std::string stored = "The AreaFix request to 1:234/5 was stored as " + std::to_string(outcome.number) + ".msg";
  if (aheadKept) {
    EXPECT_EQ(outcome.notices[0], stored + " and is remembered, but its number could not be noted in the request "
                                           "journal (" + reason + "): it is noted at the next start.")
        << context;
  } else {
    EXPECT_EQ(outcome.notices[0], stored + " but is not remembered: the request journal ZORBLIN.JNL cannot be "
                                           "written (" + reason + "), and nothing of it was kept there. Its answer "
                                           "will not be read.")
        << context;
    EXPECT_EQ(world.JournalText(), journalBefore) << context << ": not a byte of it stays";
  }
  EXPECT_TRUE(world.JournalText().starts_with(journalBefore)) << context;
  EXPECT_TRUE(world.JournalText().ends_with("\n")) << context;

  RequestJournal journal = world.Start();
  EXPECT_TRUE(journal.TakeNotices().empty()) << context << ": no unreadable line, nothing unsettled";
  const JournalRequest* request = nullptr;
  for (const JournalRequest& each : journal.Requests()) {
    if (each.message == outcome.number) request = &each;
  }
  if (!aheadKept) {
    EXPECT_EQ(request, nullptr) << context << ": nothing half of it";
    EXPECT_EQ(journal.Requests().size(), 3u) << context;
    return;
  }
  ASSERT_NE(request, nullptr) << context << ": its number noted at this start";
  EXPECT_EQ(request->lines.size(), 14u) << context;
  testing::ExpectRequestsRememberedOnce(world, 4, context);
}

TEST(JournalCutTest, ABatchCutByAFileSizeLimitLeavesNothingOfItAndTheNoticeSaysWhatWasKept) {
  const BatchSizes sizes = MeasureBatches();
  ASSERT_GT(sizes.ahead, 400u);
  for (const bool aheadKept : {false, true}) {
    const std::string context = aheadKept ? "the number's record cut" : "the request's records cut";
    SendingWorld world;
    Prepare(world, 2000);
    const std::string before = world.JournalText();
    // Room for half the request's batch, or for all of it and half of the next.
    const std::uint64_t limit = before.size() + (aheadKept ? sizes.ahead + sizes.stored / 2 : sizes.ahead / 2);
    const CutOutcome outcome = SendCut(world, [&] {
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit cut{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
      return ::setrlimit(RLIMIT_FSIZE, &cut) == 0;
    });
    ExpectCutToldExactly(world, outcome, before, aheadKept, std::generic_category().message(EFBIG), context);
  }
}

// A disk of its own for a child: a small tmpfs over the world's directory,
// in a mount namespace of the child's (private, so nothing of it reaches
// the rest of the system); filled up to the last page.
bool FullDiskOver(const fs::path& directory, std::string& why) {
  if (::unshare(CLONE_NEWNS) != 0) {
    // Without the right to mount here: as the owner of a user namespace.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
      why = std::string("no mount namespace: ") + std::strerror(errno);
      return false;
    }
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
  }
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount("tmpfs", directory.c_str(), "tmpfs", 0, "size=256k") != 0) {
    why = std::string("no tmpfs: ") + std::strerror(errno);
    return false;
  }
  return true;
}

void FillUpToOnePage(const fs::path& directory) {
  struct statvfs disk {};
  ASSERT_EQ(::statvfs(directory.c_str(), &disk), 0);
  const std::uint64_t free = static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize;
  ASSERT_GT(free, kPage);
  std::ofstream(directory / "filler", std::ios::binary) << std::string(static_cast<std::size_t>(free - kPage), 'x');
}

TEST(JournalCutTest, ABatchCutByAFullDiskLeavesNothingOfItAndTheNoticeSaysWhatWasKept) {
  const BatchSizes sizes = MeasureBatches();
  for (const bool aheadKept : {false, true}) {
    const std::string context = aheadKept ? "the number's record cut" : "the request's records cut";
    SendingWorld world;
    // Everything happens in the child, on its own disk: the parent hears
    // what was kept, and what a fresh start read.
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = testing::Fork([&] {
      ::close(report[0]);
      std::string text;
      std::string why;
      if (!FullDiskOver(world.Directory(), why)) {
        text = "skip " + why + "\n";
      } else {
        fs::create_directory(world.Directory() / "netmail");
        // The last page of the disk goes to the message; the journal's own
        // last page has room for the request's batch, or not even for that.
        Prepare(world, aheadKept ? sizes.ahead + sizes.stored / 2 : sizes.ahead / 2);
        const std::string before = world.JournalText();
        FillUpToOnePage(world.Directory());
        RequestJournal journal = world.Start();
        journal.TakeNotices();
        const NetmailOutcome outcome = world.Send(journal, FourteenTags());
        const std::vector<std::string> notices = journal.TakeNotices();
        text = "stored " + std::to_string(outcome.stored ? outcome.number : 0) + "\n";
        text += "unchanged " + std::to_string(world.JournalText() == before) + "\n";
        text += "prefix " + std::to_string(world.JournalText().starts_with(before)) + "\n";
        // The sysop makes room; then the next start.
        fs::remove(world.Directory() / "filler");
        RequestJournal next = world.Start();
        text += "requests " + std::to_string(next.Requests().size()) + "\n";
        std::size_t lines = 0;
        for (const JournalRequest& request : next.Requests()) {
          if (request.message == outcome.number) lines = request.lines.size();
        }
        text += "lines " + std::to_string(lines) + "\n";
        text += "pending " + std::to_string(next.Pending().size()) + "\n";
        text += "later-notices " + std::to_string(next.TakeNotices().size()) + "\n";
        for (const std::string& notice : notices) text += "notice " + notice + "\n";
      }
      return ::write(report[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    });
    ::close(report[1]);
    std::string text;
    char buffer[512];
    for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;) {
      text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(report[0]);
    ASSERT_EQ(testing::Reap(child), 0) << context;
    if (text.starts_with("skip ")) GTEST_SKIP() << text;

    std::map<std::string, std::string> said;
    std::vector<std::string> notices;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      const std::size_t blank = line.find(' ');
      if (line.starts_with("notice ")) {
        notices.push_back(line.substr(blank + 1));
      } else {
        said[line.substr(0, blank)] = line.substr(blank + 1);
      }
    }
    const std::string reason = std::generic_category().message(ENOSPC);
    ASSERT_NE(said["stored"], "0") << context << ": the message goes out all the same\n" << text;
    ASSERT_EQ(notices.size(), 1u) << context << "\n" << text;
    const std::string stored = "The AreaFix request to 1:234/5 was stored as " + said["stored"] + ".msg";
    EXPECT_EQ(said["prefix"], "1") << context;
    EXPECT_EQ(said["pending"], "0") << context;
    EXPECT_EQ(said["later-notices"], "0") << context;
    if (aheadKept) {
      EXPECT_EQ(notices[0], stored + " and is remembered, but its number could not be noted in the request journal (" +
                                reason + "): it is noted at the next start.");
      EXPECT_EQ(said["requests"], "4") << context;
      EXPECT_EQ(said["lines"], "14") << context << ": whole, its number noted at the next start";
    } else {
      EXPECT_EQ(notices[0], stored + " but is not remembered: the request journal ZORBLIN.JNL cannot be written (" +
                                reason + "), and nothing of it was kept there. Its answer will not be read.");
      EXPECT_EQ(said["unchanged"], "1") << context << ": not a byte of it stays";
      EXPECT_EQ(said["requests"], "3") << context << ": nothing half of it";
    }
  }
}

}  // namespace
}  // namespace zorblin
