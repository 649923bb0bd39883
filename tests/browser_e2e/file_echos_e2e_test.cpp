// File echos end to end: `zorblin` on the demo FIDONET.NA with FILEBONE.NA
// beside it, an fsxNet hub whose file list ZORBLIN.INI names, in a
// pseudo-terminal under libvterm. ALT-F between a network's echos and file
// echos, ALT-N between the networks' file echos, the tagged window, and
// leaving, which asks AreaFix for echos and each hub's FileFix for file
// echos; ALT-R of the next run names the FileFix requests.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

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

TEST_F(FileEchosEndToEnd, AltFTagsFileEchosInTwoNetworksAndLeavingAsksAreaFixAndFileFixApart) {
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

  // Leaving: each list's tags are looked over in turn.
  const std::vector<std::pair<const char*, const char*>> reviews = {
      {"Tagged File Echos", "NODEDIFF"}, {"Tagged Echos", "FSX_GEN"}, {"Tagged File Echos", "FSX_NODE"}};
  for (const auto& [title, tag] : reviews) {
    PressAndSettle(s, [&] { s.Key(VTERM_KEY_ESCAPE); });
    ASSERT_TRUE(s.WaitForRowText(4, tag)) << tag << "\n" << s.Dump();
    EXPECT_NE(s.RowText(3).find(title), std::string::npos) << s.Dump();
  }
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_ESCAPE); });
  ASSERT_TRUE(s.WaitForText("Would you like To AreaFix these echos?")) << s.Dump();
  s.Character('y');
  ASSERT_TRUE(s.WaitForExit()) << s.Dump();
  EXPECT_EQ(s.Exit()->code, 5);

  // FidoNet's file echos to its hub's FileFix, fsxNet's echos to its hub's
  // AreaFix, fsxNet's file echos to that hub's FileFix.
  const std::string fidoFiles = demo.Read("netmail/2.msg");
  const std::string fsxEchos = demo.Read("netmail/3.msg");
  const std::string fsxFiles = demo.Read("netmail/4.msg");
  ASSERT_GT(fidoFiles.size(), 190U) << s.Dump();
  ASSERT_GT(fsxEchos.size(), 190U) << s.Dump();
  ASSERT_GT(fsxFiles.size(), 190U) << s.Dump();
  EXPECT_EQ(fidoFiles.substr(36, 8), std::string("FileFix\0", 8));
  EXPECT_NE(fidoFiles.find("\r+NODEDIFF\r---\r"), std::string::npos);
  EXPECT_EQ(fsxEchos.substr(36, 8), std::string("AreaFix\0", 8));
  EXPECT_NE(fsxEchos.find("\r+FSX_GEN\r---\r"), std::string::npos);
  EXPECT_EQ(fsxFiles.substr(36, 8), std::string("FileFix\0", 8));
  EXPECT_NE(fsxFiles.find("\r+FSX_NODE\r---\r"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(demo.Path() / "netmail/5.msg"));
  std::string history;
  for (const std::string& line : s.History()) history += line + "\n";
  EXPECT_NE(history.find("FileFix request for 1:234/5: 1 line"), std::string::npos) << history;
  EXPECT_NE(history.find("AreaFix request for 21:1/100: 1 line"), std::string::npos) << history;
  EXPECT_NE(history.find("FileFix request for 21:1/100: 1 line"), std::string::npos) << history;

  // The next run's ALT-R names each FileFix request.
  VtermSession again(Options());
  ASSERT_TRUE(again.WaitForText("ESC - EXIT!")) << again.Dump();
  again.Settle();
  PressAndSettle(again, [&] { again.Character('r', VTERM_MOD_ALT); });
  EXPECT_TRUE(again.WaitForText("FileFix request for 1:234/5")) << again.Dump();
  EXPECT_TRUE(again.WaitForText("FileFix request for 21:1/100")) << again.Dump();
  PressAndSettle(again, [&] { again.Key(VTERM_KEY_ESCAPE); });
  again.Character('x', VTERM_MOD_ALT);
  EXPECT_TRUE(again.WaitForExit()) << again.Dump();
}

}  // namespace
}  // namespace zorblin::e2e
