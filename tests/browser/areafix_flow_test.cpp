#include "browser/areafix_flow.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "areafix/request_journal.h"
#include "browser/request_status.h"
#include "netmail/message_id.h"
#include "tests/browser/browser_fixture.h"
#include "tests/support/hub_config.h"

namespace zorblin {
namespace {

using platform::keys::Delete;
using platform::keys::Down;
using platform::keys::Enter;
using platform::keys::Escape;
using testing::RowBytes;

class AreaFixFlowTest : public ::testing::Test {
 protected:
  AreaFixFlowTest() {
    testing::HubConfig hubs;
    hubs.hubs = {{{1, 234, 5, 0}, "AreaFix", "FIRSTPW"}, {{2, 250, 12, 3}, "AreaMgr", "SECONDPW"}};
    hubs.Into(f.t.session.config);
    f.t.test.directory.Write("netmail/1.msg.keep", "");  // the directory exists
    f.SetEchos({"X ", "ECHO_A ", "ECHO_B "});
    f.Tag({"ECHO_A ", "ECHO_B "});
  }

  int Quit() {
    return testing::BrowserFixture::ExitCodeOf([&] { QuitWithAreaFix(f.context); });
  }
  std::string Message(int number) const { return f.t.test.directory.Read("netmail/" + std::to_string(number) + ".msg"); }

  testing::BrowserFixture f;
};

TEST_F(AreaFixFlowTest, ReviewConfirmAndTheFirstHubWriteTheRequestAndEndWithFive) {
  f.Check([&] {  // the tagged echos window over "Quitting Zorblin!"
    const auto& c = f.Console();
    EXPECT_EQ(RowBytes(c, 2, 29, 77).substr(16, 17), "Quitting Zorblin!");
    EXPECT_EQ(c.At(2, 45).attr, 122);
    EXPECT_EQ(testing::ScreenText(c, 3, 30, 5, 76),
              "the following echos are tagged to be\nAreaFixed.  Please look the list over And\n"
              "make any necessary changes.");
    EXPECT_EQ(RowBytes(c, 4, 6, 12), "ECHO_A ");
  });
  f.Keys().Type(Escape);
  f.Check([&] {  // the question
    EXPECT_EQ(testing::ScreenText(f.Console(), 17, 21, 18, 68), "Would you like To AreaFix these echos?\n (Y/n)->");
    EXPECT_EQ(f.Console().Cursor().shape, platform::CursorShape::Thin);
  });
  f.Keys().Type("x").Type(Down).Type(Enter);  // other keys are ignored; Enter is yes
  f.Check([&] {  // the hub menu
    const auto& c = f.Console();
    EXPECT_EQ(RowBytes(c, 8, 42, 56), "Choose a Hub : ");
    EXPECT_EQ(testing::ScreenText(c, 9, 41, 11, 63), "      (1:234/5.0)\n     (2:250/12.3)\n    Cancel AreaFix");
    EXPECT_EQ(c.At(9, 41).attr, 30);  // the bar over the whole first row
    EXPECT_EQ(c.At(10, 41).attr, 3);
  });
  f.Keys().Type(Enter);
  EXPECT_EQ(Quit(), 5);
  const std::string message = Message(2);
  ASSERT_GE(message.size(), 190U);
  EXPECT_EQ(message.substr(36, 8), std::string("AreaFix\0", 8));
  EXPECT_EQ(message.substr(72, 8), std::string("FIRSTPW\0", 8));
  EXPECT_EQ(message[186], '\x83');
  EXPECT_EQ(message[187], '\x01');
  EXPECT_EQ(message.substr(190), "\x01INTL 1:234/5 1:234/56\r\x01MSGID: 1:234/56 2f59c5a5\r\x01PID: Zorblin 1.0\r+ECHO_A\r+ECHO_B\r---\r");
  EXPECT_EQ(testing::ScreenText(f.Console(), 1, 1, 1, 80), "Zorblin 1.0");
}

TEST_F(AreaFixFlowTest, TheSecondHubGetsItsOwnNamePasswordAndAddress) {
  f.Keys().Type(Escape).Type("y").Type(Down).Type(Enter);
  EXPECT_EQ(Quit(), 5);
  const std::string message = Message(2);
  EXPECT_EQ(message.substr(36, 8), std::string("AreaMgr\0", 8));
  EXPECT_EQ(message.substr(72, 9), std::string("SECONDPW\0", 9));
  EXPECT_EQ(message.substr(190, 9), "\x01TOPT 3\r\x01");
}

TEST_F(AreaFixFlowTest, EveryWayOutWithoutARequestEndsWithZeroAndWritesNothing) {
  struct Case {
    const char* what;
    std::function<void(platform::ScriptedKeyboard&)> keys;
  };
  const Case cases[] = {
      {"N at the question", [](auto& k) { k.Type(Escape).Type("n"); }},
      {"ESC at the question", [](auto& k) { k.Type(Escape).Type("x").Type(Escape); }},
      {"Cancel AreaFix", [](auto& k) { k.Type(Escape).Type(Enter).Type(platform::keys::Up).Type(Enter); }},
      {"ESC in the hub menu", [](auto& k) { k.Type(Escape).Type("Y").Type(Escape); }},
      {"every tag deleted", [](auto& k) { k.Type(Delete).Type(platform::keys::Up).Type(Delete).Type(Escape); }},
      {"ALT-X in the review", [](auto& k) { k.Type(platform::keys::AltX); }},
  };
  for (const auto& c : cases) {
    testing::BrowserFixture g;
    g.t.session.config = f.t.session.config;
    g.t.test.directory.Write("netmail/keep", "");
    g.SetEchos({"X ", "ECHO_A ", "ECHO_B "});
    g.Tag({"ECHO_A ", "ECHO_B "});
    c.keys(g.Keys());
    EXPECT_EQ(testing::BrowserFixture::ExitCodeOf([&] { QuitWithAreaFix(g.context); }), 0) << c.what;
    EXPECT_FALSE(g.t.test.directory.Exists("netmail/2.msg")) << c.what;
    EXPECT_EQ(testing::ScreenText(g.Console(), 1, 1, 2, 80), "Zorblin 1.0\n") << c.what;
    EXPECT_EQ(g.t.session.windows.Count(), 0) << c.what;
  }
}

TEST_F(AreaFixFlowTest, AYesTypedWithTheKeyThatLeavesTheReviewDoesNotSendTheRequest) {
  f.Keys().Type(Escape).TypeAhead(platform::CharacterKey('y'));
  f.Check([&] {
    EXPECT_NE(testing::ScreenText(f.Console()).find("Would you like To AreaFix"), std::string::npos);
  });
  f.Keys().Type("n");
  EXPECT_EQ(Quit(), 0);
  EXPECT_FALSE(f.t.test.directory.Exists("netmail/2.msg"));
}

TEST_F(AreaFixFlowTest, WithoutHubsOnlyCancelIsOffered) {
  f.t.session.config.hubCount = 0;
  f.Keys().Type(Escape).Type(Enter);
  f.Check([&] { EXPECT_EQ(testing::ScreenText(f.Console(), 9, 41, 9, 63), "    Cancel AreaFix"); });
  f.Keys().Type(Enter);
  EXPECT_EQ(Quit(), 0);
  EXPECT_FALSE(f.t.test.directory.Exists("netmail/2.msg"));
}

TEST_F(AreaFixFlowTest, ATagAddedInTheReviewIsRequestedAndADeletedOneIsNot) {
  f.Keys().Type(Delete).Type(platform::keys::Insert).Type("new_echo").Type(Enter).Type(Escape);
  f.Keys().Type("Y").Type(Enter);
  EXPECT_EQ(Quit(), 5);
  const std::string kludges = "\x01INTL 1:234/5 1:234/56\r\x01MSGID: 1:234/56 2f59c5a5\r\x01PID: Zorblin 1.0\r";
  EXPECT_EQ(Message(2).substr(190 + kludges.size()), "+ECHO_A\r+NEW_ECHO\r---\r");
}

TEST_F(AreaFixFlowTest, AMissingRescanFlagDirectoryIsReportedAfterTheBannerAndTheRequestStands) {
  f.t.test.environment.Set("FD", (f.t.test.directory.Path() / "no-such-dir").string());
  f.Keys().Type(Escape).Type("Y").Type(Enter);
  EXPECT_EQ(Quit(), 5);
  EXPECT_TRUE(f.t.test.directory.Exists("netmail/2.msg"));
  EXPECT_EQ(testing::ScreenText(f.Console(), 1, 1, 1, 80), "Zorblin 1.0");
  std::string report = testing::ScreenText(f.Console(), 2, 1, 4, 80);
  std::erase(report, '\n');
  EXPECT_NE(report.find("fdrescan.now"), std::string::npos) << report;
}

TEST_F(AreaFixFlowTest, TheWrittenRequestIsConfirmedOnTheLineAfterTheBanner) {
  f.Keys().Type(Escape).Type("Y").Type(Enter);
  EXPECT_EQ(Quit(), 5);
  EXPECT_EQ(testing::ScreenText(f.Console(), 1, 1, 2, 80),
            "Zorblin 1.0\nAreaFix request for 1:234/5: 2 lines in " +
                (f.t.test.directory.Path() / "netmail" / "2.msg").string());
}

// A hub without an AreaFix name once got a request addressed to nobody,
// which no robot reads.
TEST_F(AreaFixFlowTest, AHubWithoutAnAreaFixNameIsNamedAndGetsNothing) {
  for (const char* name : {"", "   "}) {
    testing::BrowserFixture g;
    g.t.session.config = f.t.session.config;
    g.t.session.config.hubs[1].areaFixName = name;
    g.t.test.directory.Write("netmail/1.msg.keep", "");
    g.SetEchos({"ECHO_A "});
    g.Tag({"ECHO_A "});
    g.Keys().Type(Escape).Type("Y").Type(Down).Type(Enter);  // the second hub
    std::string window;
    g.Check([&] { window = testing::ScreenText(g.Console()); });
    g.Keys().Type(Enter);  // closes the notice
    const int windowsBefore = g.t.session.windows.Count();
    EXPECT_EQ(testing::BrowserFixture::ExitCodeOf([&] { QuitWithAreaFix(g.context); }), -1)
        << "back to the list, name \"" << name << "\"";
    std::erase(window, '\n');
    EXPECT_NE(window.find("No AreaFix Name!"), std::string::npos) << window;
    EXPECT_NE(window.find("2:250/12.3 has no AreaFix name"), std::string::npos) << window;
    EXPECT_EQ(g.t.session.windows.Count(), windowsBefore);
    EXPECT_FALSE(g.t.test.directory.Exists("netmail/2.msg")) << "nothing is written";
    EXPECT_TRUE(g.context.journal.Requests().empty()) << "nothing is remembered";
    ASSERT_EQ(g.context.Shown().tagged.Count(), 1) << "the tags stay";
    EXPECT_EQ(g.context.Shown().tagged.Slot(1), "ECHO_A ");
  }
}

// A netmail directory that is gone once ended the browser with exit code 4
// and every tag was lost.
TEST_F(AreaFixFlowTest, ARequestThatCannotBeStoredSaysWhyAndKeepsTheTags) {
  f.t.session.config.netmailDir = ".\\GONE\\";
  f.Keys().Type(Escape).Type("Y").Type(Enter);
  std::string window;
  f.Check([&] { window = testing::ScreenText(f.Console()); });
  f.Keys().Type(Enter);  // closes the error window
  const int windowsBefore = f.t.session.windows.Count();
  EXPECT_EQ(Quit(), -1) << "the flow returns to the list";
  EXPECT_NE(window.find("Message Creation Error!"), std::string::npos) << window;
  EXPECT_NE(window.find("Netmail directory: .\\GONE\\"), std::string::npos) << window;
  EXPECT_NE(window.find("On this system:    " + (f.t.test.directory.Path() / "GONE/").string()), std::string::npos)
      << window;
  EXPECT_NE(window.find("Reason:            " + std::generic_category().message(ENOENT)), std::string::npos)
      << window;
  EXPECT_EQ(f.t.session.windows.Count(), windowsBefore) << "every window of the review is closed";
  ASSERT_EQ(f.context.Shown().tagged.Count(), 2);
  EXPECT_EQ(f.context.Shown().tagged.Slot(1), "ECHO_A ");
  EXPECT_EQ(f.context.Shown().tagged.Slot(2), "ECHO_B ");
  EXPECT_TRUE(f.Keys().Exhausted());
  EXPECT_TRUE(f.context.journal.Requests().empty()) << "a request not stored is not remembered";

  // Mended, the same tags go out, and only this request is remembered, under
  // the serial of its MSGID.
  f.t.session.config.netmailDir = ".\\NETMAIL\\";
  f.Keys().Type(Escape).Type("Y").Type(Enter);
  EXPECT_EQ(Quit(), 5);
  const std::string message = Message(2);
  EXPECT_TRUE(message.ends_with("+ECHO_A\r+ECHO_B\r---\r"));
  ASSERT_EQ(f.context.journal.Requests().size(), 1u);
  const JournalRequest& request = f.context.journal.Requests().front();
  EXPECT_EQ(request.message, 2u);
  ASSERT_EQ(request.lines.size(), 2u);
  EXPECT_EQ(request.lines[0].text, "+ECHO_A") << "as sent";
  EXPECT_NE(message.find("\x01MSGID: 1:234/56 " + SerialText(request.serial) + "\r"), std::string::npos);
}

// The words of a window's text, one blank apart: a long line wraps.
std::string Words(const std::string& text) {
  std::string words;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool frame = text.compare(i, 3, "\u2551") == 0;
    const char c = frame || text[i] == '\n' ? ' ' : text[i];
    if (frame) i += 2;
    if (c != ' ' || (!words.empty() && words.back() != ' ')) words += c;
  }
  return words;
}

// A hub sent to by the outbound whose outbound or binkd configuration
// cannot be used: the notice names the path and the reason, the tags stay,
// and once mended the packet goes where the closing line says.
TEST_F(AreaFixFlowTest, AnOutboundThatCannotBeUsedIsNamedAndKeepsTheTags) {
  const std::string root = f.t.test.directory.Path().string();
  f.t.test.directory.Write("afile", "x");
  struct Case {
    const char* ini;  // under "[hub 1]"
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"send = outbound\noutbound = afile\n",
       {"Outbound: " + root + "/afile", "Reason: the outbound " + root + "/afile is not a directory"}},
      {"send = outbound\nbinkd = binkd.conf\n",
       {"binkd's configuration " + root + "/binkd.conf cannot be read: " + std::generic_category().message(ENOENT)}},
      {"send = outbox\noutbound = out\n",
       {"ZORBLIN.INI line 2: send is netmail or outbound, not \"outbox\"", "Nothing was sent"}},
  };
  for (const Case& c : cases) {
    f.t.test.directory.Write("ZORBLIN.INI", std::string("[hub 1]\n") + c.ini);
    f.Keys().Type(Escape).Type("Y").Type(Enter);
    std::string window;
    f.Check([&] { window = testing::ScreenText(f.Console()); });
    f.Keys().Type(Enter);  // closes the error window
    EXPECT_EQ(Quit(), -1) << c.ini;
    window = Words(window);
    EXPECT_NE(window.find("Message Creation Error!"), std::string::npos) << window;
    for (const std::string& part : c.said) {
      EXPECT_NE(window.find(Words(part)), std::string::npos) << part << "\n" << window;
    }
    ASSERT_EQ(f.context.Shown().tagged.Count(), 2) << c.ini;
    EXPECT_TRUE(f.context.journal.Requests().empty()) << c.ini;
    EXPECT_FALSE(f.t.test.directory.Exists("netmail/2.msg")) << "never into the netmail instead";
  }

  f.t.test.directory.Write("out/.keep", "");
  f.t.test.directory.Write("ZORBLIN.INI", "[hub 1]\nsend = outbound\noutbound = out\nflavour = hold\n");
  f.Keys().Type(Escape).Type("Y").Type(Enter);
  EXPECT_EQ(Quit(), 5);
  std::string screen = testing::ScreenText(f.Console());
  std::erase(screen, '\n');
  EXPECT_NE(screen.find("AreaFix request for 1:234/5: 2 lines in the outbound, " + root + "/out/00ea0005.hut"),
            std::string::npos)
      << screen;
  EXPECT_TRUE(f.t.test.directory.Exists("out/00ea0005.hut"));
  ASSERT_EQ(f.context.journal.Requests().size(), 1u);
  const JournalRequest& request = f.context.journal.Requests().front();
  EXPECT_EQ(request.packet, root + "/out/00ea0005.hut");
  EXPECT_EQ(RequestStatusText(f.context, "ECHO_A"), "+ queued " + JournalDate(request.written));
  std::filesystem::remove(f.t.test.directory.Path() / "out/00ea0005.hut");  // the mailer took it
  EXPECT_EQ(RequestStatusText(f.context, "ECHO_A"), "+ sent " + JournalDate(request.written));
}

}  // namespace
}  // namespace zorblin
