// F10 from an installed browser: with the programs installed into a scratch
// prefix (as `make install DESTDIR=...` puts them), zorblin finds and runs
// the zrbsetup beside it, with nothing in the current directory to help.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/e2e/support/vterm_session.h"

namespace zorblin::e2e {
namespace {

namespace fs = std::filesystem;

class InstalledSetupLaunch : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = fs::temp_directory_path() / ("zorblin-installed-" + std::to_string(::getpid()));
    fs::remove_all(scratch_);
    fs::create_directories(scratch_ / "work");
    const std::string command = "DESTDIR='" + (scratch_ / "root").string() + "' '" ZORBLIN_CMAKE "' --install '" +
                                ZORBLIN_BINARY_DIR "' --prefix /usr/local >'" + (scratch_ / "install.log").string() +
                                "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // The demo's echo list, and no configuration: the defaults read .\FIDONET.NA.
    fs::copy_file(fs::path(ZORBLIN_DEMO_DATA) / "FIDONET.NA", scratch_ / "work" / "FIDONET.NA");
  }
  void TearDown() override { fs::remove_all(scratch_); }

  fs::path Installed(const char* program) const { return scratch_ / "root/usr/local/bin" / program; }

  fs::path scratch_;
};

TEST_F(InstalledSetupLaunch, F10RunsTheZrbsetupBesideTheInstalledBrowser) {
  ASSERT_TRUE(fs::exists(Installed("zrbsetup")));
  ASSERT_FALSE(fs::exists(scratch_ / "work" / "zrbsetup"));

  SessionOptions options;
  options.program = Installed("zorblin").string();
  options.workingDirectory = scratch_ / "work";
  VtermSession s(options);
  ASSERT_TRUE(s.WaitForRowText(3, "Available Echos")) << s.Dump();
  s.Settle();
  s.Key(FunctionKey(10));
  ASSERT_TRUE(s.WaitForRowText(1, "Configuration Editor")) << s.Dump();
  ASSERT_TRUE(s.WaitForText("Config Options")) << s.Dump();
  s.Settle();
  s.Key(VTERM_KEY_ESCAPE);  // nothing edited: the setup program ends at once
  ASSERT_TRUE(s.WaitForRowText(3, "Available Echos")) << s.Dump();
  EXPECT_EQ(s.RowText(1).find("Configuration Editor"), std::string::npos) << s.Dump();
  s.Settle();
  s.Character('x', VTERM_MOD_ALT);
  ASSERT_TRUE(s.WaitForExit()) << s.Dump();
  EXPECT_EQ(s.Exit()->code, 0);
}

}  // namespace
}  // namespace zorblin::e2e
