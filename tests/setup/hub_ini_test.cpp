// The hub's network and sending settings and the netmail base, edited in the
// whole setup program and saved into ZORBLIN.INI beside ZORBLIN.CFG.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/config/config_record.h"
#include "setup/setup_program.h"
#include "tests/setup/setup_fixture.h"

namespace zorblin {
namespace {

namespace keys = platform::keys;
using platform::PcKey;

// These are the items of the Network & Sending window, in its order from 1, so reaching item n
// takes n − 1 Down presses.
enum HubItem { kAka = 1, kSend, kOutbound, kBinkd, kPacketPassword, kFlavour };

// The char is made unsigned first, so a byte above 0x7F keeps its value instead of going negative.
PcKey Character(char c) { return platform::CharacterKey(static_cast<std::uint8_t>(c)); }

// The whole program in a scratch directory whose ZORBLIN.CFG has one hub,
// 21:1/100, and the own address 2:5020/999.
struct IniRun {
  // Writes ZORBLIN.CFG into the test machine's files before anything runs. ZORBLIN.INI is written
  // only when text is given, so a null argument tests a missing file.
  explicit IniRun(const char* ini = nullptr) {
    ConfigRecord config;
    SetConfigDefaults(config);
    config.ownAddress = {2, 5020, 999, 0};
    config.hubs[0] = {{21, 1, 100, 0}, "AreaFix", "FSXPASS"};
    config.hubCount = 1;
    WriteConfig(test.machine.files, config);
    if (ini) test.directory.Write("ZORBLIN.INI", ini);
  }
  // Hub Information, hub 1, "Network & Sending".
  void OpenHubWindow() {
    // Down and Enter open Hub Information, '1' picks hub 1, and six Downs reach the seventh entry,
    // Network & Sending.
    Keys().Type(keys::Down).Type(keys::Enter).Type(Character('1'));
    for (int i = 0; i < 6; ++i) Keys().Type(keys::Down);
    Keys().Type(keys::Enter);
  }
  void OpenHubItem(int item) {
    OpenHubWindow();
    // The window opens on its first item, so item n is n − 1 Downs away, and Enter opens that
    // field for editing.
    for (int i = 1; i < item; ++i) Keys().Type(keys::Down);
    Keys().Type(keys::Enter);
  }
  // Out of the windows to the main menu, then "Quit to DOS" and the review
  // saved.
  void LeaveHubWindowAndSave() {
    // Two Escapes return to the main menu. Of the keys that follow, the first 'y' answers whether
    // to save and the second confirms quitting.
    Keys().Type(keys::Escape).Type(keys::Escape).Type(Character('q'));
    Keys().Type(keys::Escape).Type(Character('y')).Type(Character('y'));
  }
  // RunSetup drives the whole program from the scripted keys, so every key and Then callback must
  // be queued before Run.
  int Run() {
    return testing::ExitCodeOf([&] { RunSetup(test.machine); });
  }
  platform::ScriptedKeyboard& Keys() { return test.keyboard; }
  bool IniWritten() const { return test.directory.Exists("ZORBLIN.INI"); }
  std::string Ini() const { return test.directory.Read("ZORBLIN.INI"); }

  platform::TestMachine test;
};

// Each case runs the whole program anew in its own scratch directory, so no file carries over
// between cases.
TEST(HubIni, EachFieldEditedIsWrittenAsItsLineAndTheRestOfTheFileIsKept) {
  struct Case {
    const char* what;
    const char* before;  // ZORBLIN.INI before; none when null
    int item;
    int deletes;  // Delete presses that empty the field first
    std::string typed;
    const char* after;  // ZORBLIN.INI after; none when null
  };
  // It has CR LF line ends, a comment, an unknown key and a second section, and an edit must leave
  // all of these in place.
  const char* kept =
      "; hubs of the othernets\r\n"
      "[hub 1]\r\n"
      "Network = fsxnet\r\n"
      "future key = stays\r\n"
      "flavour = direct\r\n"
      "packet password = OLDPW\r\n"
      "\r\n"
      "[network fsxnet]\r\n"
      "zones = 21\r\n";
  // A new file gets LF line ends, while an existing one keeps its CR LF and its order of lines.
  const Case cases[] = {
      {"an aka makes a new file", nullptr, kAka, 0, "21:1/999", "[hub 1]\naka = 21:1/999\n"},
      {"an aka is written without its domain and blanks", nullptr, kAka, 0, " 21:1/999.5@fsxnet ",
       "[hub 1]\naka = 21:1/999.5\n"},
      {"an aka of point 0 has no point", nullptr, kAka, 0, "21:1/999.0", "[hub 1]\naka = 21:1/999\n"},
      {"send in lower case", nullptr, kSend, 0, "OutBound", "[hub 1]\nsend = outbound\n"},
      {"an outbound", nullptr, kOutbound, 0, "/var/spool/binkd/fsxnet",
       "[hub 1]\noutbound = /var/spool/binkd/fsxnet\n"},
      {"binkd's configuration", nullptr, kBinkd, 0, "/etc/binkd/binkd.conf",
       "[hub 1]\nbinkd = /etc/binkd/binkd.conf\n"},
      // Named under the fields as not working, and saved all the same.
      {"a relative outbound", nullptr, kOutbound, 0, "spool/out", "[hub 1]\noutbound = spool/out\n"},
      {"an aka outside the hub's network", nullptr, kAka, 0, "39:1/999", "[hub 1]\naka = 39:1/999\n"},
      {"a packet password of eight", nullptr, kPacketPassword, 0, "PASS#8;X", "[hub 1]\npacket password = PASS#8;X\n"},
      {"a flavour in lower case", nullptr, kFlavour, 0, "Hold", "[hub 1]\nflavour = hold\n"},
      {"nothing typed makes no file", nullptr, kOutbound, 0, "", nullptr},
      {"a changed flavour stays in its line", kept, kFlavour, 6, "crash",
       "; hubs of the othernets\r\n[hub 1]\r\nNetwork = fsxnet\r\nfuture key = stays\r\nflavour = crash\r\n"
       "packet password = OLDPW\r\n\r\n[network fsxnet]\r\nzones = 21\r\n"},
      {"an emptied packet password is removed", kept, kPacketPassword, 1, "",
       "; hubs of the othernets\r\n[hub 1]\r\nNetwork = fsxnet\r\nfuture key = stays\r\nflavour = direct\r\n"
       "\r\n[network fsxnet]\r\nzones = 21\r\n"},
      {"a new key goes after the section's last", kept, kSend, 0, "outbound",
       "; hubs of the othernets\r\n[hub 1]\r\nNetwork = fsxnet\r\nfuture key = stays\r\nflavour = direct\r\n"
       "packet password = OLDPW\r\nsend = outbound\r\n\r\n[network fsxnet]\r\nzones = 21\r\n"},
  };
  for (const Case& c : cases) {
    IniRun r(c.before);
    r.OpenHubItem(c.item);
    // The field starts with its saved value: six Deletes remove the six characters of "direct",
    // and one Delete empties the masked packet password.
    for (int i = 0; i < c.deletes; ++i) r.Keys().Type(keys::Delete);
    r.Keys().Type(c.typed).Type(keys::Enter);
    r.LeaveHubWindowAndSave();
    EXPECT_EQ(r.Run(), 0) << c.what;
    EXPECT_TRUE(r.Keys().Exhausted()) << c.what;
    // This is an ASSERT, so a missing or unwanted file stops the case before Ini() reads it.
    ASSERT_EQ(r.IniWritten(), c.after != nullptr) << c.what;
    if (!c.after) continue;
    EXPECT_EQ(r.Ini(), c.after) << c.what;
    // Masking with perms::all keeps the nine rwx bits, and these must be exactly owner read and
    // write, since the file can hold a packet password.
    EXPECT_EQ(
        std::filesystem::status(r.test.directory.Path() / "ZORBLIN.INI").permissions() & std::filesystem::perms::all,
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << c.what;
  }
}

TEST(HubIni, AWrongValueIsRefusedWithItsReasonAndEscapeKeepsTheOldOne) {
  struct Case {
    int item;
    std::string typed;
    const char* reason;
  };
  const Case cases[] = {
      {kAka, "21:1/x", "Not an address: type zone:net/node or zone:net/node.point"},
      {kAka, "21:1", "Not an address: type zone:net/node or zone:net/node.point"},
      {kSend, "crashmail", "Send by netmail or outbound."},
      {kPacketPassword, "NINECHARS", "Too long: a packet password has at most 8 characters."},
      {kFlavour, "immediate", "Unknown flavour: crash, direct, normal or hold."},
  };
  for (const Case& c : cases) {
    // The existing flavour line is the yardstick, because a refused value must leave the file as
    // it was.
    IniRun r("[hub 1]\nflavour = normal\n");
    r.OpenHubItem(c.item);
    r.Keys().Type(c.typed).Type(keys::Enter);
    std::string screen;
    // Then runs when the program reaches this point of the script, after the refused Enter and
    // before Escape, so the reason is still on screen.
    r.Keys().Then([&] { screen = testing::ScreenText(r.test.console); });
    r.Keys().Type(keys::Escape);
    r.LeaveHubWindowAndSave();
    EXPECT_EQ(r.Run(), 0) << c.typed;
    EXPECT_NE(screen.find(c.reason), std::string::npos) << c.typed << "\n" << screen;
    // Each refusal also sounds the speaker.
    EXPECT_FALSE(r.test.speaker.Tones().empty()) << c.typed;
    EXPECT_EQ(r.Ini(), "[hub 1]\nflavour = normal\n") << c.typed;
  }
}

TEST(HubIni, ARefusedValueStaysInTheFieldToBeMended) {
  // A plain value is corrected in place; a masked one is typed anew.
  IniRun r;
  r.OpenHubItem(kAka);
  // The refused "21:1/99x" stays in the field, so End and one Backspace remove the x and Enter
  // accepts 21:1/99.
  r.Keys().Type("21:1/99x").Type(keys::Enter).Type(keys::End).Type(keys::Backspace).Type(keys::Enter);
  // The Aka row stays selected, so four Downs reach item 5, the packet password.
  r.Keys().Type(keys::Down).Type(keys::Down).Type(keys::Down).Type(keys::Down).Type(keys::Enter);
  // Nine characters are one too many. The masked field comes back empty, so "EIGHTCHR" is typed
  // without deletes.
  r.Keys().Type("NINECHARS").Type(keys::Enter).Type("EIGHTCHR").Type(keys::Enter);
  r.LeaveHubWindowAndSave();
  EXPECT_EQ(r.Run(), 0);
  EXPECT_TRUE(r.Keys().Exhausted());
  EXPECT_EQ(r.Ini(), "[hub 1]\naka = 21:1/99\npacket password = EIGHTCHR\n");
}

// The window's rows as text, the frame left out.
std::string HubWindowText(const platform::TextConsole& console) { return testing::ScreenText(console, 3, 19, 16, 60); }

TEST(HubIni, TheAddressTheHubKnowsShowsWhereItComesFrom) {
  struct Case {
    const char* what;
    const char* ini;
    FidoAddress own;
    const char* prefs;  // the tosser's configuration, CrashMail prefs
    const char* akaRow;
    const char* notice;  // the rows below the network's; empty when none
  };
  const Case cases[] = {
      {"none of the hub's network known",
       nullptr,
       {2, 5020, 999, 0},
       nullptr,
       "Our AKA:  2:5020/999 (none known)",
       "No fsxnet address known; sent from\n2:5020/999 (set aka in ZORBLIN.INI)"},
      {"set in the INI", "[hub 1]\naka = 21:1/999.2\n", {2, 5020, 999, 0}, nullptr, "Our AKA:  21:1/999.2 (set)", ""},
      {"the own address in the hub's zone", nullptr, {21, 3, 4, 0}, nullptr, "Our AKA:  21:3/4 (yours)", ""},
      {"sent by outbound with nowhere to put the packet",
       "[hub 1]\nsend = outbound\n",
       {2, 5020, 999, 0},
       nullptr,
       "Our AKA:  2:5020/999 (none known)",
       "No fsxnet address known; sent from\n2:5020/999 (set aka in ZORBLIN.INI)\nZORBLIN.INI: hub 1 is sent to by\n"
       "outbound but names neither outbound =\nDIR nor binkd = FILE"},
      {"both outbound and binkd",
       "[hub 1]\naka = 21:1/999\nsend = outbound\noutbound = /o\nbinkd = /b\n",
       {2, 5020, 999, 0},
       nullptr,
       "Our AKA:  21:1/999 (set)",
       "ZORBLIN.INI line 5: hub 1 names both\noutbound and binkd; give one of them\nOutbound: /o is not a directory\n"
       "binkd: /b does not exist"},
      {"the tosser's AKA",
       nullptr,
       {2, 5020, 999, 0},
       "AKA 2:5020/999.0\nAKA 21:1/998.0\nAREA \"FSX_GEN\" 21:1/998.0 MSG \"/tmp\"\n",
       "Our AKA:  21:1/998 (tosser)",
       ""},
      // CrashMail exporting requests from a JAM netmail base: named under
      // the hub sent to by netmail, with what to choose instead.
      {"CrashMail with JAM netmail", nullptr, {2, 5020, 999, 0},
       "AKA 21:1/998.0\nNETMAIL \"NETMAIL\" 21:1/998.0 JAM \"/tmp/netmail\"\nAREA \"FSX_GEN\" 21:1/998.0 MSG \"/tmp\"\n",
       "Our AKA:  21:1/998 (tosser)",
       "CrashMail 1.7 cannot export all of a JAM\nnetmail base: requests may wait for\never. Send by outbound."},
      {"CrashMail with JAM netmail, sent by outbound", "[hub 1]\nsend = outbound\noutbound = /o\n",
       {2, 5020, 999, 0},
       "AKA 21:1/998.0\nNETMAIL \"NETMAIL\" 21:1/998.0 JAM \"/tmp/netmail\"\nAREA \"FSX_GEN\" 21:1/998.0 MSG \"/tmp\"\n",
       "Our AKA:  21:1/998 (tosser)", "Outbound: /o is not a directory"},
      {"CrashMail whose netmail is JAM only by ZORBLIN.INI", "[netmail]\nformat = jam\npath = /tmp/nm\n",
       {2, 5020, 999, 0}, "AKA 21:1/998.0\nAREA \"FSX_GEN\" 21:1/998.0 MSG \"/tmp\"\n", "Our AKA:  21:1/998 (tosser)",
       "CrashMail 1.7 cannot export all of a JAM\nnetmail base: requests may wait for\never. Send by outbound."},
  };
  for (const Case& c : cases) {
    IniRun r(c.ini);
    // IniRun already wrote ZORBLIN.CFG, so it is read back and rewritten with this case's own
    // address.
    ConfigRecord config;
    ReadConfig(r.test.machine.files, config);
    config.ownAddress = c.own;
    WriteConfig(r.test.machine.files, config);
    if (c.prefs) {
      // ZORBLIN_AREAS names the tosser's configuration file, from which the AKA and the JAM
      // netmail notices come.
      r.test.environment.Set("ZORBLIN_AREAS", r.test.directory.Write("crashmail.prefs", c.prefs).string());
    }
    r.OpenHubWindow();
    std::string window;
    // The window's text is taken while it is open, before the Escapes.
    r.Keys().Then([&] { window = HubWindowText(r.test.console); });
    r.Keys().Type(keys::Escape).Type(keys::Escape).Type(Character('q'));
    // 'n' answers the save question, so a missing ZORBLIN.INI must stay missing, as checked below.
    r.Keys().Type(keys::Escape).Type(Character('n')).Type(Character('y'));
    EXPECT_EQ(r.Run(), 0) << c.what;
    std::vector<std::string> rows;
    // The <= lets the text after the last newline count as a row even when it is empty, and rows 3
    // to 16 of HubWindowText give 14.
    for (std::size_t start = 0; start <= window.size();) {
      // On the last row find returns npos, and min turns it into the text's end.
      const std::size_t end = std::min(window.find('\n', start), window.size());
      std::string row = window.substr(start, end - start);
      while (!row.empty() && row.back() == ' ') row.pop_back();
      while (!row.empty() && row.front() == ' ') row.erase(0, 1);
      rows.push_back(row);
      start = end + 1;
    }
    // A wrong count means the window moved or changed size, and the row checks below would then
    // compare the wrong rows.
    ASSERT_EQ(rows.size(), 14U) << c.what << "\n" << window;
    // The row is compared from "Our" on, so whatever stands to its left is ignored.
    EXPECT_EQ(rows[0].substr(rows[0].find("Our")), c.akaRow) << c.what << "\n" << window;
    EXPECT_EQ(rows[8], "Network: fsxnet") << c.what << "\n" << window;
    std::string notice;
    // The notice is the run of non-blank rows after the network's row, joined by newlines, and the
    // first blank row ends it.
    for (std::size_t row = 9; row < rows.size() && !rows[row].empty(); ++row) {
      notice += (notice.empty() ? "" : "\n") + rows[row];
    }
    EXPECT_EQ(notice, c.notice) << c.what << "\n" << window;
    EXPECT_FALSE(r.IniWritten() && !c.ini) << c.what;
  }
}

TEST(NetmailBase, FormatAndPathGoIntoTheNetmailSection) {
  struct Case {
    const char* what;
    int item;  // 1 format, 2 path
    std::string typed;
    const char* after;
  };
  const Case cases[] = {
      {"jam", 1, "JAM", "[hub 1]\naka = 21:1/999\n\n[netmail]\nformat = jam\n"},
      {"msg", 1, "msg", "[hub 1]\naka = 21:1/999\n\n[netmail]\nformat = msg\n"},
      {"a path", 2, "/var/spool/ftn/netmail", "[hub 1]\naka = 21:1/999\n\n[netmail]\npath = /var/spool/ftn/netmail\n"},
  };
  for (const Case& c : cases) {
    IniRun r("[hub 1]\naka = 21:1/999\n");
    // System Information, "Netmail Base" (eighth), the item.
    r.Keys().Type(keys::Enter);
    // The eighth entry, Netmail Base, is seven Downs below the first.
    for (int i = 1; i < 8; ++i) r.Keys().Type(keys::Down);
    r.Keys().Type(keys::Enter);
    for (int i = 1; i < c.item; ++i) r.Keys().Type(keys::Down);
    r.Keys().Type(keys::Enter).Type(c.typed).Type(keys::Enter);
    r.Keys().Type(keys::Escape).Type(keys::Escape);
    // The Escapes lead out to the quit step, where 'y' saves and 'y' quits.
    r.Keys().Type(keys::Escape).Type(Character('y')).Type(Character('y'));
    EXPECT_EQ(r.Run(), 0) << c.what;
    EXPECT_TRUE(r.Keys().Exhausted()) << c.what;
    // The [netmail] section goes after the existing [hub 1] with a blank line between, and the
    // format is stored in lower case, as "JAM" shows.
    EXPECT_EQ(r.Ini(), c.after) << c.what;
  }
}

TEST(NetmailBase, AFormatOtherThanMsgOrJamIsRefused) {
  IniRun r;
  r.Keys().Type(keys::Enter);
  for (int i = 1; i < 8; ++i) r.Keys().Type(keys::Down);
  // Enter opens the first item, the format, and "squish" is refused.
  r.Keys().Type(keys::Enter).Type(keys::Enter).Type("squish").Type(keys::Enter);
  std::string screen;
  r.Keys().Then([&] { screen = testing::ScreenText(r.test.console); });
  r.Keys().Type(keys::Escape).Type(keys::Escape).Type(keys::Escape);
  r.Keys().Type(keys::Escape).Type(Character('y')).Type(Character('y'));
  EXPECT_EQ(r.Run(), 0);
  EXPECT_NE(screen.find("The format is msg or jam."), std::string::npos) << screen;
  // No file existed and nothing valid was entered, so none is written.
  EXPECT_FALSE(r.IniWritten());
}

}  // namespace
}  // namespace zorblin

namespace zorblin {
namespace {

// An INI that is there but was not read (here: over 1 MB) is never replaced
// by the edits: they would be all it held afterwards.
TEST(HubIni, AFileThatCouldNotBeReadIsNotReplaced) {
  // 1u << 20 is 1048576 filler bytes, so the file is over 1 MB before its [hub 1] section starts.
  const std::string large = "; " + std::string(1u << 20, 'x') + "\n[hub 1]\nflavour = hold\n";
  IniRun r(large.c_str());
  r.OpenHubItem(kFlavour);
  r.Keys().Type("direct").Type(keys::Enter);
  r.Keys().Type(keys::Escape).Type(keys::Escape).Type(Character('q'));
  r.Keys().Type(keys::Escape).Type(Character('y'));
  std::string review;
  r.Keys().Then([&] { review = testing::ScreenText(r.test.console); });
  r.Keys().Type(Character('y'));
  EXPECT_EQ(r.Run(), 0);
  // The review says why the file was kept and still asks whether to quit.
  EXPECT_NE(review.find("ZORBLIN.INI not saved: it could not be read"), std::string::npos) << review;
  EXPECT_NE(review.find("Do you wish to quit ZRBSetup?"), std::string::npos) << review;
  EXPECT_NE(review.find("Current Configuration"), std::string::npos) << review;
  // The file stays byte for byte, its hold flavour included, although direct was typed.
  EXPECT_EQ(r.Ini(), large);
}

}  // namespace
}  // namespace zorblin
