/*
 * Tests which of the sysop's own addresses an AreaFix request is sent from when there are hubs in
 * two zones. Prepare sets up the two hubs, puts an empty 1.msg.keep in the netmail folder so that
 * the request is written as 2.msg, and tags two echos. ReadHubAddresses then chooses an origin per
 * hub from the tosser's declared akas and any ZORBLIN.INI, and Send walks the quit dialog to the
 * chosen hub and returns the message bytes. Kludges cuts out the control lines between the
 * stored-message header and the PID line, so that origins can be compared as text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "browser/areafix_flow.h"
#include "browser/hub_addresses.h"
#include "tests/browser/browser_fixture.h"
#include "tests/netmail/message_bytes.h"
#include "tests/support/hub_config.h"

namespace zorblin {
namespace {

using platform::keys::Down;
using platform::keys::Enter;
using platform::keys::Escape;
using testing::WordAt;

// The sysop at 1:234/56 with a FidoNet hub (1:234/5) and an fsxNet hub
// (21:1/100); tags ECHO_A and ECHO_B, answered "yes" at the question.
class HubOriginFlowTest : public ::testing::Test {
 protected:
  static void Prepare(testing::BrowserFixture& f) {
    testing::FidoAndFsxHubs("FIRSTPW", "FSXPW").Into(f.t.session.config);
    f.t.test.directory.Write("netmail/1.msg.keep", "");
    f.SetEchos({"X ", "ECHO_A ", "ECHO_B "});
    f.Tag({"ECHO_A ", "ECHO_B "});
  }
  // Sends to the hub `down` rows below the first; the request's bytes.
  static std::string Send(testing::BrowserFixture& f, int down) {
    // Escape leaves the list, "y" answers the question, Down moves through the hub choice and
    // Enter sends; QuitWithAreaFix then ends with exit code 5.
    f.Keys().Type(Escape).Type("y");
    for (int i = 0; i < down; ++i) f.Keys().Type(Down);
    f.Keys().Type(Enter);
    EXPECT_EQ(testing::BrowserFixture::ExitCodeOf([&] { QuitWithAreaFix(f.context); }), 5);
    return f.t.test.directory.Read("netmail/2.msg");
  }
  static std::string Kludges(const std::string& message) {
    const std::size_t pid = message.find("\x01PID");
    // The text runs from offset 190, the end of the stored-message header, up to the \x01PID
    // kludge; the result is empty when the message is shorter than that or has no PID.
    return message.size() > 190 && pid != std::string::npos ? message.substr(190, pid - 190) : std::string();
  }
};

TEST_F(HubOriginFlowTest, WithoutAnIniAFidonetRequestIsByteForByteWhatItWasWithoutNetworks) {
  testing::BrowserFixture before;
  Prepare(before);
  const std::string unchanged = Send(before, 0);  // no addresses chosen: OwnAddress, as always
  testing::BrowserFixture now;
  Prepare(now);
  // With one declared aka equal to the own address and no INI file, the request must match the
  // earlier run byte for byte and raise no start notice.
  now.context.areas.addresses.akas = {{1, 234, 56, 0}};  // the tosser declares the one address
  ReadHubAddresses(now.context, true);
  ASSERT_TRUE(now.context.origins);
  EXPECT_TRUE(now.context.startNotices.empty());
  EXPECT_EQ(Send(now, 0), unchanged);
  // The zone-1 origin is not a point, so the request carries INTL and MSGID but no FMPT.
  EXPECT_EQ(Kludges(unchanged), "\x01INTL 1:234/5 1:234/56\r\x01MSGID: 1:234/56 2f59c5a5\r");
}

TEST_F(HubOriginFlowTest, AZone21RequestGoesOutFromTheZone21AddressTheTosserDeclares) {
  testing::BrowserFixture f;
  Prepare(f);
  // Two zone-21 akas are declared; the one on the hub's net is chosen over 21:2/8, and its point 7
  // goes out as FMPT.
  f.context.areas.addresses.akas = {{1, 234, 56, 0}, {21, 2, 8, 0}, {21, 1, 105, 7}};
  ReadHubAddresses(f.context, true);
  const std::string message = Send(f, 1);
  EXPECT_EQ(message.substr(0, 10), std::string("Demo Sysop"));
  // The password field starts at offset 72 and is NUL padded; the zone-21 hub's password is used,
  // not the first hub's.
  EXPECT_EQ(message.substr(72, 6), std::string("FSXPW\0", 6));
  EXPECT_EQ(WordAt(message, 166), 100);  // destination node
  EXPECT_EQ(WordAt(message, 174), 1);    // destination net
  EXPECT_EQ(WordAt(message, 168), 105);  // origin node: the zone-21 address, same net as the hub
  EXPECT_EQ(WordAt(message, 172), 1);    // origin net
  EXPECT_EQ(Kludges(message), "\x01" "FMPT 7\r\x01INTL 21:1/100 21:1/105.7\r\x01MSGID: 21:1/105.7 2f59c5a5\r");
  // The journal records both the hub and the chosen origin, point included.
  const JournalRequest& request = f.context.journal.Requests().back();
  EXPECT_EQ(request.hub, (FidoAddress{21, 1, 100, 0}));
  EXPECT_EQ(request.from, (FidoAddress{21, 1, 105, 7}));
}

TEST_F(HubOriginFlowTest, TheAkaOfTheHubsSectionWinsAndAHubOfNoKnownAddressIsSaidAfterTheBanner) {
  testing::BrowserFixture f;
  Prepare(f);
  // The hub section's aka is used even though no tosser akas are declared at all.
  f.t.test.directory.Write("ZORBLIN.INI", "; fsxNet\n[hub 2]\naka = 21:4/33\n");
  ReadHubAddresses(f.context, true);
  EXPECT_EQ(Kludges(Send(f, 1)), "\x01INTL 21:1/100 21:4/33\r\x01MSGID: 21:4/33 2f59c5a5\r");

  // With neither an INI file nor akas, the zone-21 request falls back to the own zone-1 address,
  // and a notice on screen says so.
  testing::BrowserFixture g;
  Prepare(g);
  ReadHubAddresses(g.context, true);
  EXPECT_EQ(Kludges(Send(g, 1)), "\x01INTL 21:1/100 1:234/56\r\x01MSGID: 1:234/56 2f59c5a5\r");
  EXPECT_NE(testing::ScreenText(g.Console()).find(
                "No fsxnet address known; sent from 1:234/56 (set aka in ZORBLIN.INI)"),
            std::string::npos);
}

TEST_F(HubOriginFlowTest, BadLinesOfTheIniAreShownAtStartAndTheBrowserGoesOn) {
  testing::BrowserFixture f;
  Prepare(f);
  const auto ini = f.t.test.directory.Write("ZORBLIN.INI", "[hub 2]\naka 21:4/33\naka = 21:4/x\n");
  std::filesystem::permissions(ini, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ReadHubAddresses(f.context, true);
  ASSERT_EQ(f.context.startNotices.size(), 2U);
  EXPECT_EQ(f.context.startNotices[0].substr(0, 20), "ZORBLIN.INI line 2: ");
  EXPECT_EQ(f.context.startNotices[1].substr(0, 20), "ZORBLIN.INI line 3: ");
  // Origin index 1 is the zone-21 hub; since its only aka line was unusable, no source is known
  // for it.
  EXPECT_EQ((*f.context.origins)[1].source, OriginSource::NoneKnown);
}

// The sysop's CrashMail keeps netmail in a JAM base: each hub still sent to
// by netmail is named at start with send = outbound offered; once it is
// set, nothing is said.
TEST_F(HubOriginFlowTest, CrashMailExportingFromAJamBaseIsNamedForEachHubSentToByNetmail) {
  // Both runs use a JAM netmail base. With no send setting both hubs are named, while send =
  // outbound for hub 1 leaves only hub 2.
  for (const bool outbound : {false, true}) {
    testing::BrowserFixture f;
    Prepare(f);
    f.context.areas.file = "/etc/crashmail.prefs";
    f.context.areas.format = AreaFormat::Crashmail;
    f.context.areas.netmail = NetmailPlace{NetmailFormat::Jam, "/var/spool/ftn/netmail"};
    const auto ini = f.t.test.directory.Write(
        "ZORBLIN.INI", outbound ? "[hub 1]\nsend = outbound\noutbound = /o\n" : "[hub 2]\naka = 21:4/33\n");
    std::filesystem::permissions(ini, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ReadHubAddresses(f.context, true);
    std::vector<std::string> named;
    for (const std::string& notice : f.context.startNotices) {
      // The first 16 characters are enough to name the hub and its address.
      if (notice.find("CrashMail 1.7") != std::string::npos) named.push_back(notice.substr(0, 16));
    }
    const std::vector<std::string> expected = outbound
                                                  ? std::vector<std::string>{"Hub 2 (21:1/100)"}
                                                  : std::vector<std::string>{"Hub 1 (1:234/5) ", "Hub 2 (21:1/100)"};
    EXPECT_EQ(named, expected);
    EXPECT_NE(testing::ScreenText(f.Console()).find("Set send = outbound for it in ZORBLIN.INI"), std::string::npos)
        << "said before the full screen too";
  }
}

}  // namespace
}  // namespace zorblin
