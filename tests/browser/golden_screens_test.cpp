// The browser's screens as a user sees them, whole, against their golden
// files (tests/golden/screens/browser/). Other tests check the details; these
// keep every screen of the project in one place, where checks over all
// screens (the small terminals) find them.

#include <gtest/gtest.h>

#include "browser/areafix_flow.h"
#include "browser/browser_screen.h"
#include "browser/echo_list.h"
#include "browser/help_screens.h"
#include "browser/hub_addresses.h"
#include "browser/network_panes.h"
#include "browser/tagged_window.h"
#include "tests/browser/browser_fixture.h"
#include "tests/support/golden_screen.h"
#include "tests/support/hub_config.h"

namespace zorblin {
namespace {

using platform::keys::AltLetterF;
using platform::keys::AltN;
using platform::keys::Escape;
using testing::ExpectGoldenScreen;

class BrowserGoldenScreens : public ::testing::Test {
 protected:
  BrowserGoldenScreens() {
    f.t.session.console.EnterFullScreen();
    DrawBrowserScreen(f.t.session);
  }
  // Checks the screen against its golden file when the program next waits.
  void Golden(const std::string& name) {
    f.Check([this, name] { ExpectGoldenScreen(f.Console(), "browser/" + name); });
  }
  testing::BrowserFixture f;
};

TEST_F(BrowserGoldenScreens, TheEchoList) {
  f.SetNumberedEchos(40);
  Golden("echo_list");
  f.Keys().Type(Escape);
  RunEchoList(f.context);
}

TEST_F(BrowserGoldenScreens, TheHelpScreens) {
  Golden("list_help");
  f.Keys().Type("q");
  ShowHelp(f.t.session);
  f.t.session.machine.keyboard.DiscardWaiting();
  Golden("tagged_help");
  f.Keys().Type("q");
  ShowTaggedHelp(f.t.session);
}

TEST_F(BrowserGoldenScreens, TheClearTagsQuestion) {
  f.Tag({"ECHO_A ", "ECHO_B "});
  Golden("clear_tags");
  f.Keys().Type("n");
  ConfirmClearTags(f.context);
}

TEST_F(BrowserGoldenScreens, TheTaggedWindowTheAreaFixQuestionAndTheHubMenu) {
  auto& config = f.t.session.config;
  config.hubs[0] = {{1, 234, 5, 0}, "AreaFix", "FIRSTPW"};
  config.hubs[1] = {{2, 250, 12, 3}, "AreaMgr", "SECONDPW"};
  config.hubCount = 2;
  f.SetEchos({"ECHO_A ", "ECHO_B "});
  f.Tag({"ECHO_A ", "ECHO_B "});
  Golden("tagged_window");
  f.Keys().Type(Escape);
  Golden("areafix_question");
  f.Keys().Type("y");
  Golden("hub_menu");
  f.Keys().Type(Escape);
  testing::BrowserFixture::ExitCodeOf([&] {
    if (ReviewTaggedEchos(f.context)) ChooseHub(f.context);
  });
}

// An othernet's list, shown with ALT-N: the frame names the network.
TEST_F(BrowserGoldenScreens, TheListOfAnotherNetwork) {
  testing::FidoAndFsxHubs("FIRSTPW", "FSXPW").Into(f.t.session.config);
  f.t.test.directory.Write("fsxnet.na",
                           "FSX_GEN              General Chat + More..\n"
                           "FSX_BOT              Automated roBOT Posts\n");
  f.SetEchos({"ECHO_A ", "ECHO_B "});
  f.context.areas.addresses.akas = {{1, 234, 56, 0}, {21, 1, 105, 7}};
  ReadHubAddresses(f.context, true);
  LoadNetworkLists(f.context);
  f.Keys().Type(AltN);
  Golden("echo_list_of_another_network");
  f.Keys().Type(Escape);
  RunEchoList(f.context);
}

// FidoNet's file echos, shown with ALT-F: the frame says whose, the window
// widened for it.
TEST_F(BrowserGoldenScreens, TheFileEchosOfANetwork) {
  f.t.test.directory.Write("FILEBONE.NA",
                           "Area NODEDIFF     0 !  Nodelist difference files\r\n"
                           "Area FIDONEWS     0 !  FidoNews weekly\r\n");
  f.SetEchos({"ECHO_A ", "ECHO_B "});
  LoadNetworkLists(f.context);
  f.Keys().Type(AltLetterF);
  Golden("file_echos_of_network");
  f.Keys().Type(Escape);
  RunEchoList(f.context);
}

}  // namespace
}  // namespace zorblin
