/*
 * Drives the System Information screen and its About Index Formats pages from the main menu on
 * SetupFixture and checks what each edit stores. OpenItem queues Enter and enough Downs to reach
 * an item. The test then queues the prompt's keys and a closing Escape, and RunMainMenu plays them
 * all. Check hooks read console rows at the next key wait. The cases cover the 50-character limit
 * of each field, the backslash added to directories, refusal of over-long paths, and which keys
 * choose an index format.
 */
#include "setup/system_information.h"

#include <gtest/gtest.h>

#include <string>

#include "setup/main_menu.h"
#include "setup/title_screen.h"
#include "tests/setup/setup_fixture.h"

namespace zorblin {
namespace {

namespace keys = platform::keys;
using testing::RowBytes;
using testing::RowColours;

// Each value is the item's 1-based position in the System Information menu.
enum Item { kName = 1, kNetmail, kEList, kFidonetNa, kIndexFormat, kAddress, kEditor, kNetmailBase, kReturn };

// Returns the stored text of a text item; the index format, address, netmail base and return items
// give the empty string.
std::string ItemField(ConfigRecord& config, Item item) {
  switch (item) {
    case kName: return config.sysopName;
    case kNetmail: return config.netmailDir;
    case kEList: return config.elistPath;
    case kFidonetNa: return config.fidonetNaPath;
    case kEditor: return config.editorPath;
    default: return {};
  }
}

// From the main menu into System Information, down to `item` and Enter.
void OpenItem(testing::SetupFixture& f, Item item) {
  f.Keys().Type(keys::Enter);
  // Item 1 needs no Down; kFidonetNa (4) needs three.
  for (int i = 1; i < item; ++i) f.Keys().Type(keys::Down);
  f.Keys().Type(keys::Enter);
}

TEST(SystemInformation, EditedValuesAreStoredCutAndWithTheirBackslash) {
  const std::string long55(55, 'n');
  // "C:\" plus 47 characters is exactly 50, so the full field leaves no room for a backslash.
  const std::string dir50 = "C:\\" + std::string(47, 'd');
  const std::string dir49 = "C:\\" + std::string(46, 'd');
  struct Case {
    const char* what;
    Item item;
    std::string typed;  // typed as the first key replaces the old value
    std::string stored;
  };
  const Case cases[] = {
      {"a directory gets its backslash", kNetmail, "C:\\FD\\NETMAIL", "C:\\FD\\NETMAIL\\"},
      {"a backslash is not doubled", kNetmail, "C:\\FD\\NETMAIL\\", "C:\\FD\\NETMAIL\\"},
      {"a path of this system gets the backslash too", kEList, "/home/fido/elist", "/home/fido/elist\\"},
      {"49 characters and the backslash make 50", kFidonetNa, dir49, dir49 + "\\"},
      {"50 characters leave no room for the backslash", kFidonetNa, dir50, dir50},
      {"a 55-character name keeps its first 50", kName, long55, std::string(50, 'n')},
      {"the editor path gets no backslash", kEditor, "C:\\UTIL", "C:\\UTIL"},
  };
  // A fresh fixture for each case, so no case sees another's edits.
  for (const auto& c : cases) {
    testing::SetupFixture f;
    DrawTitleScreen(f.t.session);
    OpenItem(f, c.item);
    // Enter stores the typed text, and Escape leaves System Information, after which the test
    // expects RunMainMenu to have returned with every key read.
    f.Keys().Type(c.typed).Type(keys::Enter).Type(keys::Escape);
    RunMainMenu(f.context);
    EXPECT_EQ(ItemField(f.Config(), c.item), c.stored) << c.what;
    EXPECT_TRUE(f.context.configModified) << c.what;
    EXPECT_EQ(f.OpenWindows(), 0) << c.what;
    EXPECT_TRUE(f.Keys().Exhausted()) << c.what;
  }
}

// A path of 51 to 55 characters was cut to 50 without a word, and the
// configuration then named a directory that does not exist.
TEST(SystemInformation, APathLongerThanItsFieldIsRefusedAndStaysForCorrection) {
  // 11 + 40 = 51, one over the field's 50.
  const std::string tooLong = "/home/fido/" + std::string(40, 'p');  // 51 characters
  // Only path items are refused; names are cut instead, as the next test but one shows.
  for (const Item item : {kNetmail, kEList, kFidonetNa, kEditor}) {
    testing::SetupFixture f;
    DrawTitleScreen(f.t.session);
    const std::string before = ItemField(f.Config(), item);
    OpenItem(f, item);
    f.Keys().Type(tooLong).Type(keys::Enter);
    std::string notice;
    std::string field;
    // Runs at the key wait after the refused Enter, while the notice and the 51 characters are
    // still on screen.
    f.Check([&] {
      notice = RowBytes(f.Console(), 21, 11, 68);
      field = RowBytes(f.Console(), 22, 14, 68);
    });
    // Corrected: the last character taken off, then accepted.
    f.Keys().Type(keys::End).Type(keys::Backspace).Type(keys::Enter).Type(keys::Escape);
    RunMainMenu(f.context);
    EXPECT_NE(notice.find("Too long: a path here holds at most 50 characters."), std::string::npos)
        << item << ": " << notice;
    EXPECT_EQ(field.substr(0, tooLong.size()), tooLong) << item;
    // The refusal also sounds at least one tone.
    EXPECT_TRUE(f.t.test.speaker.Tones().size() >= 1) << item;
    // 50 characters once Backspace has taken off the last "p"; as in the 50-character case above,
    // no room is left for a backslash.
    const std::string corrected = tooLong.substr(0, 50);
    EXPECT_EQ(ItemField(f.Config(), item), corrected) << item << " was " << before;
  }
}

TEST(SystemInformation, EscapeAfterARefusedPathKeepsTheOldValue) {
  testing::SetupFixture f;
  DrawTitleScreen(f.t.session);
  const std::string before = f.Config().netmailDir;
  OpenItem(f, kNetmail);
  // Enter is refused, the first Escape abandons the prompt, and the second leaves System
  // Information.
  f.Keys().Type(std::string(55, 'x')).Type(keys::Enter).Type(keys::Escape).Type(keys::Escape);
  RunMainMenu(f.context);
  EXPECT_EQ(f.Config().netmailDir, before);
  EXPECT_TRUE(f.Keys().Exhausted());
}

// Names are no paths: they are still cut without a word.
TEST(SystemInformation, ANameLongerThanItsFieldIsStillCut) {
  testing::SetupFixture f;
  DrawTitleScreen(f.t.session);
  OpenItem(f, kName);
  f.Keys().Type(std::string(55, 'n')).Type(keys::Enter).Type(keys::Escape);
  RunMainMenu(f.context);
  EXPECT_EQ(f.Config().sysopName, std::string(50, 'n'));
  // Cutting a name makes no sound, unlike refusing a path.
  EXPECT_TRUE(f.t.test.speaker.Tones().empty());
}

TEST(SystemInformation, ErasingADirectoryStoresTheEmptyText) {
  testing::SetupFixture f;
  DrawTitleScreen(f.t.session);
  OpenItem(f, kNetmail);
  // End as the first key keeps the old value for editing, where a typed character would have
  // replaced it.
  f.Keys().Type(keys::End).Type(keys::Backspace).Type(keys::Backspace).Type(keys::Enter).Type(keys::Escape);
  RunMainMenu(f.context);
  // Empty text gets no backslash added.
  EXPECT_EQ(f.Config().netmailDir, "");
}

TEST(SystemInformation, EscapeInAPromptKeepsTheValueButCountsAsAnEdit) {
  for (Item item : {kName, kNetmail, kEditor}) {
    testing::SetupFixture f;
    DrawTitleScreen(f.t.session);
    const ConfigRecord before = f.Config();
    OpenItem(f, item);
    // Escape abandons the prompt with "changed" still unaccepted, and the second Escape leaves
    // System Information.
    f.Keys().Type("changed").Type(keys::Escape).Type(keys::Escape);
    RunMainMenu(f.context);
    EXPECT_EQ(f.Config(), before) << item;
    EXPECT_TRUE(f.context.configModified) << item;
    EXPECT_FALSE(f.context.quitRequested) << item;
  }
}

TEST(SystemInformation, TheBarStaysOnTheItemJustEdited) {
  testing::SetupFixture f;
  DrawTitleScreen(f.t.session);
  OpenItem(f, kEList);
  std::string barRow;
  // Accepts the field unchanged; the hook then sees the menu redrawn after the edit.
  f.Keys().Type(keys::Enter);
  // Inside rows 10.. hold the items; "EList Path" is the third, row 12.
  f.Check([&] { barRow = RowColours(f.Console(), 12, 27, 28) + RowBytes(f.Console(), 12, 28, 44); });
  f.Keys().Type(keys::Enter).Type(keys::Escape).Type(keys::Escape);
  RunMainMenu(f.context);
  EXPECT_EQ(barRow, "0A0A" + std::string("EList Path       "));
}

TEST(AboutIndexFormats, OnlyEnterOneOrTwoChooseOnTheSecondPage) {
  struct Case {
    const char* what;
    std::uint8_t before;
    std::vector<platform::PcKey> secondPageKeys;
    std::uint8_t after;
  };
  // Wraps a character into the key type the Case vectors hold.
  const auto ch = [](char c) { return platform::CharacterKey(static_cast<std::uint8_t>(c)); };
  // Every case begins from a different value, so each one shows its key taking effect; 250 shows
  // that a value outside the two formats is replaced too.
  const Case cases[] = {
      {"enter chooses FIDONET.NA", 200, {keys::Enter}, 100},
      {"1 chooses FIDONET.NA", 250, {ch('1')}, 100},
      {"2 chooses the summary database", 100, {ch('2')}, 200},
      {"escape, 3 and an arrow are ignored", 100, {keys::Escape, ch('3'), keys::Up, ch('2')}, 200},
  };
  for (const auto& c : cases) {
    testing::SetupFixture f;
    DrawTitleScreen(f.t.session);
    f.Config().indexFormat = c.before;
    OpenItem(f, kIndexFormat);
    // The first page waits for Enter alone.
    f.Keys().Type(ch('2')).Type(keys::Escape).Type(keys::Enter);
    std::string firstRowOfSecondPage;
    // Captured at the first key wait on the second page, which shows that the first page's Enter
    // was what turned the page.
    f.Check([&] { firstRowOfSecondPage = RowBytes(f.Console(), 4, 4, 14); });
    for (auto key : c.secondPageKeys) f.Keys().Type(key);
    // After a choice, the screen returns to System Information, and this Escape leaves it.
    f.Keys().Type(keys::Escape);
    RunMainMenu(f.context);
    EXPECT_EQ(firstRowOfSecondPage, "ELIST*.SUM:") << c.what;
    EXPECT_EQ(f.Config().indexFormat, c.after) << c.what;
    EXPECT_TRUE(f.context.configModified) << c.what;
    EXPECT_EQ(f.OpenWindows(), 0) << c.what;
  }
}

}  // namespace
}  // namespace zorblin
