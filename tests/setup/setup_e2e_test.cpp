// The setup program end to end: `zrbsetup` in a pseudo-terminal under
// libvterm, keys as a terminal sends them, in a directory without
// ZORBLIN.CFG.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/config/config_record.h"
#include "tests/e2e/support/shown_rows_compare.h"
#include "tests/e2e/support/vterm_session.h"

namespace zorblin::e2e {
namespace {

namespace fs = std::filesystem;

class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = (fs::temp_directory_path() / "zrbsetup-e2e-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

constexpr std::string_view kPassword = "Sup3rS3cret";

// Drives the program one key at a time, waiting for each screen, and keeps
// every screen it saw.
class SetupEndToEnd : public ::testing::Test {
 protected:
  SetupEndToEnd() : s(Options()) {}

  SessionOptions Options() const {
    SessionOptions options;
    options.program = ZORBLIN_SETUP;
    options.workingDirectory = directory.Path();
    return options;
  }

  void Look() {
    s.Settle(30ms);
    screens.push_back(s.ScreenText());
  }
  void Press(VTermKey key) {
    s.Key(key);
    Look();
  }
  void Press(char32_t character) {
    s.Character(character);
    Look();
  }
  void TypeText(std::string_view text) {
    for (char c : text) Press(static_cast<char32_t>(c));
  }
  // From the address entry's first item: down to `item` (0-based), Enter,
  // the prompt, the text, Enter.
  void EditItem(int downs, std::string_view prompt, std::string_view text) {
    for (int i = 0; i < downs; ++i) Press(VTERM_KEY_DOWN);
    Press(VTERM_KEY_ENTER);
    ASSERT_TRUE(s.WaitForText(prompt)) << s.Dump();
    TypeText(text);
    Press(VTERM_KEY_ENTER);
  }

  ScratchDirectory directory;
  VtermSession s;
  std::vector<std::string> screens;
};

TEST_F(SetupEndToEnd, AddAHubWithAPasswordSaveAndQuit) {
  ASSERT_TRUE(s.WaitForText("Config Options")) << s.Dump();
  Look();
  EXPECT_TRUE(s.AlternateScreen());
  EXPECT_EQ(s.RowText(1).substr(0, 11), "Zorblin 1.0");

  Press(VTERM_KEY_DOWN);
  Press(VTERM_KEY_ENTER);
  ASSERT_TRUE(s.WaitForText("Hub Information")) << s.Dump();
  Press(U'a');
  ASSERT_TRUE(s.WaitForText("Hub #1's AKA")) << s.Dump();
  EditItem(0, "Enter Hub's ZONE:", "2");
  EditItem(1, "Enter Hub's NET:", "250");
  EditItem(1, "Enter Hub's NODE:", "12");
  EditItem(2, "Enter the name of the AreaFix program", "AreaFix");
  // The password: while it is typed the field shows one star per character.
  EditItem(1, "Enter your AreaFix Password at this Hub:", kPassword);
  const std::string& typing = screens[screens.size() - 2];
  EXPECT_NE(typing.find("-> " + std::string(kPassword.size(), '*')), std::string::npos) << typing;
  ASSERT_TRUE(s.WaitForText("Password: ********")) << s.Dump();
  Press(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(s.WaitForText("1) 2:250/12.0")) << s.Dump();
  Press(U'q');
  Press(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(s.WaitForText("Do you wish to save this configuration?")) << s.Dump();
  EXPECT_TRUE(s.WaitForText("Your AreaFix Password: ********")) << s.Dump();
  EXPECT_TRUE(s.WaitForText("Main Hub AKA: 2:250/12.0")) << s.Dump();
  Press(U'y');
  ASSERT_TRUE(s.WaitForText("Do you wish to quit ZRBSetup?")) << s.Dump();
  s.Character(U'y');
  ASSERT_TRUE(s.WaitForExit()) << s.Dump();
  EXPECT_TRUE(s.Exit()->exited);
  EXPECT_EQ(s.Exit()->code, 0);
  EXPECT_FALSE(s.AlternateScreen());
  EXPECT_EQ(s.History().back(), "Zorblin 1.0 Configured!");

  // The password reached neither a screen nor the terminal at all.
  ASSERT_GT(screens.size(), 30U);
  for (const auto& screen : screens) EXPECT_EQ(screen.find(kPassword), std::string::npos) << screen;
  EXPECT_EQ(s.TerminalOutput().find(kPassword), std::string::npos);

  // The file: the owner's alone, and what was typed.
  const fs::path file = directory.Path() / "ZORBLIN.CFG";
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600U);
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), kConfigRecordSize);
  ConfigBytes record{};
  std::copy(bytes.begin(), bytes.end(), record.begin());
  const ConfigRecord config = DecodeConfig(record);
  EXPECT_EQ(config.hubCount, 1);
  EXPECT_EQ(config.hubs[0].hubAddress, (FidoAddress{2, 250, 12, 0}));
  EXPECT_EQ(config.hubs[0].areaFixName, "AreaFix");
  EXPECT_EQ(config.hubs[0].areaFixPassword, kPassword);
  EXPECT_EQ(config.sysopName, "Sysop");
  EXPECT_EQ(config.indexFormat, kIndexFidonetNa);
}

// On 80 x 23 (tmux's pane in an 80 x 24 terminal) every screen of the setup
// program keeps what it shows: each terminal row is a row of the 80 x 25
// screen, in order, and only rows of background are left out.
TEST(SetupOnASmallTerminal, EveryScreenKeepsWhatItShows) {
  ScratchDirectory directory;
  SessionOptions options;
  options.program = ZORBLIN_SETUP;
  options.workingDirectory = directory.Path();
  VtermSession tall(options);
  options.rows = 23;
  VtermSession small(options);
  // `shows` is on the screen once the step is done, `hides` no longer.
  const auto each = [&](const std::function<void(VtermSession&)>& key, std::string_view shows, const char* step,
                        std::string_view hides = "") {
    for (VtermSession* s : {&tall, &small}) {
      key(*s);
      ASSERT_TRUE(s->WaitForText(shows)) << step << "\n" << s->Dump();
      if (!hides.empty()) {
        ASSERT_TRUE(s->WaitUntil([&] { return s->ScreenText().find(hides) == std::string::npos; }))
            << step << "\n" << s->Dump();
      }
      s->Settle(50ms);
    }
    EXPECT_EQ(ShownRowsDifferencesOnceSettled(tall, small), "") << step << "\n" << small.Dump() << tall.Dump();
  };
  const auto down = [](int times) {
    return [times](VtermSession& s) {
      for (int i = 0; i < times; ++i) {
        s.Key(VTERM_KEY_DOWN);
        s.Settle(30ms);
      }
      s.Key(VTERM_KEY_ENTER);
    };
  };
  each([](VtermSession&) {}, "Config Options", "main menu");
  each([](VtermSession& s) { s.Key(VTERM_KEY_ENTER); }, "System Information", "system information");
  each(down(4), "About Index Formats", "about index formats");
  each([](VtermSession& s) { s.Key(VTERM_KEY_ENTER); }, "Press (1) or (enter)", "its second page");
  each([](VtermSession& s) { s.Character('1'); }, "System Information", "format chosen", "About Index Formats");
  each(down(1), "Address Entry", "own address entry");
  each([](VtermSession& s) { s.Key(VTERM_KEY_ESCAPE); }, "System Information", "back", "Address Entry");
  each([](VtermSession& s) { s.Key(VTERM_KEY_ESCAPE); }, "Config Options", "main menu again", "Your Name");
  each(down(1), "Hub Information", "hub information");
  each([](VtermSession& s) { s.Character('a'); }, "Hub #1's AKA", "hub address entry");
  each([](VtermSession& s) { s.Key(VTERM_KEY_ESCAPE); }, "Hub Information", "hub list", "Hub #1's AKA");
  each([](VtermSession& s) { s.Character('q'); }, "Config Options", "main menu at last", "Quit to Main Menu");
  // The hub added has no AreaFix name: the review refuses to save and asks
  // only whether to quit.
  each([](VtermSession& s) { s.Key(VTERM_KEY_ESCAPE); }, "Not saved: no AreaFix name for hub 1", "review");
  each([](VtermSession&) {}, "Do you wish to quit ZRBSetup?", "quit question");
  for (VtermSession* s : {&tall, &small}) {
    s->Character('y');
    ASSERT_TRUE(s->WaitForExit()) << s->Dump();
    EXPECT_EQ(s->Exit()->code, 0);
  }
}

// A hub's packet password typed in the real program: masked on every screen
// and in all the terminal was sent, saved into ZORBLIN.INI beside what the
// file held, readable by its owner alone. Each key waits for the screen it
// leads to.
TEST(SetupIniEndToEnd, APacketPasswordIsSavedIntoTheIniAndNeverShown) {
  ScratchDirectory directory;
  ConfigRecord config;
  SetConfigDefaults(config);
  config.ownAddress = {2, 5020, 999, 0};
  config.hubs[0] = {{21, 1, 100, 0}, "AreaFix", "FSXPASS"};
  config.hubCount = 1;
  {
    const ConfigBytes bytes = EncodeConfig(config);
    std::ofstream(directory.Path() / "ZORBLIN.CFG", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::ofstream(directory.Path() / "ZORBLIN.INI") << "; kept as it is\n[hub 1]\nfuture = 1\n";
    fs::permissions(directory.Path() / "ZORBLIN.INI", fs::perms::owner_read | fs::perms::owner_write);
  }
  SessionOptions options;
  options.program = ZORBLIN_SETUP;
  options.workingDirectory = directory.Path();
  VtermSession s(options);
  const auto gone = [&](std::string_view text) {
    return s.WaitUntil([&] { return s.ScreenText().find(text) == std::string::npos; });
  };
  ASSERT_TRUE(s.WaitForText("Config Options")) << s.Dump();
  s.Key(VTERM_KEY_DOWN);
  s.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(s.WaitForText("1) 21:1/100.0")) << s.Dump();
  s.Character(U'1');
  ASSERT_TRUE(s.WaitForText("Network & Sending")) << s.Dump();
  for (int i = 0; i < 6; ++i) s.Key(VTERM_KEY_DOWN);
  s.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(s.WaitForText("Our AKA:  2:5020/999 (none known)")) << s.Dump();
  ASSERT_TRUE(s.WaitForText("No fsxnet address known; sent from")) << s.Dump();
  for (int i = 0; i < 4; ++i) s.Key(VTERM_KEY_DOWN);
  s.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(s.WaitForText("The packet password at this hub")) << s.Dump();
  for (const char c : std::string("PKT9PW")) s.Character(static_cast<char32_t>(c));
  ASSERT_TRUE(s.WaitForText("-> ******")) << s.Dump();
  s.Key(VTERM_KEY_ENTER);
  ASSERT_TRUE(s.WaitForText("Pkt pwd:  ********")) << s.Dump();
  s.Key(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(gone("Pkt pwd:")) << s.Dump();
  s.Key(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(gone("Hub #1's AKA")) << s.Dump();
  s.Character(U'q');
  ASSERT_TRUE(gone("Quit to Main Menu")) << s.Dump();
  s.Key(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(s.WaitForText("Do you wish to save this configuration?")) << s.Dump();
  s.Character(U'y');
  ASSERT_TRUE(s.WaitForText("Do you wish to quit ZRBSetup?")) << s.Dump();
  s.Character(U'y');
  ASSERT_TRUE(s.WaitForExit()) << s.Dump();
  EXPECT_EQ(s.Exit()->code, 0);
  EXPECT_EQ(s.TerminalOutput().find("PKT9PW"), std::string::npos);

  const fs::path file = directory.Path() / "ZORBLIN.INI";
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600U);
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
            "; kept as it is\n[hub 1]\nfuture = 1\npacket password = PKT9PW\n");
}

}  // namespace
}  // namespace zorblin::e2e
