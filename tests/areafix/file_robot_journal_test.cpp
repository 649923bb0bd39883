// FileFix requests in the request journal: written with their robot, read
// back as such; a journal of earlier versions (no robot field) reads as
// AreaFix requests, and an AreaFix request is written byte for byte as
// before. Their lines and lists stay apart from the AreaFix robot's, and
// `--requests` says "filefix" in their lines only.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "areafix/journal_records.h"
#include "areafix/request_journal.h"
#include "areafix/request_report.h"
#include "platform/doubles/test_machine.h"

namespace zorblin {
namespace {

const platform::DateTime kWritten{2026, 12, 13, 10, 59, 0};
const platform::DateTime kNow{2026, 12, 13, 11, 0, 0};
constexpr FidoAddress kHub{1, 234, 5, 0};
constexpr FidoAddress kOwn{1, 234, 56, 0};

TEST(FileRobotJournalTest, OnlyAFileFixRecordNamesItsRobotAndAnOldLineReadsAsAreaFix) {
  journal::Request areaFix{0x10, kWritten, kHub, kOwn, 13, 2, "", RobotKind::AreaFix};
  EXPECT_EQ(FormatJournalLine(areaFix.Line()),
            "request id=00000010 date=2026-12-13 time=10:59:00 hub=1:234/5 from=1:234/56 msg=13 lines=2");
  journal::Request fileFix = areaFix;
  fileFix.robot = RobotKind::FileFix;
  const std::string fileLine = FormatJournalLine(fileFix.Line());
  EXPECT_EQ(fileLine,
            "request id=00000010 date=2026-12-13 time=10:59:00 hub=1:234/5 from=1:234/56 msg=13 lines=2 robot=filefix");
  EXPECT_EQ(journal::Request::From(*ParseJournalLine(fileLine))->robot, RobotKind::FileFix);
  EXPECT_EQ(journal::Request::From(*ParseJournalLine(FormatJournalLine(areaFix.Line())))->robot, RobotKind::AreaFix);

  journal::List list{0x10, kHub, kNow, 2, RobotKind::FileFix};
  EXPECT_EQ(FormatJournalLine(list.Line()),
            "list id=00000010 hub=1:234/5 date=2026-12-13 time=11:00:00 count=2 robot=filefix");
  journal::Linked linked{0x10, kHub, kNow, 1, RobotKind::AreaFix};
  EXPECT_EQ(FormatJournalLine(linked.Line()), "linked id=00000010 hub=1:234/5 date=2026-12-13 time=11:00:00 count=1");
  EXPECT_EQ(journal::Linked::From(*ParseJournalLine(FormatJournalLine(linked.Line())))->robot, RobotKind::AreaFix);
  linked.robot = RobotKind::FileFix;
  EXPECT_EQ(journal::Linked::From(*ParseJournalLine(FormatJournalLine(linked.Line())))->robot, RobotKind::FileFix);
}

class FileRobotJournalFileTest : public ::testing::Test {
 protected:
  void Write(const std::string& text) { pc.directory.Write(std::string(kJournalFileName), text); }
  std::string Read() const { return pc.directory.Read(std::string(kJournalFileName)); }
  platform::TestMachine pc;
};

// A journal an earlier version wrote: its request, its outcome and the
// hub's list are AreaFix's; a FileFix request added to it is told apart,
// and the file of the earlier lines is left as it was.
TEST_F(FileRobotJournalFileTest, AnOldJournalReadsAsAreaFixAndKeepsItsBytesWhenAFileFixRequestIsAdded) {
  const std::string old =
      "zorblin-journal 1\n"
      "# Zorblin request journal: appended, never edited; see zorblin-lists(5)\n"
      "request id=00000100 date=2026-12-13 time=10:00:00 hub=1:234/5 from=1:234/56 msg=2 lines=2\n"
      "sent id=00000100 n=1 text=+ECHO_A\n"
      "sent id=00000100 n=2 text=%LIST\n"
      "outcome id=00000100 n=1 is=linked text=+ECHO_A Attached\n"
      "list id=00000100 hub=1:234/5 date=2026-12-13 time=10:30:00 count=1\n"
      "offered id=00000100 hub=1:234/5 tag=ECHO_A text=First echo\n";
  Write(old);
  RequestJournal journal = RequestJournal::Load(pc.files, kNow);
  ASSERT_EQ(journal.Requests().size(), 1u);
  EXPECT_EQ(journal.Requests()[0].robot, RobotKind::AreaFix);
  EXPECT_TRUE(journal.TakeNotices().empty());
  ASSERT_EQ(journal.Offers().size(), 1u);
  EXPECT_TRUE(journal.FileOffers().empty());

  // A FileFix request for the same tag, and its robot's list.
  ASSERT_TRUE(journal.Append(
      RequestJournal::RequestRecords(0x101, kWritten, kHub, kOwn, 3, {"+ECHO_A", "%LIST"}, {}, RobotKind::FileFix)));
  ASSERT_TRUE(journal.Append({journal::List{0x101, kHub, kNow, 1, RobotKind::FileFix}.Line(),
                              journal::Offered{0x101, kHub, "NODELIST", "The nodelist"}.Line()}));
  EXPECT_EQ(Read().substr(0, old.size()), old) << "what was there is kept byte for byte";

  const RequestJournal read = RequestJournal::Load(pc.files, kNow);
  ASSERT_EQ(read.Requests().size(), 2u);
  EXPECT_EQ(read.Requests()[1].robot, RobotKind::FileFix);
  // The echo's list stays; the file robot's list is its own.
  ASSERT_EQ(read.Offers().size(), 1u);
  EXPECT_EQ(read.Offers()[0].echos[0].tag, "ECHO_A");
  ASSERT_EQ(read.FileOffers().size(), 1u);
  EXPECT_EQ(read.FileOffers()[0].echos[0].tag, "NODELIST");
  // The tag's status among echos is the AreaFix request's, among file echos
  // the FileFix request's.
  const auto any = [](std::uint16_t) { return true; };
  EXPECT_EQ(read.StatusOf("ECHO_A", any)->request->serial, 0x100u);
  EXPECT_EQ(read.StatusOf("ECHO_A", any, RobotKind::FileFix)->request->serial, 0x101u);
  EXPECT_FALSE(read.StatusOf("NODELIST", any).has_value());

  // --requests: the AreaFix lines as scripts have always read them, the
  // FileFix ones with "filefix" after the hub.
  EXPECT_EQ(
      RequestReportLines(read, pc.files),
      (std::vector<std::string>{
          "2026-12-13 1:234/5 +ECHO_A: linked", "2026-12-13 1:234/5 %LIST: waiting",
          "2026-12-13 1:234/5 filefix +ECHO_A: waiting", "2026-12-13 1:234/5 filefix %LIST: waiting",
          "2026-12-13 1:234/5 offers ECHO_A: First echo", "2026-12-13 1:234/5 filefix offers NODELIST: The nodelist"}));
}

}  // namespace
}  // namespace zorblin
