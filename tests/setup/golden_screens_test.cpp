// Golden screens of the setup program: each screen as the sysop sees it,
// whole (text, colours and cursor), against its file in
// tests/golden/screens/setup/, with the colours that carry meaning also
// checked one by one, so that a failure names what changed.

#include <gtest/gtest.h>

#include <string>

#include "common/config/ini_file.h"
#include "setup/closing_screen.h"
#include "setup/main_menu.h"
#include "setup/title_screen.h"
#include "tests/setup/setup_fixture.h"
#include "tests/support/golden_screen.h"

namespace zorblin {
namespace {

namespace keys = platform::keys;
using testing::ExpectGoldenScreen;
using testing::RowColours;
using testing::SegmentHasColour;

// The title screen under whatever the test opens next.
class GoldenScreen : public ::testing::Test {
 protected:
  GoldenScreen() { DrawTitleScreen(f.t.session); }
  // A screen never reached would leave its check unrun.
  void TearDown() override { EXPECT_TRUE(f.Keys().Exhausted()) << "the program ended before every screen"; }

  // Checks the screen against its golden file when the program next waits
  // for a key.
  void Golden(const std::string& name) {
    f.Check([this, name] { ExpectGoldenScreen(f.Console(), "setup/" + name); });
  }

  void SetHubs(int count) {
    f.Config().hubCount = static_cast<std::uint8_t>(count);
    for (int i = 0; i < count; ++i) {
      f.Config().hubs[static_cast<std::size_t>(i)] = {
          {2, static_cast<std::uint16_t>(250 + i), 12, 0}, "AreaFix", "SECRET"};
    }
  }

  testing::SetupFixture f;
};

TEST_F(GoldenScreen, TitleScreen) {
  const auto& console = f.Console();
  ExpectGoldenScreen(console, "setup/title_screen");
  EXPECT_TRUE(SegmentHasColour(console, 1, 1, 11, 0x1F));   // white on blue
  EXPECT_TRUE(SegmentHasColour(console, 1, 12, 32, 0x1B));  // light cyan on blue
  EXPECT_TRUE(SegmentHasColour(console, 1, 33, 78, 0x1E));  // yellow on blue
  EXPECT_EQ(RowColours(console, 1, 79, 80), "0707");
  EXPECT_TRUE(SegmentHasColour(console, 24, 1, 80, 0x07));
  EXPECT_TRUE(SegmentHasColour(console, 25, 1, 80, 0x07));
  EXPECT_EQ(console.CursorRow(), 24);
  EXPECT_EQ(console.CursorColumn(), 1);
  EXPECT_EQ(console.TextAttr(), 0x19);
  EXPECT_TRUE(console.FullScreen());
}

TEST_F(GoldenScreen, MainMenu) {
  Golden("main_menu");
  f.Keys().Type(keys::Escape);
  RunMainMenu(f.context);
}

TEST_F(GoldenScreen, MainMenuColoursAndHiddenCursor) {
  f.Check([&] {
    const auto& console = f.Console();
    EXPECT_EQ(RowColours(console, 8, 5, 8), "07077A7A");           // frame, then the title
    EXPECT_EQ(RowColours(console, 9, 5, 8), "070A0A0A");           // the bar: text and one cell each side
    EXPECT_EQ(RowColours(console, 9, 21, 24), "0A0A7007");
    EXPECT_TRUE(SegmentHasColour(console, 10, 6, 23, 0x70));
    EXPECT_TRUE(SegmentHasColour(console, 13, 7, 26, 0x08));  // the shadow below, two columns right
    EXPECT_TRUE(SegmentHasColour(console, 9, 25, 26, 0x08));  // and beside
    EXPECT_EQ(console.Cursor().shape, platform::CursorShape::Hidden);
  });
  f.Keys().Type(keys::Escape);
  RunMainMenu(f.context);
  EXPECT_EQ(f.Console().Cursor().shape, platform::CursorShape::Thin);
}

TEST_F(GoldenScreen, SystemInformation) {
  f.Keys().Type(keys::Enter);
  Golden("system_information");
  f.Keys().Type(keys::Escape);
  RunMainMenu(f.context);
}

TEST_F(GoldenScreen, BothPagesOfAboutIndexFormats) {
  f.Keys().Type(keys::Enter).Type(keys::Down).Type(keys::Down).Type(keys::Down).Type(keys::Down).Type(keys::Enter);
  Golden("index_formats_first_page");
  f.Keys().Type(keys::Enter);
  Golden("index_formats_second_page");
  f.Keys().Type("1").Type(keys::Escape);
  RunMainMenu(f.context);
}

TEST_F(GoldenScreen, PromptEditWithAWrappingPrompt) {
  std::string fieldColours;
  f.Keys().Type(keys::Enter).Type(keys::Down).Type(keys::Down).Type(keys::Down).Type(keys::Enter);
  Golden("prompt_with_wrapping_text");
  f.Check([&] { fieldColours = RowColours(f.Console(), 22, 11, 16); });
  f.Keys().Type(keys::Escape).Type(keys::Escape);
  RunMainMenu(f.context);
  // "->" in light cyan, the field in the colour the program started with.
  EXPECT_EQ(fieldColours, "0B0B0B070707");
}

TEST_F(GoldenScreen, AddressEntryInOwnMode) {
  f.Keys().Type(keys::Enter);
  for (int i = 0; i < 5; ++i) f.Keys().Type(keys::Down);
  f.Keys().Type(keys::Enter);
  Golden("own_address_entry");
  f.Check([&] {
    EXPECT_EQ(RowColours(f.Console(), 12, 32, 33), "7C7C");  // "Address Entry" in light red
    EXPECT_EQ(RowColours(f.Console(), 20, 50, 51), "7171");  // "Your AKA" in blue
  });
  f.Keys().Type(keys::Escape).Type(keys::Escape);
  RunMainMenu(f.context);
}

TEST_F(GoldenScreen, AddressEntryInHubModeHidesThePassword) {
  SetHubs(1);
  std::string screen;
  f.Keys().Type(keys::Down).Type(keys::Enter).Type("1");
  f.Check([&] {
    screen = f.Screen();
    ExpectGoldenScreen(f.Console(), "setup/hub_address_entry");
  });
  f.Keys().Type(keys::Escape).Type(keys::Escape);
  RunMainMenu(f.context);
  EXPECT_NE(screen.find("Address Entry"), std::string::npos);
  EXPECT_EQ(screen.find("SECRET"), std::string::npos);
}

TEST_F(GoldenScreen, HubInformationWithNoneOneAndFiveHubs) {
  struct Case {
    int hubs;
    const char* golden;
  };
  for (const Case& c : {Case{0, "hub_information_no_hubs"}, Case{1, "hub_information_one_hub"},
                        Case{5, "hub_information_five_hubs"}}) {
    testing::SetupFixture g;
    DrawTitleScreen(g.t.session);
    g.Config().hubCount = static_cast<std::uint8_t>(c.hubs);
    for (int i = 0; i < c.hubs; ++i) {
      g.Config().hubs[static_cast<std::size_t>(i)].hubAddress = {2, static_cast<std::uint16_t>(250 + i), 12, 0};
    }
    if (c.hubs == 5) g.Config().hubs[4].hubAddress = {65535, 65535, 65535, 65535};
    g.Keys().Type(keys::Down).Type(keys::Enter);
    g.Check([&] {
      ExpectGoldenScreen(g.Console(), std::string("setup/") + c.golden);
      EXPECT_EQ(g.Console().At(9, 22).attr, c.hubs == 0 ? 0x0A : 0x71) << c.hubs;  // marker, or a hot digit
      EXPECT_EQ(RowColours(g.Console(), 8, 25, 26), "7474") << c.hubs;             // the title in red
    });
    g.Keys().Type(keys::Escape);
    RunMainMenu(g.context);
    EXPECT_TRUE(g.Keys().Exhausted()) << c.hubs;
  }
}

TEST_F(GoldenScreen, ReviewWithEachIndexFormat) {
  struct Case {
    int format;
    const char* golden;
  };
  for (const Case& c : {Case{100, "review_fidonet_na"}, Case{200, "review_summary_database"},
                        Case{250, "review_other_index_format"}}) {
    testing::SetupFixture g;
    DrawTitleScreen(g.t.session);
    g.Config().indexFormat = static_cast<std::uint8_t>(c.format);
    g.context.configModified = true;
    g.Keys().Type(keys::Escape);
    g.Check([&] {
      ExpectGoldenScreen(g.Console(), std::string("setup/") + c.golden);
      EXPECT_EQ(RowColours(g.Console(), 5, 30, 31), "0A0A") << c.format;  // the title in light green
      EXPECT_EQ(g.Console().At(6, 6).attr, 0x03) << c.format;
    });
    g.Keys().Type("n").Type("n");
    RunMainMenu(g.context);
    EXPECT_TRUE(g.Keys().Exhausted()) << c.format;
  }
}

// The hub's network and sending settings (ZORBLIN.INI's [hub 1]) with a
// packet to the mailer's outbound, its password masked.
TEST_F(GoldenScreen, HubNetworkAndSending) {
  SetHubs(1);
  f.context.ini = IniFile::Parse(
      "[hub 1]\nsend = outbound\noutbound = /var/spool/ftn/outbound\npacket password = PKTPW\nflavour = crash\n");
  std::string screen;
  f.Keys().Type(keys::Down).Type(keys::Enter).Type("1");
  for (int i = 0; i < 6; ++i) f.Keys().Type(keys::Down);
  f.Keys().Type(keys::Enter);
  f.Check([&] {
    screen = f.Screen();
    ExpectGoldenScreen(f.Console(), "setup/hub_network_and_sending");
  });
  f.Keys().Type(keys::Escape).Type(keys::Escape).Type(keys::Escape);
  RunMainMenu(f.context);
  EXPECT_NE(screen.find("Network & Sending"), std::string::npos);
  EXPECT_EQ(screen.find("PKTPW"), std::string::npos);
}

// The netmail base of ZORBLIN.INI's [netmail], from System Info.
TEST_F(GoldenScreen, NetmailBase) {
  f.context.ini = IniFile::Parse("[netmail]\nformat = jam\npath = /var/spool/ftn/netmail\n");
  f.Keys().Type(keys::Enter);
  for (int i = 0; i < 7; ++i) f.Keys().Type(keys::Down);
  f.Keys().Type(keys::Enter);
  Golden("netmail_base");
  f.Keys().Type(keys::Escape).Type(keys::Escape);
  RunMainMenu(f.context);
}

TEST_F(GoldenScreen, ClosingScreenWithAndWithoutTheCompilerLine) {
  ShowSetupClosingScreen(f.t.session);
  ExpectGoldenScreen(f.Console(), "setup/closing_screen");
  EXPECT_FALSE(f.Console().FullScreen());

  testing::SetupFixture g;
  DrawTitleScreen(g.t.session);
  g.Config().indexFormat = kIndexSummaryDatabase;
  ShowSetupClosingScreen(g.t.session);
  ExpectGoldenScreen(g.Console(), "setup/closing_screen_with_compiler_line");
}

}  // namespace
}  // namespace zorblin
