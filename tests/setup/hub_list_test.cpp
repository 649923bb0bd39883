/*
 * Tests the hub list opened from the main menu, and the address entry window it opens, by queueing
 * keystrokes and reading the console between them. HubListRun draws the title screen and seeds the
 * configured hubs. It then queues Down and Enter so that RunMainMenu opens the list, and every key
 * a test types afterwards reaches the list. EntryRun skips the menus: it opens one window of its
 * own and calls AddressEntry directly, for hub 1 or for the own address. Check and Then callbacks
 * run where they sit in the key queue, so what they capture shows the state after the keys queued
 * before them.
 */
#include "setup/hub_list.h"

#include <gtest/gtest.h>

#include <string>

#include "setup/address_entry.h"
#include "setup/main_menu.h"
#include "setup/title_screen.h"
#include "tests/setup/setup_fixture.h"

namespace zorblin {
namespace {

namespace keys = platform::keys;
using testing::RowBytes;
using testing::ScreenText;
using Tone = platform::RecordingSpeaker::Tone;

// The title screen and the main menu with Hub Information chosen.
struct HubListRun {
  // Hub i gets the address 1:(100+i)/1.0, so the fifth hub (i = 4) reads 1:104/1.0. Down and Enter
  // are queued before any test key so that the main menu's second item opens the list first.
  explicit HubListRun(int hubs) {
    DrawTitleScreen(f.t.session);
    // Five hubs is the most any test seeds, so the narrowing cast to one byte loses nothing.
    f.Config().hubCount = static_cast<std::uint8_t>(hubs);
    for (int i = 0; i < hubs; ++i) {
      f.Config().hubs[static_cast<std::size_t>(i)].hubAddress = {1, static_cast<std::uint16_t>(100 + i), 1, 0};
    }
    f.Keys().Type(keys::Down).Type(keys::Enter);
  }
  // The list's inside, rows 9 on, as text.
  std::string ListText(int entries) const { return ScreenText(f.t.session.console, 9, 21, 8 + entries, 43); }
  // Every key is queued before this call, and RunMainMenu consumes them in order.
  void Run() { RunMainMenu(f.context); }

  testing::SetupFixture f;
};

// With no hubs, "a" chooses Add New Hub. The address entry opens once, as the third window, and
// Escape from it keeps the new hub.
TEST(HubList, AddingAHubOpensItsAddressEntryOnceAndListsIt) {
  HubListRun r(0);
  // These values are captured inside Check because every window is closed once Run returns.
  int windowsInEntry = 0;
  std::string listAfter;
  std::string bottomFrameRow;
  r.f.Keys().Type("a");
  r.f.Check([&] {
    windowsInEntry = r.f.OpenWindows();
    EXPECT_EQ(RowBytes(r.f.Console(), 21, 46, 57), "Hub #1's AKA");
  });
  r.f.Keys().Type(keys::Escape);
  r.f.Check([&] {
    listAfter = r.ListText(3);
    bottomFrameRow = RowBytes(r.f.Console(), 12, 20, 44);  // 3 entries + 2 rows of frame from row 8
  });
  r.f.Keys().Type("q");
  r.Run();
  EXPECT_EQ(windowsInEntry, 3);  // main menu, hub list, address entry
  EXPECT_EQ(r.f.Config().hubCount, 1);
  // The new hub lists as 0:0/0.0, the empty slot's address, because Escape keeps what the entry
  // showed.
  EXPECT_EQ(listAfter, "►1) 0:0/0.0\n   Add New Hub\n   Quit to Main Menu");
  // The bottom frame row is 25 bytes, columns 20 through 44 inclusive.
  EXPECT_EQ(bottomFrameRow, std::string(25, '\xDB'));
  EXPECT_EQ(r.f.OpenWindows(), 0);
  EXPECT_TRUE(r.f.Keys().Exhausted());
}

// Hub 2's slot is filled before "A" adds it. The entry shows those stored values rather than
// clearing them, and Escape keeps them, raising hubCount from 1 to 2.
TEST(HubList, ANewHubShowsWhatItsSlotHeldAndEscapeKeepsIt) {
  HubListRun r(1);
  r.f.Config().hubs[1] = {{2, 250, 12, 3}, "AreaMgr", ""};
  std::string entry;
  r.f.Keys().Type("A");
  // Rows 13 to 18 hold the entry's six visible items, Zone through Password.
  r.f.Check([&] { entry = ScreenText(r.f.Console(), 13, 31, 18, 58); });
  r.f.Keys().Type(keys::Escape).Type("Q");
  r.Run();
  EXPECT_EQ(entry, " Zone:  2\n Net:   250\n Node:  12\n Point: 3\n AreaFix: AreaMgr\n Password:");
  EXPECT_EQ(r.f.Config().hubCount, 2);
  EXPECT_EQ(r.f.Config().hubs[1].hubAddress, (FidoAddress{2, 250, 12, 3}));
}

// With five hubs the list is full. "a" sounds one tone, opens no entry and leaves the list text as
// it was.
TEST(HubList, ASixthHubIsRefusedWithABeep) {
  HubListRun r(5);
  std::string before;
  std::string after;
  // The list is captured before "a" so that the later capture can be compared with it unchanged.
  r.f.Check([&] { before = r.ListText(7); });
  r.f.Keys().Type("a");
  r.f.Check([&] {
    after = r.ListText(7);
    EXPECT_EQ(r.f.OpenWindows(), 2);  // no address entry opened
  });
  r.f.Keys().Type(keys::Escape);
  r.Run();
  EXPECT_EQ(r.f.Config().hubCount, 5);
  EXPECT_EQ(r.f.t.test.speaker.Tones(), (std::vector<Tone>{{500, 50}}));
  EXPECT_EQ(after, before);
  // Seven rows are read: five hubs plus the Add and Quit items.
  EXPECT_EQ(after.substr(after.find("5)")), "5) 1:104/1.0\n   Add New Hub\n   Quit to Main Menu");
}

// Each case counts windows right after one key. A digit naming an existing hub opens its entry,
// while a digit past hubCount or an unused letter leaves the list open.
TEST(HubList, HotLettersChooseAtOnce) {
  struct Case {
    const char* what;
    int hubs;
    const char* key;
    int windowsAfterKey;  // 1 when the list closed, 2 when it stays, 3 in an address entry
  };
  const Case cases[] = {
      {"1 opens hub 1", 1, "1", 3},    {"3 opens hub 3", 3, "3", 3},    {"2 with one hub does nothing", 1, "2", 2},
      {"q leaves at once", 2, "q", 0}, {"Q leaves at once", 0, "Q", 0}, {"x chooses nothing", 2, "x", 2},
  };
  for (const auto& c : cases) {
    HubListRun r(c.hubs);
    int windows = -1;
    r.f.Keys().Type(c.key);
    // A key that leaves the list is read after Run, when no window is left; Check cannot see it
    // because nothing is shown afterwards.
    if (c.windowsAfterKey == 0) {
      r.Run();
      windows = r.f.OpenWindows();
    } else {
      r.f.Check([&] { windows = r.f.OpenWindows(); });
      r.f.Keys().Type(keys::Escape);
      // Inside an address entry, one Escape closes the entry and a second closes the list.
      if (c.windowsAfterKey == 3) r.f.Keys().Type(keys::Escape);
      r.Run();
    }
    EXPECT_EQ(windows, c.windowsAfterKey) << c.what;
    // No case adds a hub, so hubCount must stay as seeded.
    EXPECT_EQ(r.f.Config().hubCount, c.hubs) << c.what;
    EXPECT_TRUE(r.f.Keys().Exhausted()) << c.what;
  }
}

// Address entry on its own, for hub 1 or the own address, on top of one
// window standing for the screen below.
struct EntryRun {
  // hubCount 1 makes hub slot 1 exist. The opened window stands in for the screen below, so Run's
  // check that exactly one window remains shows that AddressEntry closed its own.
  explicit EntryRun(AddressMode entryMode) : mode(entryMode) {
    f.Config().hubCount = 1;
    f.t.session.windows.Open({.top = 8, .left = 20, .height = 3, .width = 25});
  }
  void Run() {
    // The 1 is the hub number: it is shown as "Hub #1's AKA" and edits hubs[0].
    AddressEntry(f.context, mode, 1);
    EXPECT_EQ(f.OpenWindows(), 1);
  }
  AddressMode mode;
  testing::SetupFixture f;
};

// Each typed number is stored modulo 65536: 70000 - 65536 = 4464, 65536 gives 0 and -1 gives
// 65535. Text that is no number gives 0, and "$10" reads as hex 16.
TEST(AddressEntry, NumbersKeepTheirLowSixteenBits) {
  struct Case {
    const char* typed;
    std::uint16_t stored;
    const char* item;
  };
  const Case cases[] = {
      {"abc", 0, "Zone:  0"},         {"-1", 65535, "Zone:  65535"}, {"65536", 0, "Zone:  0"},
      {"70000", 4464, "Zone:  4464"}, {"$10", 16, "Zone:  16"},      {"2", 2, "Zone:  2"},
  };
  for (AddressMode mode : {AddressMode::Own, AddressMode::Hub}) {
    for (const auto& c : cases) {
      EntryRun r(mode);
      std::string item;
      // Enter on the first item, Zone, opens its prompt; the second Enter accepts the typed text.
      r.f.Keys().Type(keys::Enter).Type(c.typed).Type(keys::Enter);
      r.f.Check([&] { item = RowBytes(r.f.Console(), 13, 31, 58); });
      r.f.Keys().Type(keys::Escape);
      r.Run();
      // Both modes must parse the same way; only the stored record differs.
      const FidoAddress& address = mode == AddressMode::Own ? r.f.Config().ownAddress : r.f.Config().hubs[0].hubAddress;
      EXPECT_EQ(address.zone, c.stored) << c.typed;
      EXPECT_NE(item.find(c.item), std::string::npos) << c.typed << ": " << item;
    }
  }
}

// "2:280/5555" typed into Zone once stored zone 0 and left the rest as it was.
TEST(AddressEntry, AWholeAddressTypedIntoAnyNumberPromptFillsAllFour) {
  struct Case {
    int downs;  // which prompt: 0 zone .. 3 point
    const char* typed;
    FidoAddress stored;
  };
  // A whole zone:net/node[.point] fills all four fields from any prompt, with surrounding spaces
  // and an @domain dropped. A net above 16 bits, as in 2:280/70000, is not whole and gives 0 for
  // the field rather than wrapping.
  const Case cases[] = {
      {0, "2:280/5555", {2, 280, 5555, 0}},
      {1, "2:280/5555.17", {2, 280, 5555, 17}},
      {2, " 1:234/5@fidonet ", {1, 234, 5, 0}},
      {3, "21:1/100", {21, 1, 100, 0}},
      // Not a whole address: the field alone, as any text that is no number.
      {0, "2:280", {0, 1, 1, 0}},
      {1, "280/5555", {1, 0, 1, 0}},
      {0, "2:280/70000", {0, 1, 1, 0}},
      {2, "2:280/5555.", {1, 1, 0, 0}},
      {3, "7", {1, 1, 1, 7}},
  };
  for (AddressMode mode : {AddressMode::Own, AddressMode::Hub}) {
    for (const auto& c : cases) {
      EntryRun r(mode);
      FidoAddress& address = mode == AddressMode::Own ? r.f.Config().ownAddress : r.f.Config().hubs[0].hubAddress;
      // Each case starts from 1:1/1.0, so a field the input left alone still reads 1.
      address = {1, 1, 1, 0};
      for (int i = 0; i < c.downs; ++i) r.f.Keys().Type(keys::Down);
      r.f.Keys().Type(keys::Enter).Type(c.typed).Type(keys::Enter).Type(keys::Escape);
      r.Run();
      EXPECT_EQ(address, c.stored) << c.typed;
    }
  }
}

TEST(AddressEntry, EachItemEditsItsFieldWithItsPrompt) {
  struct Case {
    AddressMode mode;
    int downs;
    const char* shown;  // as the window shows it: a longer prompt broken between words
  };
  const Case cases[] = {
      {AddressMode::Own, 1, "Enter your NET:"},
      {AddressMode::Own, 3, "Enter your POINT:"},
      {AddressMode::Hub, 2, "Enter Hub's NODE:"},
      {AddressMode::Hub, 3, "Enter Hub's POINT (only use this if you are a fakenet\npoint):"},
      {AddressMode::Hub, 4, "Enter the name of the AreaFix program you use at this\nHub:"},
  };
  for (const auto& c : cases) {
    EntryRun r(c.mode);
    std::string prompt;
    for (int i = 0; i < c.downs; ++i) r.f.Keys().Type(keys::Down);
    r.f.Keys().Type(keys::Enter);
    // Prompt rows 19 and 20 are read together, so a one-line prompt comes back with an empty
    // second row.
    r.f.Check([&] { prompt = ScreenText(r.f.Console(), 19, 11, 20, 68); });
    r.f.Keys().Type("7").Type(keys::Enter).Type(keys::Escape);
    r.Run();
    const std::string expected =
        std::string(c.shown) + (std::string(c.shown).find('\n') == std::string::npos ? "\n" : "");
    EXPECT_EQ(prompt, expected) << c.shown;
    const ConfigRecord& config = r.f.Config();
    const FidoAddress& address = c.mode == AddressMode::Own ? config.ownAddress : config.hubs[0].hubAddress;
    const std::uint16_t fields[] = {address.zone, address.net, address.node, address.point};
    // downs 0 to 3 index the four numbers in order; 4 is the AreaFix name item.
    if (c.downs < 4) {
      EXPECT_EQ(fields[c.downs], 7) << c.shown;
    } else {
      EXPECT_EQ(config.hubs[0].areaFixName, "7") << c.shown;
    }
  }
}

// Four Ups from the first item reach the AreaFix name item. After that edit, one Down reaches
// Password.
TEST(AddressEntry, NamesAndPasswordsAreCutTo25) {
  EntryRun r(AddressMode::Hub);
  const std::string thirty = "abcdefghijklmnopqrstuvwxyz0123";
  r.f.Keys()
      .Type(keys::Up)
      .Type(keys::Up)
      .Type(keys::Up)
      .Type(keys::Up)
      .Type(keys::Enter)
      .Type(thirty)
      .Type(keys::Enter);
  r.f.Keys().Type(keys::Down).Type(keys::Enter).Type(thirty).Type(keys::Enter).Type(keys::Escape);
  r.Run();
  // Thirty characters are typed and only the first 25 are kept.
  EXPECT_EQ(r.f.Config().hubs[0].areaFixName, thirty.substr(0, 25));
  EXPECT_EQ(r.f.Config().hubs[0].areaFixPassword, thirty.substr(0, 25));
}

// An empty robot name is offered "AreaFix", the name most robots answer
// to; a name already there is offered as it stands.
TEST(AddressEntry, AnEmptyAreaFixNameIsOfferedAreaFix) {
  // An empty name and one of only spaces are both offered "AreaFix". Enter with no typing stores
  // what was offered.
  for (const char* stored : {"", "   ", "AreaMgr"}) {
    EntryRun r(AddressMode::Hub);
    r.f.Config().hubs[0].areaFixName = stored;
    std::string field;
    r.f.Keys().Type(keys::Up).Type(keys::Up).Type(keys::Up).Type(keys::Up).Type(keys::Enter);
    r.f.Check([&] { field = r.f.Screen(); });
    r.f.Keys().Type(keys::Enter).Type(keys::Escape);
    r.Run();
    const std::string expected = std::string_view(stored) == "AreaMgr" ? "AreaMgr" : "AreaFix";
    // "-> " marks the field being edited.
    EXPECT_NE(field.find("-> " + expected), std::string::npos) << field;
    EXPECT_EQ(r.f.Config().hubs[0].areaFixName, expected) << "ENTER takes it";
  }
}

// The password is typed into a masked field and listed as asterisks: no
// screen on the way shows one of its characters. The stored one shows as
// eight, not one per character (its length once showed while it was
// edited); typing replaces it.
TEST(AddressEntry, ThePasswordNeverShowsInClear) {
  // Seven screens are taken: before Enter, after Enter, after End, after each of three characters,
  // and after the final Enter. The stored password shows as eight asterisks until the first typed
  // character replaces it with one.
  EntryRun r(AddressMode::Hub);
  r.f.Config().hubs[0].areaFixPassword = "OLDPW";
  std::vector<std::string> screens;
  const auto look = [&] { screens.push_back(r.f.Screen()); };
  r.f.Keys().Type(keys::Up).Type(keys::Up).Type(keys::Up).Then(look).Type(keys::Enter).Then(look);
  r.f.Keys().Type(keys::End).Then(look);
  for (char c : std::string("~^`")) r.f.Keys().Type(std::string(1, c)).Then(look);
  r.f.Keys().Type(keys::Enter).Then(look).Type(keys::Escape);
  r.Run();
  EXPECT_EQ(r.f.Config().hubs[0].areaFixPassword, "~^`");
  // ASSERT stops the test before the fixed indexes below could run past the vector.
  ASSERT_EQ(screens.size(), 7U);
  for (const auto& screen : screens) {
    EXPECT_EQ(screen.find("OLDPW"), std::string::npos) << screen;
    EXPECT_EQ(screen.find_first_of("~^`"), std::string::npos) << screen;
  }
  EXPECT_NE(screens[0].find("Password: ******** "), std::string::npos);
  EXPECT_NE(screens[1].find("-> ******** "), std::string::npos) << screens[1];
  EXPECT_NE(screens[2].find("-> ******** "), std::string::npos) << "End moves nowhere in it";
  EXPECT_NE(screens[3].find("-> * "), std::string::npos) << screens[3];
  EXPECT_NE(screens[5].find("-> *** "), std::string::npos) << screens[5];
  EXPECT_NE(screens[6].find("Password: ******** "), std::string::npos);
}

}  // namespace
}  // namespace zorblin
