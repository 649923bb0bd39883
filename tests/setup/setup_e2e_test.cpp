// The setup program end to end: `zrbsetup` in a pseudo-terminal under
// libvterm, keys as a terminal sends them, in a directory without
// ZORBLIN.CFG.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/config/config_record.h"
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

}  // namespace
}  // namespace zorblin::e2e
