#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "browser/areafix_flow.h"
#include "browser/echo_info.h"
#include "browser/echo_list.h"
#include "browser/echo_tagging.h"
#include "browser/hub_addresses.h"
#include "browser/network_panes.h"
#include "browser/start_notices.h"
#include "tests/browser/browser_fixture.h"
#include "tests/support/hub_config.h"

namespace zorblin {
namespace {

using platform::keys::AltLetterF;
using platform::keys::AltN;
using platform::keys::Down;
using platform::keys::Escape;
using platform::keys::Home;
using testing::RowBytes;
using testing::ScreenText;

// The sysop of SeveralNetworksTest (a FidoNet and an fsxNet hub) with
// FidoNet's FILEBONE.NA in the RAID layout beside FIDONET.NA, and fsxNet's
// plain file list named in ZORBLIN.INI.
class FileEchosTest : public ::testing::Test {
 protected:
  FileEchosTest() {
    testing::FidoAndFsxHubs("FIRSTPW", "FSXPW").Into(f.t.session.config);
    f.t.test.directory.Write("netmail/1.msg.keep", "");
    f.t.test.directory.Write("fsxnet.na", "FSX_GEN   General Chat\nFSX_BOT   Bots\n");
    f.t.test.directory.Write("FileBone.Na",
                             "; FidoNet file echos\r\n"
                             "Area NODEDIFF     0 !  Nodelist difference files\r\n"
                             "Area FIDONEWS     0 !  FidoNews weekly\r\n"
                             "Area SOFTDIST     0 !  Software distribution\r\n");
    f.t.test.directory.Write("FSX_FILE.NA", "FSX_DAT    fsxNet info pack\nFSX_NODE   fsxNet nodelist\n");
    WriteIni("[network fsxnet]\nfile list = fsx_file.na\n");
    f.SetEchos({"ECHO_A ", "COMMON "});
    f.context.areas.addresses.akas = {{1, 234, 56, 0}, {21, 1, 105, 7}};
  }

  // Readable by its owner alone, as the browser wants a file of passwords.
  void WriteIni(const std::string& text) {
    f.t.test.directory.Write("ZORBLIN.INI", text);
    std::filesystem::permissions(f.t.test.directory.Path() / "ZORBLIN.INI",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }

  void Load() {
    ReadHubAddresses(f.context, true);
    LoadNetworkLists(f.context);
  }

  int Quit() {
    return testing::BrowserFixture::ExitCodeOf([&] { QuitWithAreaFix(f.context); });
  }
  std::string ListTitle() const { return RowBytes(f.Console(), 3, 7, 27); }

  testing::BrowserFixture f;
};

TEST_F(FileEchosTest, AltFShowsTheFileEchosOfTheNetworkShownAndAltNKeepsTheKind) {
  Load();
  ASSERT_NE(f.context.panes.FileEchosOf(0), nullptr);
  ASSERT_NE(f.context.panes.FileEchosOf(1), nullptr);
  f.Keys().Type(AltLetterF);
  f.Check([&] {
    EXPECT_EQ(ListTitle(), "File echos of fidonet");
    EXPECT_EQ(RowBytes(f.Console(), 4, 6, 13), "NODEDIFF");
    EXPECT_EQ(RowBytes(f.Console(), 6, 6, 13), "SOFTDIST");
  });
  f.Keys().Type(AltN);
  f.Check([&] {
    EXPECT_EQ(ListTitle().substr(0, 20), "File echos of fsxnet");
    EXPECT_EQ(RowBytes(f.Console(), 4, 6, 12), "FSX_DAT");
  });
  f.Keys().Type(AltLetterF);
  f.Check([&] {
    EXPECT_EQ(RowBytes(f.Console(), 3, 7, 21), "Echos of fsxnet");
    EXPECT_EQ(RowBytes(f.Console(), 4, 6, 12), "FSX_GEN");
  });
  f.Keys().Type(AltN).Type(AltLetterF).Type(AltLetterF);
  f.Check([&] { EXPECT_EQ(RowBytes(f.Console(), 3, 7, 22), "Echos of fidonet"); });
  f.Keys().Type(Escape);
  RunEchoList(f.context);
  EXPECT_EQ(f.context.panes.ShownKind(), ListKind::Echos);
  EXPECT_TRUE(f.t.test.speaker.Tones().empty());
}

// Tags of file echos are kept per network as echos' are, and never go into
// the AreaFix request of the echos tagged beside them.
TEST_F(FileEchosTest, FileEchosTaggedInTwoNetworksGoToTheFileRobotsApartFromTheAreaFixRequest) {
  Load();
  f.Keys().Type(Home).Type(" ");                              // FidoNet's ECHO_A
  f.Keys().Type(AltLetterF).Type(Home).Type(Down).Type(" ");  // FIDONEWS
  f.Keys().Type(AltN).Type("FSX_N").Type(" ");                // fsxNet's FSX_NODE
  f.Keys().Type("?");
  f.Check([&] {
    EXPECT_EQ(RowBytes(f.Console(), 3, 8, 24), "Tagged File Echos");
    EXPECT_EQ(RowBytes(f.Console(), 4, 6, 13), "FSX_NODE");
    EXPECT_EQ(RowBytes(f.Console(), 21, 13, 18), "fsxnet");
  });
  f.Keys().Type(Escape).Type(Escape);
  RunEchoList(f.context);
  ASSERT_NE(f.context.panes.FileEchosOf(0), nullptr);
  EXPECT_EQ(f.context.panes.FileEchosOf(0)->tagged.Count(), 1);
  EXPECT_EQ(f.context.panes.FileEchosOf(0)->tagged.Slot(1), "FIDONEWS");
  EXPECT_EQ(f.context.panes.FileEchosOf(1)->tagged.Slot(1), "FSX_NODE");
  EXPECT_EQ(TagCountOfAllNetworks(f.context), 3);

  // Leaving while a file list is shown: each list's tags are looked over
  // (FidoNet's echos, its file echos, fsxNet's file echos) and sent, the
  // echos to AreaFix, the file echos of each network to its hub's FileFix.
  f.Keys().Type(Escape).Type(Escape).Type(Escape).Type("y");
  EXPECT_EQ(Quit(), 5);
  const std::string request = f.t.test.directory.Read("netmail/2.msg");
  EXPECT_EQ(request.substr(36, 8), std::string("AreaFix\0", 8));
  EXPECT_NE(request.find("\r+ECHO_A\r"), std::string::npos);
  EXPECT_EQ(request.find("FIDONEWS"), std::string::npos);
  EXPECT_EQ(request.find("FSX_NODE"), std::string::npos);
  const std::string fidoFiles = f.t.test.directory.Read("netmail/3.msg");
  EXPECT_EQ(fidoFiles.substr(36, 8), std::string("FileFix\0", 8));
  EXPECT_NE(fidoFiles.find("\r+FIDONEWS\r---\r"), std::string::npos);
  const std::string fsxFiles = f.t.test.directory.Read("netmail/4.msg");
  EXPECT_EQ(fsxFiles.substr(36, 8), std::string("FileFix\0", 8));
  EXPECT_NE(fsxFiles.find("\r+FSX_NODE\r---\r"), std::string::npos);
  EXPECT_FALSE(f.t.test.directory.Exists("netmail/5.msg"));
}

// The tick processor's FileArea lines: such a file echo is coloured, refused
// when tagged and named so in the information window, in its own network.
TEST_F(FileEchosTest, AFileEchoOfTheTickProcessorIsLinkedHereAndAnEchoOfTheSameTagIsNot) {
  Load();
  f.context.areas.file = "fidoconfig";
  f.context.areas.tags.Add("ECHO_A");
  f.context.areas.fileTags.Add("FIDONEWS", {2});
  f.context.areas.fileTags.Add("FSX_DAT", {21});
  ASSERT_TRUE(SwitchListKind(f.context));
  EXPECT_TRUE(LinkedInShownNetwork(f.context, "FIDONEWS"));
  EXPECT_FALSE(LinkedInShownNetwork(f.context, "FSX_DAT"));
  EXPECT_FALSE(LinkedInShownNetwork(f.context, "ECHO_A")) << "an echo is no file echo";
  TagForLinking(f.context, 1);
  EXPECT_EQ(f.context.Shown().tagged.Count(), 0);
  f.Keys().Type(Home);
  f.Check([&] {
    EXPECT_EQ(RowBytes(f.Console(), 5, 6, 13), "FIDONEWS");
    EXPECT_EQ(testing::RowColours(f.Console(), 5, 6, 6), "0A");
    EXPECT_EQ(testing::RowColours(f.Console(), 6, 6, 6), "07");
  });
  f.Keys().Type(Down).Type("\r");
  f.Check([&] {
    EXPECT_NE(ScreenText(f.Console(), 1, 1, 25, 80).find("FILEBONE.NA Information"), std::string::npos);
    EXPECT_NE(ScreenText(f.Console(), 1, 1, 25, 80).find("FidoNews weekly"), std::string::npos);
    EXPECT_NE(ScreenText(f.Console(), 1, 1, 25, 80).find("Linked here"), std::string::npos);
  });
  f.Keys().Type(Escape).Type("n").Type(Escape);
  RunEchoList(f.context);
  ShowNetwork(f.context, 1, ListKind::FileEchos);
  EXPECT_TRUE(LinkedInShownNetwork(f.context, "FSX_DAT"));
  EXPECT_FALSE(LinkedInShownNetwork(f.context, "FIDONEWS"));
}

TEST_F(FileEchosTest, ANetworkWithoutAFileListSaysSoOnAltF) {
  WriteIni("");
  Load();
  EXPECT_EQ(f.context.panes.FileEchosOf(1), nullptr);
  ShowNetwork(f.context, 1);
  EXPECT_FALSE(SwitchListKind(f.context));
  f.Keys().Type(AltLetterF);
  f.Check([&] {
    EXPECT_NE(ScreenText(f.Console(), 1, 1, 25, 80).find("No file-echo list for fsxnet"), std::string::npos);
  });
  f.Keys().Type(Escape).Type(Escape);
  RunEchoList(f.context);
  EXPECT_EQ(f.context.panes.ShownKind(), ListKind::Echos);
  // ALT-N among file echos skips a network without them: back to FidoNet's.
  ShowNetwork(f.context, 0, ListKind::FileEchos);
  EXPECT_FALSE(ShowNextNetwork(f.context));
}

// A list of the other kind is refused by its lines, named in a notice,
// never read as the kind it was given as.
TEST_F(FileEchosTest, AListOfTheOtherKindIsRefusedAndNamed) {
  f.t.test.directory.Write("fsxnet.na", "Area FSX_DAT 0 ! Info pack\nArea FSX_NODE 0 ! Nodelist\n");
  f.t.test.directory.Write("FileBone.Na", ",RU.TALK,Talk,2:5020/1\n,SU.GENERAL,General,2:5020/2\n");
  Load();
  EXPECT_FALSE(SeveralNetworks(f.context));
  EXPECT_EQ(f.context.panes.FileEchosOf(0), nullptr);
  EXPECT_EQ(f.context.startNotices,
            (std::vector<std::string>{
                "FSXNET.NA is a list of file echos (\"Area TAG 0 ...\" lines), not of echos: not read; fsxnet is not "
                "listed",
                "", "FILEBONE.NA is a list of echos, not of file echos: not read as a file list"}));
}

TEST_F(FileEchosTest, AFileListNamedAsTheEchoListIsThatEchoList) {
  WriteIni("[network fsxnet]\nfile list = FSXNET.NA\n");
  Load();
  EXPECT_EQ(f.context.panes.FileEchosOf(1), nullptr);
  EXPECT_EQ(f.context.startNotices,
            (std::vector<std::string>{"FSXNET.NA is a list of echos, not of file echos: not read as a file list"}));
}

}  // namespace
}  // namespace zorblin
