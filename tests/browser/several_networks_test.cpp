/*
 * Runs the echo browser with two networks' lists side by side and checks that each pane keeps its
 * own tags, requests go to each network's own hub, and request colours and linking follow each
 * network's addresses. The fixture sets two hubs, writes fsxnet.na, sets the FIDONET.NA echos and
 * the tosser's addresses, then reads the hub addresses before loading the lists, since panes come
 * from the hubs' networks. ShowNetwork switches the shown pane; TagsOfPane, RequestColour and
 * LinkedInShownNetwork read per pane. Quit captures the exit code of the AreaFix leave.
 */
#include <gtest/gtest.h>

#include <string>

#include "browser/areafix_flow.h"
#include "browser/echo_list.h"
#include "browser/echo_tagging.h"
#include "browser/hub_addresses.h"
#include "browser/network_panes.h"
#include "browser/offered_echos.h"
#include "browser/request_status.h"
#include "tests/browser/browser_fixture.h"
#include "tests/netmail/message_bytes.h"
#include "tests/support/hub_config.h"

namespace zorblin {
namespace {

using platform::keys::AltN;
using platform::keys::Down;
using platform::keys::Escape;
using platform::keys::Home;
using testing::DosDate;
using testing::DosTime;
using testing::MessageBytes;
using testing::RowBytes;

// The sysop at 1:234/56 and 21:1/105.7 (his tosser declares both) with a
// FidoNet hub (1:234/5) and an fsxNet hub (21:1/100). FIDONET.NA and
// fsxnet.na lie side by side; COMMON is a tag of both networks.
class SeveralNetworksTest : public ::testing::Test {
 protected:
  SeveralNetworksTest() {
    testing::FidoAndFsxHubs("FIRSTPW", "FSXPW").Into(f.t.session.config);
    // Creates the netmail directory before any request is written to it.
    f.t.test.directory.Write("netmail/1.msg.keep", "");
    f.t.test.directory.Write("fsxnet.na",
                             "FSX_GEN              General Chat + More..\n"
                             "COMMON               fsxNet's own COMMON\n"
                             "FSX_BOT              Automated roBOT Posts\n");
    // The first pane's tags keep a trailing blank ("COMMON ") while fsxnet.na's come without one
    // ("COMMON"); the checks below spell each tag that way.
    f.SetEchos({"ECHO_A ", "COMMON "});
    f.context.areas.addresses.akas = {{1, 234, 56, 0}, {21, 1, 105, 7}};
    ReadHubAddresses(f.context, true);
    LoadNetworkLists(f.context);
  }

  // Returns the exit code that QuitWithAreaFix ends the run with, as caught by ExitCodeOf.
  int Quit() {
    return testing::BrowserFixture::ExitCodeOf([&] { QuitWithAreaFix(f.context); });
  }
  std::string Message(int number) const { return f.t.test.directory.Read("netmail/" + std::to_string(number) + ".msg"); }
  std::string ListTitle() const { return RowBytes(f.Console(), 3, 6, 26); }

  testing::BrowserFixture f;
};

TEST_F(SeveralNetworksTest, AltNShowsEachNetworksListAndKeepsItsTagsTheSameTagBeingTwoEchos) {
  ASSERT_EQ(f.context.panes.Count(), 2U);
  // Home, blank, Down, blank tags the first two echos, ECHO_A and COMMON.
  f.Keys().Type(Home).Type(" ").Type(Down).Type(" ");  // ECHO_A and COMMON of FidoNet
  f.Check([&] { EXPECT_EQ(ListTitle().substr(1, 16), "Echos of fidonet"); });
  f.Keys().Type(AltN);
  f.Check([&] {
    EXPECT_EQ(ListTitle().substr(1, 15), "Echos of fsxnet");
    EXPECT_EQ(RowBytes(f.Console(), 4, 6, 12), "FSX_GEN");
  });
  // The speed search looks in fsxNet's list; COMMON there is not yet tagged.
  f.Keys().Type("COM").Type(" ").Type(AltN);
  f.Check([&] { EXPECT_EQ(RowBytes(f.Console(), 4, 6, 12), "ECHO_A "); });
  // ALT-N goes back to the second pane before ESC, so it is the one shown at the end.
  f.Keys().Type(AltN).Type(Escape);
  RunEchoList(f.context);
  EXPECT_EQ(f.context.panes.ShownIndex(), 1U);
  ASSERT_EQ(TagsOfPane(f.context, 0).Count(), 2);
  EXPECT_EQ(TagsOfPane(f.context, 0).Slot(2), "COMMON ");
  ASSERT_EQ(TagsOfPane(f.context, 1).Count(), 1);
  EXPECT_EQ(TagsOfPane(f.context, 1).Slot(1), "COMMON");
}

TEST_F(SeveralNetworksTest, LeavingSendsOneRequestPerNetworkEachFromTheAddressItsHubKnows) {
  f.Tag({"ECHO_A "});
  ShowNetwork(f.context, 1);
  f.Tag({"FSX_GEN", "COMMON"});
  f.Check([&] {  // FidoNet's tags first, the network on the frame
    EXPECT_EQ(RowBytes(f.Console(), 4, 6, 12), "ECHO_A ");
    EXPECT_EQ(RowBytes(f.Console(), 21, 13, 19), "fidonet");
  });
  f.Keys().Type(Escape);
  f.Check([&] {
    EXPECT_EQ(RowBytes(f.Console(), 4, 6, 12), "FSX_GEN");
    EXPECT_EQ(RowBytes(f.Console(), 21, 13, 18), "fsxnet");
  });
  // Each network has one hub: no menu after the question.
  f.Keys().Type(Escape).Type("y");
  EXPECT_EQ(Quit(), 5);

  const std::string fidonet = Message(2);
  // Compares the text after the first 190 bytes; the MSGID serials of the two requests, ...a5 and
  // ...a6, follow each other.
  EXPECT_EQ(fidonet.substr(190), std::string("\x01INTL 1:234/5 1:234/56\r\x01MSGID: 1:234/56 2f59c5a5\r"
                                             "\x01PID: Zorblin 1.0\r+ECHO_A\r---\r"));
  MessageBytes fsxnet;
  // Builds the second request field by field at fixed byte offsets; the point 7 of 21:1/105.7 has
  // no field of its own and travels in the FMPT line.
  fsxnet.Text(0, "Demo Sysop")
      .Text(36, "AreaFix")
      .Text(72, "FSXPW")
      .Text(144, "05 Mar 95  14:07:33")
      .Word(166, 100)  // to 21:1/100
      .Word(168, 105)  // from 21:1/105.7
      .Word(172, 1)
      .Word(174, 1)
      .Word(176, DosTime(14, 7, 0))
      .Word(178, DosDate(1995, 3, 5))
      .Word(180, DosTime(14, 7, 33))
      .Word(182, DosDate(1995, 3, 5))
      .Word(186, 0x0001 | 0x0002 | 0x0080 | 0x0100)
      .Body("\x01" "FMPT 7\r\x01INTL 21:1/100 21:1/105.7\r\x01MSGID: 21:1/105.7 2f59c5a6\r")
      .Body("\x01PID: Zorblin 1.0\r+FSX_GEN\r+COMMON\r---\r");
  EXPECT_EQ(Message(3), fsxnet.Bytes());

  const std::string directory = (f.t.test.directory.Path() / "netmail").string();
  EXPECT_EQ(testing::ScreenText(f.Console(), 1, 1, 3, 80),
            "Zorblin 1.0\nAreaFix request for 1:234/5: 1 line in " + directory + "/2.msg\n" +
                "AreaFix request for 21:1/100: 2 lines in " + directory + "/3.msg");
}

TEST_F(SeveralNetworksTest, ANetworkOfSeveralHubsAsksWhichAndACancelSendsNothing) {
  auto& config = f.t.session.config;
  // A third hub in zone 21 gives the second network two hubs, so the leave must ask which one.
  config.hubs[2] = {{21, 3, 100, 0}, "AreaFix", "NET3PW"};
  config.hubCount = 3;
  ReadHubAddresses(f.context, false);
  f.Tag({"ECHO_A "});
  ShowNetwork(f.context, 1);
  f.Tag({"FSX_GEN"});
  // ESC leaves the second list, ESC the first, and "y" answers the question.
  f.Keys().Type(Escape).Type(Escape).Type("y");
  f.Check([&] {  // only fsxNet's two hubs, the network named
    EXPECT_EQ(testing::ScreenText(f.Console(), 9, 41, 11, 63), "     (21:1/100.0)\n     (21:3/100.0)\n    Cancel AreaFix");
    EXPECT_EQ(RowBytes(f.Console(), 12, 49, 54), "fsxnet");
  });
  // ESC in the hub menu cancels: exit code 0 and no message 2.msg.
  f.Keys().Type(Escape);
  EXPECT_EQ(Quit(), 0);
  EXPECT_FALSE(f.t.test.directory.Exists("netmail/2.msg"));
}

TEST_F(SeveralNetworksTest, EachListIsColouredByWhatItsOwnHubsSaid) {
  // COMMON was asked of the fsxNet hub and is waiting there; FidoNet's
  // COMMON is another echo, never asked for.
  f.context.journal.Append(
      RequestJournal::RequestRecords(7, {2026, 12, 1, 10, 0, 0}, {21, 1, 100, 0}, {21, 1, 105, 7}, 2, {"+COMMON"}));
  // Pane 0 is shown, where index 1 is the other network's COMMON, never requested.
  EXPECT_FALSE(RequestColour(f.context, 1));
  ShowNetwork(f.context, 1);
  EXPECT_EQ(f.context.Shown().echos.Tag(1), "COMMON");
  EXPECT_TRUE(RequestColour(f.context, 1));
  EXPECT_FALSE(RequestStatusText(f.context, "COMMON").empty());
  ShowNetwork(f.context, 0);
  EXPECT_TRUE(RequestStatusText(f.context, "COMMON ").empty());
}

TEST_F(SeveralNetworksTest, AnAreaOfTheTosserIsLinkedHereInTheNetworkOfItsAddresses) {
  f.context.areas.file = "AREAS.BBS";
  // COMMON's address list names zone 21 only, so it counts as linked in the second network alone;
  // ECHO_A, with no address, counts as linked in the shown one.
  f.context.areas.tags.Add("COMMON", {21});  // carried with the fsxNet hub
  f.context.areas.tags.Add("ECHO_A");        // its line names no address
  EXPECT_FALSE(LinkedInShownNetwork(f.context, "COMMON "));
  EXPECT_TRUE(LinkedInShownNetwork(f.context, "ECHO_A "));
  // Index 1 of the first pane is its COMMON, not linked there, so it is tagged; in the second pane
  // the same index is linked already and is untagged.
  TagForLinking(f.context, 1);  // FidoNet's COMMON is another echo: tagged
  EXPECT_EQ(f.context.Shown().tagged.Count(), 1);
  ShowNetwork(f.context, 1);
  EXPECT_TRUE(LinkedInShownNetwork(f.context, "COMMON"));
  TagForLinking(f.context, 1);  // fsxNet's COMMON is linked here already
  EXPECT_EQ(f.context.Shown().tagged.Count(), 0);
}

TEST(SeveralNetworks, WithoutAnOthernetsListTheBrowserShowsFidonetAloneAsBefore) {
  testing::BrowserFixture f;
  // A hub in zone 21 but no fsxnet.na: only one pane is built, with hub 0 serving it.
  f.t.session.config.hubs[0] = {{21, 1, 100, 0}, "AreaFix", "FSXPW"};  // a hub of fsxNet, but no list
  f.t.session.config.hubCount = 1;
  f.SetEchos({"ECHO_A "});
  ReadHubAddresses(f.context, true);
  LoadNetworkLists(f.context);
  EXPECT_FALSE(SeveralNetworks(f.context));
  EXPECT_EQ(HubsOfPane(f.context, 0), std::vector<int>{0});
  f.Keys().Type(AltN);
  f.Check([&] { EXPECT_EQ(RowBytes(f.Console(), 3, 7, 21), "Available Echos"); });
  f.Keys().Type(Escape);
  RunEchoList(f.context);
  // One tone, the sole one, for ALT-N with no other list to show.
  EXPECT_EQ(f.t.test.speaker.Tones().size(), 1U);  // ALT-N has nowhere to go
}

}  // namespace
}  // namespace zorblin
