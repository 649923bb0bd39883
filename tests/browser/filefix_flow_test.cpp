// Leaving the list with file echos tagged: beside each network's AreaFix
// request, one FileFix request per hub and network, to the hub's file
// robot (its name and password from ZORBLIN.INI, else FileFix and the
// AreaFix password), by the hub's own way of sending: a *.MSG netmail, a
// JAM base or a packet in the mailer's outbound. The panes of file echos
// are made here as the list's loading makes them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "areafix/journal_records.h"
#include "areafix/request_journal.h"
#include "browser/areafix_flow.h"
#include "browser/hub_addresses.h"
#include "browser/network_panes.h"
#include "browser/request_status.h"
#include "browser/requests_window.h"
#include "browser/typed_request_line.h"
#include "netmail/netmail_store.h"
#include "netmail/open_netmail_store.h"
#include "tests/browser/browser_fixture.h"
#include "tests/netmail/message_bytes.h"
#include "tests/netmail/packet_reader.h"
#include "tests/support/hub_config.h"

namespace zorblin {
namespace {

using platform::keys::Escape;
using testing::DosDate;
using testing::DosTime;
using testing::MessageBytes;

NetworkPane FileEchosOf(const std::string& network, std::vector<std::uint16_t> zones,
                        std::initializer_list<std::string> tags) {
  NetworkPane pane;
  pane.name = network;
  pane.kind = ListKind::FileEchos;
  pane.zones = std::move(zones);
  for (const std::string& tag : tags) pane.echos.Append(tag);
  return pane;
}

// The sysop at 1:234/56 and 21:1/105.7 with a FidoNet hub (1:234/5) and an
// fsxNet hub (21:1/100), each network's echos and file echos in a pane.
class FileFixFlowTest : public ::testing::Test {
 protected:
  FileFixFlowTest() {
    testing::FidoAndFsxHubs("FIRSTPW", "FSXPW").Into(f.t.session.config);
    f.t.test.directory.Write("netmail/1.msg.keep", "");
    f.t.test.directory.Write("fsxnet.na", "FSX_GEN              General Chat + More..\n");
    f.SetEchos({"ECHO_A ", "COMMON "});
    f.context.areas.addresses.akas = {{1, 234, 56, 0}, {21, 1, 105, 7}};
    ReadHubAddresses(f.context, true);
    LoadNetworkLists(f.context);
    std::vector<NetworkPane> fileEchos;
    fileEchos.push_back(FileEchosOf("fidonet", {}, {"NODELIST", "FIDONEWS"}));
    fileEchos.push_back(FileEchosOf("fsxnet", {21}, {"FSX_NODE", "FSX_GFX"}));
    f.context.panes.SetFileEchos(std::move(fileEchos));
  }

  // Tags ECHO_A among FidoNet's echos and `fidoFiles`, `fsxFiles` among the
  // file echos; leaves with the review's windows passed and yes said.
  int TagAndLeave(std::initializer_list<std::string> fidoFiles, std::initializer_list<std::string> fsxFiles) {
    f.Tag({"ECHO_A "});
    int reviews = 1;
    if (fidoFiles.size() != 0) {
      ShowNetwork(f.context, 0, ListKind::FileEchos);
      f.Tag(fidoFiles);
      ++reviews;
    }
    if (fsxFiles.size() != 0) {
      ShowNetwork(f.context, 1, ListKind::FileEchos);
      f.Tag(fsxFiles);
      ++reviews;
    }
    ShowNetwork(f.context, 0);
    for (int i = 0; i < reviews; ++i) f.Keys().Type(Escape);
    f.Keys().Type("y");
    return testing::BrowserFixture::ExitCodeOf([&] { QuitWithAreaFix(f.context); });
  }

  std::string Message(int number) const {
    return f.t.test.directory.Read("netmail/" + std::to_string(number) + ".msg");
  }
  std::string Path(const std::string& relative) const { return (f.t.test.directory.Path() / relative).string(); }

  testing::BrowserFixture f;
};

TEST_F(FileFixFlowTest, FileEchosTaggedInTwoNetworksGoAsOneFileFixRequestPerHubBesideTheAreaFixRequest) {
  f.t.test.directory.Write("ZORBLIN.INI", "[hub 1]\nfilefix = AllFix\nfilefix password = FILEPW\n");
  ASSERT_EQ(TagAndLeave({"NODELIST", "%AVAIL", "-FIDONEWS"}, {"FSX_NODE"}), 5);

  // The AreaFix request as before; the FileFix request to the same hub with
  // the name and password ZORBLIN.INI gives its file robot.
  EXPECT_EQ(Message(2).substr(36, 8), std::string("AreaFix\0", 8));
  MessageBytes fidoFiles;
  fidoFiles.Text(0, "Demo Sysop")
      .Text(36, "AllFix")
      .Text(72, "FILEPW")
      .Text(144, "05 Mar 95  14:07:33")
      .Word(166, 5)   // to 1:234/5
      .Word(168, 56)  // from 1:234/56
      .Word(172, 234)
      .Word(174, 234)
      .Word(176, DosTime(14, 7, 0))
      .Word(178, DosDate(1995, 3, 5))
      .Word(180, DosTime(14, 7, 33))
      .Word(182, DosDate(1995, 3, 5))
      .Word(186, 0x0001 | 0x0002 | 0x0080 | 0x0100)
      .Body("\x01INTL 1:234/5 1:234/56\r\x01MSGID: 1:234/56 2f59c5a6\r\x01PID: Zorblin 1.0\r")
      .Body("+NODELIST\r%AVAIL\r-FIDONEWS\r---\r");
  EXPECT_EQ(Message(3), fidoFiles.Bytes());
  // fsxNet's hub has no FileFix keys: FileFix, with its AreaFix password.
  const std::string fsx = Message(4);
  EXPECT_EQ(fsx.substr(36, 8), std::string("FileFix\0", 8));
  EXPECT_EQ(fsx.substr(72, 6), std::string("FSXPW\0", 6));
  EXPECT_EQ(fsx.substr(190), std::string("\x01"
                                         "FMPT 7\r\x01INTL 21:1/100 21:1/105.7\r\x01MSGID: 21:1/105.7 2f59c5a7\r"
                                         "\x01PID: Zorblin 1.0\r+FSX_NODE\r---\r"));

  const std::string directory = Path("netmail");
  EXPECT_EQ(testing::ScreenText(f.Console(), 1, 1, 4, 80),
            "Zorblin 1.0\nAreaFix request for 1:234/5: 1 line in " + directory + "/2.msg\n" +
                "FileFix request for 1:234/5: 3 lines in " + directory + "/3.msg\n" +
                "FileFix request for 21:1/100: 1 line in " + directory + "/4.msg");

  // The journal knows which robot each went to; the tags are gone.
  const RequestJournal& journal = f.context.journal;
  ASSERT_EQ(journal.Requests().size(), 3u);
  EXPECT_EQ(journal.Requests()[0].robot, RobotKind::AreaFix);
  EXPECT_EQ(journal.Requests()[1].robot, RobotKind::FileFix);
  EXPECT_EQ(journal.Requests()[1].lines[1].text, "%AVAIL");
  EXPECT_EQ(journal.Requests()[2].robot, RobotKind::FileFix);
  EXPECT_EQ(journal.Requests()[2].hub, (FidoAddress{21, 1, 100, 0}));
  for (std::size_t pane = 0; pane < f.context.panes.Count(); ++pane) EXPECT_EQ(TagsOfPane(f.context, pane).Count(), 0);

  // ALT-R names each FileFix request so; the AreaFix one keeps its row.
  f.Check([&] {
    const std::string window = testing::ScreenText(f.Console());
    EXPECT_NE(window.find("FileFix request for 21:1/100  4.msg"), std::string::npos) << window;
    EXPECT_NE(window.find("FileFix request for 1:234/5  3.msg"), std::string::npos) << window;
    EXPECT_NE(window.find("  to 1:234/5  2.msg"), std::string::npos) << window;
    EXPECT_NE(window.find("%AVAIL"), std::string::npos) << window;
  });
  f.Keys().Type(Escape);
  ShowRequestsWindow(f.context);
}

TEST_F(FileFixFlowTest, AFileFixRequestIntoAJamBaseCarriesTheRobotsNamePasswordAndLines) {
  const std::string base = Path("jam/netmail");
  std::filesystem::create_directories(Path("jam"));
  f.t.session.netmail = {NetmailFormat::Jam, base};
  f.t.session.netmailPlaces = NetmailPlaces(f.t.session.netmail);
  f.t.test.directory.Write("ZORBLIN.INI", "[hub 1]\nfilefix password = FILEPW\n");
  ASSERT_EQ(TagAndLeave({"NODELIST", "%LIST"}, {}), 5);

  const auto store = OpenNetmailStore(f.t.test.files, f.t.session.config, f.t.session.netmail);
  ASSERT_EQ(store->Unreadable(), "");
  const MessageListing listing = store->ListSince(nullptr, 0);
  ASSERT_EQ(listing.messages.size(), 2u);
  const auto areaFix = store->Read(listing.messages[0]);
  const auto fileFix = store->Read(listing.messages[1]);
  ASSERT_TRUE(areaFix && fileFix);
  EXPECT_EQ(areaFix->to, "AreaFix");
  EXPECT_EQ(areaFix->subject, "FIRSTPW");
  EXPECT_EQ(fileFix->to, "FileFix");
  EXPECT_EQ(fileFix->subject, "FILEPW");
  EXPECT_EQ(fileFix->from, "Demo Sysop");
  EXPECT_TRUE(fileFix->local);
  EXPECT_EQ(fileFix->orig, (FidoAddress{1, 234, 56, 0}));
  EXPECT_EQ(fileFix->dest, (FidoAddress{1, 234, 5, 0}));
  EXPECT_EQ(fileFix->msgid, "1:234/56 2f59c5a6");
  EXPECT_EQ(fileFix->lines, (std::vector<std::string>{"+NODELIST", "%LIST", "---"}));
  EXPECT_NE(testing::ScreenText(f.Console()).find("FileFix request for 1:234/5: 2 lines, message 2 of JAM base"),
            std::string::npos)
      << testing::ScreenText(f.Console());
}

TEST_F(FileFixFlowTest, AFileFixRequestToAHubSentToByTheOutboundIsAPacketThereAddressedToItsFileRobot) {
  f.t.test.directory.Write("out/.keep", "");
  f.t.test.directory.Write("ZORBLIN.INI",
                           "[hub 1]\nsend = outbound\noutbound = out\npacket password = PKT\nflavour = direct\n"
                           "filefix = FileMgr\nfilefix password = FILEPW\n");
  ASSERT_EQ(TagAndLeave({"NODELIST"}, {}), 5);
  // The AreaFix request and the FileFix request, one after the other, in
  // the hub's packet.
  const auto packet = testing::ReadPacketBytes(f.t.test.directory.Read("out/00ea0005.dut"));
  ASSERT_TRUE(packet.has_value());
  EXPECT_EQ(packet->password, "PKT");
  ASSERT_EQ(packet->messages.size(), 2u);
  const testing::ReadPackedMessage& fileFix = packet->messages[1];
  EXPECT_EQ(packet->messages[0].to, "AreaFix");
  EXPECT_EQ(packet->messages[0].subject, "FIRSTPW");
  EXPECT_EQ(fileFix.to, "FileMgr");
  EXPECT_EQ(fileFix.from, "Demo Sysop");
  EXPECT_EQ(fileFix.subject, "FILEPW");
  EXPECT_EQ(fileFix.destNode, 5);
  EXPECT_EQ(fileFix.destNet, 234);
  EXPECT_EQ(fileFix.origNode, 56);
  EXPECT_EQ(fileFix.lines, (std::vector<std::string>{"\x01INTL 1:234/5 1:234/56", "\x01MSGID: 1:234/56 2f59c5a6",
                                                     "\x01PID: Zorblin 1.0", "+NODELIST", "---"}));
  std::string screen = testing::ScreenText(f.Console());
  std::erase(screen, '\n');
  EXPECT_NE(screen.find("FileFix request for 1:234/5: 1 line in the outbound, " + Path("out/00ea0005.dut")),
            std::string::npos)
      << screen;
}

// What a file robot said and listed shows where the network's file echos
// are shown, and not among its echos: the outcome of a FileFix request's
// line, and the file echos only the hub's list offers.
TEST_F(FileFixFlowTest, AFileRobotsOutcomesAndListShowAmongTheFileEchosOnly) {
  constexpr FidoAddress hub{1, 234, 5, 0};
  const platform::DateTime written{2026, 12, 13, 10, 0, 0};
  RequestJournal& journal = f.context.journal;
  journal.Append(
      RequestJournal::RequestRecords(0x200, written, hub, {1, 234, 56, 0}, 2, {"+NODELIST"}, {}, RobotKind::FileFix));
  journal.Append({journal::Answer{0x200, written, 3, "key"}.Line(),
                  journal::Outcome{0x200, 1, RequestOutcome::Linked, ""}.Line(),
                  journal::List{0x200, hub, written, 2, RobotKind::FileFix}.Line(),
                  journal::Offered{0x200, hub, "NODELIST", "The nodelist"}.Line(),
                  journal::Offered{0x200, hub, "HUB_FILES", "Only the hub has them"}.Line()});
  ASSERT_EQ(journal.FileOffers().size(), 1u);

  ShowNetwork(f.context, 0, ListKind::FileEchos);  // FidoNet's file echos
  EXPECT_EQ(RequestStatusText(f.context, "NODELIST"), "+ linked 2026-12-13");
  ASSERT_EQ(f.context.Shown().offered.size(), 1u) << "NODELIST is in the list already";
  EXPECT_EQ(f.context.Shown().offered[0].echo.tag, "HUB_FILES");
  EXPECT_EQ(f.context.Shown().offered[0].hub, hub);
  ShowNetwork(f.context, 1, ListKind::FileEchos);  // fsxNet's file echos: not that hub's
  EXPECT_TRUE(f.context.Shown().offered.empty());

  ShowNetwork(f.context, 0);  // FidoNet's echos
  EXPECT_EQ(RequestStatusText(f.context, "NODELIST"), "");
  EXPECT_TRUE(f.context.Shown().offered.empty());
}

// Insert where file echos are shown asks for a file echo or a command for
// the file robot.
TEST_F(FileFixFlowTest, TheTypedLinePromptSaysWhereTheLineGoes) {
  ShowNetwork(f.context, 0, ListKind::FileEchos);
  f.Check([&] {
    EXPECT_NE(testing::ScreenText(f.Console()).find("Add a file echo tag, -TAG to unlink or %COMMAND:"),
              std::string::npos);
  });
  f.Keys().Type("%avail").Type(platform::keys::Enter);
  AddTypedRequestLine(f.context);
  ASSERT_EQ(f.context.Shown().tagged.Count(), 1);
  EXPECT_EQ(f.context.Shown().tagged.Slot(1), "%AVAIL");
  EXPECT_EQ(TagsOfPane(f.context, 0).Count(), 0) << "the echos' tags are another list";
}

}  // namespace
}  // namespace zorblin
