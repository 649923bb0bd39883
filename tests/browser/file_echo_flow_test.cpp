// File echos whose files come in: a ticket in the mailer's inbound for a
// file echo the sysop asked for marks it flowing, in the list's colour and
// in its information window; a ticket of a file echo nobody asked for marks
// nothing, and a list of echos never reads the inbound.
#include "browser/file_echo_flow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "areafix/journal_line.h"
#include "browser/echo_info.h"
#include "browser/echo_list.h"
#include "browser/network_panes.h"
#include "tests/browser/browser_fixture.h"

namespace zorblin {
namespace {

using platform::keys::Enter;
using platform::keys::Escape;
using platform::keys::Home;
using testing::RowBytes;

constexpr std::uint8_t kPlain = 0x07, kLinked = 0x0A, kCursor = 0x1F;
// Noon UTC: the same day in every zone the tests run in.
constexpr std::int64_t kDec10Noon = 1796904000;
constexpr std::int64_t kDec12Noon = 1797076800;

class FileEchoFlowTest : public ::testing::Test {
 protected:
  FileEchoFlowTest() {
    f.SetEchos({"ECHO_A "});
    f.t.test.directory.Write("ZORBLIN.INI", "[files]\ninbound = in\n");
    Ticket("NODEDIFF.TIC", "Area nodediff\r\nFile NODEDIFF.A43\r\nDate " + std::to_string(kDec10Noon) + "\r\n",
           kDec12Noon);
    Ticket("FN000001.TIC", "AREA FIDONEWS\r\nFILE FNEWS.ZIP\r\n", kDec12Noon);  // no date: the ticket's time
    Ticket("UNASKED.TIC", "Area UNASKED\nFile X.ZIP\nDate " + std::to_string(kDec12Noon) + "\n", kDec12Noon);
    Ticket("REFUSED.TIC", "Area REFUSED_ONE\nDate " + std::to_string(kDec12Noon) + "\n", kDec12Noon);
    Ticket("GONE.TIC", "Area GONE\nDate " + std::to_string(kDec12Noon) + "\n", kDec12Noon);
    f.context.journal.Append(RequestJournal::RequestRecords(
        0x10, {2026, 12, 9, 10, 0, 0}, {1, 234, 5, 0}, {1, 234, 56, 0}, 13, {"+NODEDIFF", "+REFUSED_ONE", "-GONE"}));
    JournalLine refused;
    refused.word = "outcome";
    refused.fields = {{"id", "00000010"}, {"n", "2"}, {"is", "refused"}};
    f.context.journal.Append({refused});
  }

  void Ticket(const std::string& name, const std::string& text, std::int64_t changed) {
    const std::filesystem::path path = f.t.test.directory.Write("in/" + name, text);
    std::filesystem::last_write_time(
        path, std::chrono::file_clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(changed))));
  }
  // FidoNet's file echos in a pane of their own, shown; FIDONEWS is tagged.
  void ShowFileEchos() {
    NetworkPane files;
    files.name = "fidonet";
    files.kind = ListKind::FileEchos;
    files.listFile = "FILEBONE.NA";
    for (const char* tag : {"FIDONEWS", "GONE", "NODEDIFF", "REFUSED_ONE", "SOFTDIST", "UNASKED"}) {
      files.echos.Append(tag);
      files.descriptions.Append(std::string("The ") + tag + " file echo");
    }
    files.tagged.Append("FIDONEWS");
    f.context.panes.SetFileEchos({files});
    ShowNetwork(f.context, 0, ListKind::FileEchos);
  }
  std::uint8_t EntryColour(int row) const { return f.Console().At(3 + row, 6).attr; }

  testing::BrowserFixture f;
};

TEST_F(FileEchoFlowTest, ATicketMarksAFileEchoAskedForFlowingWithTheDateOfItsLastFile) {
  ShowFileEchos();
  struct Case {
    const char* tag;
    const char* text;
  };
  for (const Case& c : {
           Case{"NODEDIFF", "Flowing: last file 2026-12-10"},  // requested; its Date, in any case of Area
           Case{"fidonews", "Flowing: last file 2026-12-12"},  // tagged; the ticket's own time
           Case{"UNASKED", ""},                                // a ticket nobody asked for
           Case{"REFUSED_ONE", ""},                            // the hub refused it
           Case{"GONE", ""},                                   // its latest line unlinks it
           Case{"SOFTDIST", ""},                               // asked for, no ticket yet
       }) {
    EXPECT_EQ(FlowingText(f.context, c.tag), c.text) << c.tag;
  }
}

TEST_F(FileEchoFlowTest, AListOfEchosNeverReadsTheInbound) {
  EXPECT_EQ(FlowingText(f.context, "NODEDIFF"), "");
  f.Keys().Type(Escape);
  RunEchoList(f.context);
  EXPECT_FALSE(f.context.inboundTickets.has_value());
  ShowFileEchos();
  EXPECT_EQ(FlowingText(f.context, "NODEDIFF"), "Flowing: last file 2026-12-10");
  EXPECT_TRUE(f.context.inboundTickets.has_value());
}

TEST_F(FileEchoFlowTest, AFlowingFileEchoIsLightGreenInTheList) {
  ShowFileEchos();
  f.Keys().Type(Home);
  f.Check([&] {
    EXPECT_EQ(RowBytes(f.Console(), 4, 6, 13), "FIDONEWS");
    EXPECT_EQ(EntryColour(1), kCursor);
    EXPECT_EQ(EntryColour(2), kPlain) << "GONE";
    EXPECT_EQ(EntryColour(3), kLinked) << "NODEDIFF, asked for and flowing, not yet waiting yellow";
    EXPECT_EQ(EntryColour(6), kPlain) << "UNASKED";
  });
  f.Keys().Type(platform::keys::Down);
  f.Check([&] { EXPECT_EQ(EntryColour(1), kLinked) << "FIDONEWS, tagged and flowing"; });
  f.Keys().Type(Escape);
  RunEchoList(f.context);
}

TEST_F(FileEchoFlowTest, TheInformationWindowHasARowForTheLastFile) {
  ShowFileEchos();
  std::string title, tagRow, flowingRow, question;
  std::uint8_t flowingAttr = 0;
  f.Check([&] {
    title = RowBytes(f.Console(), 9, 12, 76);
    tagRow = RowBytes(f.Console(), 10, 13, 75);
    flowingRow = RowBytes(f.Console(), 12, 13, 75);
    flowingAttr = f.Console().At(12, 13).attr;
    question = RowBytes(f.Console(), 13, 13, 75);
  });
  f.Keys().Type(Enter);
  ShowEchoInfo(f.context, 2);  // NODEDIFF
  EXPECT_NE(title.find("FILEBONE.NA Information"), std::string::npos) << title;
  EXPECT_EQ(tagRow.substr(0, 30), "Echo: NODEDIFF                ");
  EXPECT_EQ(flowingRow.substr(0, 30), "Flowing: last file 2026-12-10 ");
  EXPECT_EQ(flowingAttr, 0x72) << "green on the grey, as Linked here";
  EXPECT_EQ(question.substr(0, 20), "Would you like to vi");

  // A file echo that does not flow has no such row.
  f.Check([&] { flowingRow = RowBytes(f.Console(), 12, 13, 75); });
  f.Keys().Type(Enter);
  ShowEchoInfo(f.context, 5);  // UNASKED
  EXPECT_EQ(flowingRow.substr(0, 20), "Would you like to vi");
}

TEST_F(FileEchoFlowTest, AnInboundThatIsNotThereIsToldOverTheListOnce) {
  f.t.test.directory.Write("ZORBLIN.INI", "[files]\ninbound = /nowhere/in\n");
  ShowFileEchos();
  std::string notice;
  f.t.test.clock.OnDelay([&](int) {
    if (notice.empty()) notice = testing::ScreenText(f.Console(), 1, 1, 25, 80);
  });
  f.Keys().Type(Escape);
  RunEchoList(f.context);
  EXPECT_NE(notice.find("The inbound /nowhere/in is no directory"), std::string::npos) << notice;
  EXPECT_TRUE(f.context.startNotices.empty());
}

}  // namespace
}  // namespace zorblin
