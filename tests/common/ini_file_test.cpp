/*
 * Checks IniFile, which parses and edits ZORBLIN.INI text. Parse splits the text into sections and
 * keys and keeps a notice for each bad line, with its line number. Find looks a key up by section
 * and key in any case and returns its value and line. Set and Remove change the text in place, and
 * Text gives it back with untouched lines kept byte for byte. ReadIni and WriteIni carry the file
 * through the machine's files. Many tests parse the text again after a save, because a save must
 * give back the same sections and keys.
 */
#include "common/config/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/doubles/test_machine.h"

namespace zorblin {
namespace {

TEST(IniFile, GoodLinesGiveTheirValuesAndBadOnesAreNamedWithTheirLine) {
  struct Case {
    const char* line;
    const char* section;  // where the value is looked for; null: a bad line
    const char* key;
    const char* value;
    const char* notice;  // what the notice says after "ZORBLIN.INI line 2: "
  };
  // Keys and sections match in any case. The value is everything after the first '=', trimmed at
  // both ends, so '#', ';' and later '=' stay in it. A line whose first non-blank is ';' or '#' is
  // a comment. A two-word key is found even though the file and the lookup put different blanks
  // between its words. Hub numbers start at 1, and network names are 1 to 8 characters without
  // blanks, dots or '@'.
  const Case cases[] = {
      {"aka = 21:1/999", "hub 1", "aka", "21:1/999", nullptr},
      {"  AKA=21:1/999  ", "hub 1", "aka", "21:1/999", nullptr},
      {"Network\t=\tfsxnet", "hub 1", "NETWORK", "fsxnet", nullptr},
      {"password = a#b;c = d", "hub 1", "password", "a#b;c = d", nullptr},
      {"empty =", "hub 1", "empty", "", nullptr},
      {"; aka = 1:1/1", "hub 1", "aka", nullptr, nullptr},
      {"   # aka = 1:1/1", "hub 1", "aka", nullptr, nullptr},
      {"aka 21:1/999", nullptr, nullptr, nullptr, "not \"key = value\", a section or a comment; skipped"},
      {"= 21:1/999", nullptr, nullptr, nullptr, "a key is needed before '='; skipped"},
      {"packet password = PKT", "hub 1", "packet password", "PKT", nullptr},
      {"Packet \t Password=PKT", "hub 1", "packet  password", "PKT", nullptr},
      {"[hub]", nullptr, nullptr, nullptr, "a hub section needs its number, 1 or more; its keys are skipped"},
      {"[hub 0]", nullptr, nullptr, nullptr, "a hub section needs its number, 1 or more; its keys are skipped"},
      {"[hub x1]", nullptr, nullptr, nullptr, "a hub section needs its number, 1 or more; its keys are skipped"},
      {"[hub 1", nullptr, nullptr, nullptr, "a section header ends with ']'; its keys are skipped"},
      {"[network]", nullptr, nullptr, nullptr,
       "a network section needs a name of 1 to 8 characters without blanks, dots or '@'; its keys are skipped"},
      {"[network fsx.net]", nullptr, nullptr, nullptr,
       "a network section needs a name of 1 to 8 characters without blanks, dots or '@'; its keys are skipped"},
      {"[netmail x]", nullptr, nullptr, nullptr, "unknown section [netmail x]; its keys are skipped"},
      {"[charset]", nullptr, nullptr, nullptr, "unknown section [charset]; its keys are skipped"},
      {"[files inbound]", nullptr, nullptr, nullptr, "unknown section [files inbound]; its keys are skipped"},
  };
  for (const Case& c : cases) {
    const IniFile ini = IniFile::Parse(std::string("[hub 1]\n") + c.line + "\nafter = kept\n");
    if (c.notice) {
      ASSERT_EQ(ini.Notices().size(), 1U) << c.line;
      EXPECT_EQ(ini.Notices()[0], std::string("ZORBLIN.INI line 2: ") + c.notice) << c.line;
      continue;
    }
    EXPECT_TRUE(ini.Notices().empty()) << c.line;
    const auto found = ini.Find(c.section, c.key);
    if (!c.value) {
      EXPECT_FALSE(found) << c.line;
    } else {
      ASSERT_TRUE(found) << c.line;
      EXPECT_EQ(found->value, c.value) << c.line;
      // Find reports the line the key stands on, not the section header's line.
      EXPECT_EQ(found->line, 2) << c.line;
    }
    // This is reached only for good lines, since bad ones continue above.
    EXPECT_EQ(ini.Find("hub 1", "after")->value, "kept") << c.line;
  }
}

TEST(IniFile, SectionsInAnyCaseTheLastOfTwoKeysAndKeysUnderABadHeaderOrNoneAreNotUsed) {
  const IniFile ini = IniFile::Parse(
      "top = 1\n"
      "[HUB 2]\naka = 1:1/1\nAKA = 1:1/2\n"
      "[Network FSXNET]\nzones = 21\n"
      "[hub x]\naka = 9:9/9\n"
      "[hub 2]\nnetwork = fidonet\n"
      "[NETMAIL]\nFormat = jam\n");
  EXPECT_EQ(ini.Find("hub 2", "aka")->value, "1:1/2");
  EXPECT_EQ(ini.Find("hub 2", "aka")->line, 4);
  EXPECT_EQ(ini.Find("hub 2", "network")->value, "fidonet");
  EXPECT_EQ(ini.Find("network fsxnet", "ZONES")->value, "21");
  EXPECT_FALSE(ini.Find("hub x", "aka"));
  EXPECT_EQ(ini.Find("netmail", "format")->value, "jam");
  // Each good section is listed once, in lower case, in the order first met; [hub x] is absent.
  EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"hub 2", "network fsxnet", "netmail"}));
  ASSERT_EQ(ini.Notices().size(), 2U);
  EXPECT_EQ(ini.Notices()[0], "ZORBLIN.INI line 1: a key before the first section; skipped");
  EXPECT_EQ(ini.Notices()[1].substr(0, 21), "ZORBLIN.INI line 7: a");
}

TEST(IniFile, SettingKeepsCommentsUnknownKeysAndBadLinesAndTheKeysSpelling) {
  const std::string text =
      "; my networks\r\n"
      "[hub 1]\r\n"
      "# fsxNet hub\r\n"
      "AKA = 21:1/998\r\n"
      "colour = green\r\n"
      "a line the next version may understand\r\n"
      "\r\n"
      "[network fsxnet]\r\n"
      "list = fsxnet.na\r\n";
  IniFile ini = IniFile::Parse(text);
  // A parse followed by Text, with no edit, must give back every byte, including comments, the
  // unknown key, the bad line and the CR LF ends.
  EXPECT_EQ(IniFile::Parse(text).Text(), text) << "read and written unchanged";
  // Replacing a value keeps the key's own spelling AKA and the ' = ' around it.
  ini.Set("hub 1", "aka", "21:1/999");
  // A new key in an existing section goes after that section's last line, here the last line of
  // the text.
  ini.Set("network fsxnet", "zones", "21");
  // A new section is appended after a blank line, and like every added line it uses the file's CR
  // LF.
  ini.Set("hub 3", "network", "tqwnet");
  EXPECT_EQ(ini.Text(),
            "; my networks\r\n"
            "[hub 1]\r\n"
            "# fsxNet hub\r\n"
            "AKA = 21:1/999\r\n"
            "colour = green\r\n"
            "a line the next version may understand\r\n"
            "\r\n"
            "[network fsxnet]\r\n"
            "list = fsxnet.na\r\n"
            "zones = 21\r\n"
            "\r\n"
            "[hub 3]\r\n"
            "network = tqwnet\r\n");
  ini.Remove("hub 1", "aka");
  EXPECT_FALSE(ini.Find("hub 1", "aka"));
  // The appended section reads back after a fresh parse.
  EXPECT_EQ(IniFile::Parse(ini.Text()).Find("hub 3", "network")->value, "tqwnet");
}

// A CR alone ends a line as LF and CR LF do, so that a header or key that
// stands before one reads the same before and after a save, whatever line end
// the save writes.
TEST(IniFile, ACarriageReturnAloneEndsALineAndASaveKeepsTheOtherKeys) {
  struct Case {
    const char* text;
    const char* lineEnd;  // what a save writes: the first line's end
  };
  // A save writes CR LF only when the first line ends in CR LF, and LF otherwise, even when the
  // first line ends in a lone CR. CR CR and CR CR LF are two line ends each, so the empty line
  // between them keeps zones under [network fsxnet].
  const Case cases[] = {
      {"[hub 1]\raka = 1:2/3\r[network fsxnet]\r\rzones = 21\n", "\n"},
      {"[hub 1]\naka = 1:2/3\r\r\n[network fsxnet]\r\nzones = 21\r", "\n"},
      {"[hub 1]\r\naka = 1:2/3\r[network fsxnet]\r\r\nzones = 21", "\r\n"},
  };
  for (const Case& c : cases) {
    const IniFile ini = IniFile::Parse(c.text);
    EXPECT_TRUE(ini.Notices().empty()) << c.text;
    ASSERT_TRUE(ini.Find("hub 1", "aka")) << c.text;
    EXPECT_EQ(ini.Find("hub 1", "aka")->value, "1:2/3") << c.text;
    EXPECT_EQ(ini.Find("hub 1", "aka")->line, 2) << c.text;
    ASSERT_TRUE(ini.Find("network fsxnet", "zones")) << c.text;
    EXPECT_EQ(ini.Find("network fsxnet", "zones")->value, "21") << c.text;

    // A copy is edited so that the unedited sections can be compared with the saved ones below.
    IniFile edited = ini;
    edited.Set("hub 1", "aka", "21:1/999");
    const std::string text = edited.Text();
    // With LF output, no CR may remain anywhere in the saved text, not even from the lone CRs of
    // the input.
    EXPECT_EQ(text.find('\r') != std::string::npos, std::string_view(c.lineEnd) == "\r\n") << c.text;
    const IniFile saved = IniFile::Parse(text);
    EXPECT_EQ(saved.Find("hub 1", "aka")->value, "21:1/999") << c.text;
    ASSERT_TRUE(saved.Find("network fsxnet", "zones")) << c.text;
    EXPECT_EQ(saved.Find("network fsxnet", "zones")->value, "21") << c.text;
    EXPECT_EQ(saved.Sections(), ini.Sections()) << c.text;
    // The saved text must read back and write out unchanged.
    EXPECT_EQ(saved.Text(), text) << c.text;
  }
}

// Found by the fuzzer: "]" then CR CR LF was a bad header before a save and a
// good one after it, so setting one key brought in another.
TEST(IniFile, AHeaderBeforeTwoCarriageReturnsIsAHeaderBeforeAndAfterASave) {
  // The header is followed by CR CR LF, which is two line ends. So [network tqwnet] is a good
  // header with no notice, and zones belongs to it.
  IniFile ini = IniFile::Parse("[hub 2]\n[network tqwnet]\r\r\nzones = 1337\n");
  EXPECT_TRUE(ini.Notices().empty());
  ASSERT_TRUE(ini.Find("network tqwnet", "zones"));
  // Adding a key in a new section changes the text; a fresh parse of the result must still find
  // zones in its section.
  ini.Set("hub 1", "aka", "21:1/999");
  const IniFile saved = IniFile::Parse(ini.Text());
  ASSERT_TRUE(saved.Find("network tqwnet", "zones"));
  EXPECT_EQ(saved.Find("network tqwnet", "zones")->value, "1337");
  EXPECT_EQ(saved.Find("hub 1", "aka")->value, "21:1/999");
}

TEST(IniFile, AMissingFileIsEmptyAndSaysNothing) {
  platform::TestMachine machine;
  const IniRead read = ReadIni(machine.files);
  EXPECT_FALSE(read.found);
  EXPECT_TRUE(read.notices.empty());
  EXPECT_TRUE(read.ini.Sections().empty());
  // A missing file gives no sections and empty text, so a later Set and save start from nothing.
  EXPECT_EQ(read.ini.Text(), "");
}

TEST(IniFile, WrittenForItsOwnerOnlyAndAFileOthersCanReadIsNamedOnce) {
  platform::TestMachine machine;
  IniFile ini = IniFile::Parse("; kept\n[hub 1]\nunknown = kept too\n");
  ini.Set("hub 1", "aka", "21:1/999");
  // The added aka goes after the unknown key of [hub 1], and the comment stays.
  WriteIni(machine.files, ini);
  const auto path = machine.directory.Path() / "ZORBLIN.INI";
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  // 0600 means read and write for the owner and nothing for group or others.
  EXPECT_EQ(info.st_mode & 0777, 0600U);
  EXPECT_EQ(machine.directory.Read("ZORBLIN.INI"), "; kept\n[hub 1]\nunknown = kept too\naka = 21:1/999\n");
  IniRead read = ReadIni(machine.files);
  EXPECT_TRUE(read.found);
  EXPECT_TRUE(read.notices.empty());
  EXPECT_EQ(read.ini.Find("hub 1", "aka")->value, "21:1/999");

  machine.directory.Write("ZORBLIN.INI", "[hub 1]\nbad line\n");
  // The permission is widened after the write, so only this read sees other users' read
  // permission.
  std::filesystem::permissions(path, std::filesystem::perms::others_read, std::filesystem::perm_options::add);
  read = ReadIni(machine.files);
  ASSERT_EQ(read.notices.size(), 2U);
  EXPECT_EQ(read.notices[0], "ZORBLIN.INI can be read by other users and may hold passwords (chmod 600 it)");
  EXPECT_EQ(read.notices[1].substr(0, 20), "ZORBLIN.INI line 2: ");
}

}  // namespace
}  // namespace zorblin
