// The Address Entry window of a hub shows what the nodelist says of the
// address as it stands, and names one the list does not have.

#include <gtest/gtest.h>

#include <string>

#include "setup/address_entry.h"
#include "setup/hub_list.h"
#include "tests/nodelist/nodelist_fixture.h"
#include "tests/setup/setup_fixture.h"

namespace zorblin {
namespace {

namespace keys = platform::keys;
using testing::ScreenText;

// The two rows under the window's menu (inside rows 21 and 22).
std::string NodeRows(testing::SetupFixture& f) { return ScreenText(f.Console(), 21, 31, 22, 58); }

TEST(HubNodeLines, TheEntryOfTheAddressIsShownUnderItAndAnUnlistedOneNamed) {
  testing::SetupFixture f;
  f.t.test.directory.Write("NODELIST.100",
                           testing::PublishedList("FidoNet", "Friday, April 10, 2026", 100,
                                                  {"Zone,2,Europe,Europe,Zone_Coordinator,-Unpublished-,300,CM",
                                                   "Host,5020,Moscow_Net,Moscow,Net_Host,-Unpublished-,300,CM",
                                                   "Hub,100,Coast_Hub,Nelson_NZL,Hub_Sysop,-Unpublished-,300,CM"}));
  f.Config().hubCount = 1;
  f.Config().hubs[0] = {{2, 5020, 100, 0}, "AreaFix", "SECRET"};
  std::string listed;
  std::string typed;
  std::string bottom;
  f.Check([&] {
    listed = NodeRows(f);
    bottom = ScreenText(f.Console(), 23, 30, 23, 59);
  });
  f.Keys().Type(keys::Enter).Type("2:5020/999").Type(keys::Enter);
  f.Check([&] { typed = NodeRows(f); });
  f.Keys().Type(keys::Escape);
  AddressEntry(f.context, AddressMode::Hub, 1);
  EXPECT_EQ(listed, "Coast Hub\nHub, Nelson NZL");
  EXPECT_EQ(bottom, "████████████████Hub #1's AKA██");  // two rows lower
  EXPECT_EQ(typed, "2:5020/999 is not\nin NODELIST.100");
  EXPECT_EQ(f.Config().hubs[0].hubAddress, (FidoAddress{2, 5020, 999, 0}));
}

// The Hub Information list widens for each hub's status and system.
TEST(HubNodeLines, TheHubListGivesEachHubsStatusAndSystem) {
  testing::SetupFixture f;
  f.t.test.directory.Write("NODELIST.100",
                           testing::PublishedList("FidoNet", "Friday, April 10, 2026", 100,
                                                  {"Zone,2,Europe,Europe,Zone_Coordinator,-Unpublished-,300,CM",
                                                   "Host,5020,Moscow_Net,Moscow,Net_Host,-Unpublished-,300,CM",
                                                   "Down,100,Coast_Hub,Nelson_NZL,Hub_Sysop,-Unpublished-,300,CM"}));
  f.Config().hubCount = 2;
  f.Config().hubs[0] = {{2, 5020, 100, 0}, "AreaFix", "SECRET"};
  f.Config().hubs[1] = {{2, 5020, 7, 0}, "AreaFix", "SECRET"};
  f.t.session.windows.Open({.top = 2, .left = 2, .height = 4, .width = 10});  // the main menu's, beneath
  std::string list;
  f.Check([&] { list = ScreenText(f.Console(), 9, 21, 12, 64); });
  f.Keys().Type("q");
  HubList(f.context);
  EXPECT_EQ(list,
            "═►1) 2:5020/100.0   Down   Coast Hub\n"
            "  2) 2:5020/7.0     not listed\n"
            "  Add New Hub\n"
            "  Quit to Main Menu");
  EXPECT_EQ(f.OpenWindows(), 0);
}

// Without a nodelist the window keeps its size and shows nothing more.
TEST(HubNodeLines, WithoutANodelistTheWindowIsAsBefore) {
  testing::SetupFixture f;
  f.Config().hubCount = 1;
  f.Config().hubs[0] = {{2, 5020, 100, 0}, "AreaFix", "SECRET"};
  std::string bottom;
  f.Check([&] { bottom = ScreenText(f.Console(), 21, 30, 21, 59); });
  f.Keys().Type(keys::Escape);
  AddressEntry(f.context, AddressMode::Hub, 1);
  EXPECT_EQ(bottom, "████████████████Hub #1's AKA██");  // the frame's bottom row, as before
}

}  // namespace
}  // namespace zorblin
