// File echos end to end: `zorblin` on the demo FIDONET.NA with FILEBONE.NA
// beside it, an fsxNet hub whose file list ZORBLIN.INI names, in a
// pseudo-terminal under libvterm. ALT-F between a network's echos and file
// echos, ALT-N between the networks' file echos, the tagged window, and
// leaving, which asks AreaFix for echos only.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/config/config_record.h"
#include "platform/doubles/map_environment.h"
#include "platform/files/file_system.h"
#include "tests/browser_e2e/browser_e2e_support.h"
#include "tests/e2e/support/vterm_session.h"
#include "tests/support/hub_config.h"

namespace zorblin::e2e {
namespace {

class FileEchoLists : public DemoScratchDirectory {
 public:
  FileEchoLists() : DemoScratchDirectory("zorblin-file-echos-e2e-XXXXXX", {"FIDONET.NA"}) {
    std::filesystem::create_directory(Path() / "netmail");
    platform::MapEnvironment environment;
    WriteConfig(platform::FileSystem(Path(), environment), testing::FidoAndFsxHubs("DEMOPASS", "FSXPASS").Record());
    std::ofstream(Path() / "ZORBLIN.INI") << "[hub 2]\naka = 21:1/105\n[network fsxnet]\nfile list = FSX_FILE.NA\n";
    std::filesystem::permissions(Path() / "ZORBLIN.INI",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::ofstream(Path() / "fsxnet.na") << "FSX_GEN              General Chat + More..\n";
    std::ofstream(Path() / "filebone.na") << "; FidoNet's file echos\r\n"
                                             "Area NODEDIFF     0 !  Nodelist difference files\r\n"
                                             "Area FIDONEWS     0 !  FidoNews weekly\r\n";
    std::ofstream(Path() / "FSX_FILE.NA") << "FSX_DAT    fsxNet info pack\nFSX_NODE   fsxNet nodelist\n";
  }
};

class FileEchosEndToEnd : public ::testing::Test {
 protected:
  SessionOptions Options() const {
    SessionOptions options;
    options.program = ZORBLIN_BROWSER;
    options.workingDirectory = demo.Path();
    return options;
  }
  FileEchoLists demo;
};

TEST_F(FileEchosEndToEnd, AltFTagsFileEchosInTwoNetworksAndLeavingAsksAreaFixForEchosOnly) {
  VtermSession s(Options());
  ASSERT_TRUE(s.WaitForText("Echos of fidonet")) << s.Dump();
  ASSERT_TRUE(s.WaitForText("ESC - EXIT!")) << s.Dump();
  s.Settle();
  PressAndSettle(s, [&] { s.Character('f', VTERM_MOD_ALT); });
  ASSERT_TRUE(s.WaitForRowText(3, "File echos of fidonet")) << s.Dump();
  ASSERT_TRUE(s.WaitForRowText(4, "NODEDIFF")) << s.Dump();
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_HOME); });
  PressAndSettle(s, [&] { s.Character(' '); });  // NODEDIFF
  PressAndSettle(s, [&] { s.Character('n', VTERM_MOD_ALT); });
  ASSERT_TRUE(s.WaitForRowText(3, "File echos of fsxnet")) << s.Dump();
  ASSERT_TRUE(s.WaitForRowText(5, "FSX_NODE")) << s.Dump();
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_END); });
  PressAndSettle(s, [&] { s.Character(' '); });  // FSX_NODE

  // The tagged window of fsxNet's file echos.
  PressAndSettle(s, [&] { s.Character('?'); });
  ASSERT_TRUE(s.WaitForRowText(21, "fsxnet")) << s.Dump();
  EXPECT_NE(s.RowText(4).find("FSX_NODE"), std::string::npos) << s.Dump();
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_ESCAPE); });

  // Back to fsxNet's echos; an echo tagged there is what AreaFix is asked.
  PressAndSettle(s, [&] { s.Character('f', VTERM_MOD_ALT); });
  ASSERT_TRUE(s.WaitForRowText(3, "Echos of fsxnet")) << s.Dump();
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_HOME); });
  PressAndSettle(s, [&] { s.Character(' '); });  // FSX_GEN
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_ESCAPE); });
  ASSERT_TRUE(s.WaitForRowText(21, "fsxnet")) << s.Dump();
  EXPECT_NE(s.RowText(4).find("FSX_GEN"), std::string::npos) << s.Dump();
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_ESCAPE); });
  ASSERT_TRUE(s.WaitForText("Would you like To AreaFix these echos?")) << s.Dump();
  s.Character('y');
  ASSERT_TRUE(s.WaitForExit()) << s.Dump();
  EXPECT_EQ(s.Exit()->code, 5);

  const std::string fsxnet = demo.Read("netmail/2.msg");
  ASSERT_GT(fsxnet.size(), 190U) << s.Dump();
  EXPECT_NE(fsxnet.find("\r+FSX_GEN\r---\r"), std::string::npos);
  EXPECT_EQ(fsxnet.find("FSX_NODE"), std::string::npos);
  EXPECT_EQ(fsxnet.find("NODEDIFF"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(demo.Path() / "netmail/3.msg"));
}

}  // namespace
}  // namespace zorblin::e2e
