#include "index/lists/file_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/config/networks.h"
#include "index/lists/file_list_line.h"
#include "index/lists/list_kind.h"
#include "index/lists/network_lists.h"
#include "platform/doubles/test_machine.h"
#include "tests/support/screen_capture.h"

namespace zorblin {
namespace {

const Network kFidonet{"fidonet", "fidonet", {1, 2, 3, 4, 5, 6}, "FIDONET.NA"};
const Network kTqwnet{"tqwnet", "tqwnet", {1337}, "TQWNET.NA"};

std::vector<std::string> Tags(const FileEchoList& list) {
  std::vector<std::string> tags;
  for (int index = 0; index < list.areas.tags.Count(); ++index) tags.emplace_back(list.areas.tags.Tag(index));
  return tags;
}

// RAID area lines as FILEBONE.NA and the othernets write them, each read on
// its own: the level and the flags are no part of the description.
TEST(FileListLine, RaidAreaLinesGiveTagAndDescription) {
  struct Case {
    std::string line;
    std::string tag;
    std::string description;
  };
  const Case cases[] = {
      {"Area NODEDIFF     0 !    FidoNet Nodelist Difference files", "NODEDIFF", "FidoNet Nodelist Difference files"},
      {"AREA FSX_DAT 0 ! fsxNet Info Pack\r", "FSX_DAT", "fsxNet Info Pack"},
      {"area snews\t10\t*\tFidoNews weekly", "snews", "FidoNews weekly"},
      // no flags: the description starts at once
      {"Area WINNET  0  Windows networking", "WINNET", "Windows networking"},
      // no level either
      {"Area AGN_BIN  AgoraNet binaries", "AGN_BIN", "AgoraNet binaries"},
      // flags of several marks, a description with a digit first
      {"Area 3DFX  0 !* 3D graphics drivers", "3DFX", "3D graphics drivers"},
      // an area with no description
      {"Area LONELY 0 !", "LONELY", ""},
  };
  for (const Case& c : cases) {
    const FileListLine read = ReadFileListLine(c.line, FileListLayout::Raid, kFidonet);
    ASSERT_EQ(read.kind, FileListLine::Kind::Entry) << c.line;
    EXPECT_EQ(read.entry.tag, c.tag) << c.line;
    EXPECT_EQ(read.entry.description, c.description) << c.line;
  }
}

TEST(FileListLine, EachLineOfEachLayoutIsAnAreaARemarkAContinuationOrJunk) {
  using Kind = FileListLine::Kind;
  struct Case {
    FileListLayout layout;
    std::string line;
    Kind kind;
  };
  const Case cases[] = {
      {FileListLayout::Raid, "; FILEBONE.NA -- the FidoNet file echos", Kind::Remark},
      {FileListLayout::Raid, "% Area     Lvl Flg Description", Kind::Remark},
      {FileListLayout::Raid, "", Kind::Remark},
      {FileListLayout::Raid, "\r", Kind::Remark},
      {FileListLayout::Raid, "------------------------------------", Kind::Remark},
      {FileListLayout::Raid, "      and the nodelist segments too", Kind::Continuation},
      {FileListLayout::Raid, "  Area INDENTED 0 ! an area all the same", Kind::Entry},
      {FileListLayout::Raid, "NODELIST  The nodelist", Kind::Junk},
      {FileListLayout::Raid, "Area", Kind::Junk},
      {FileListLayout::Raid, "Area --- 0 ! no tag", Kind::Junk},
      {FileListLayout::Plain, "TQW_FILES   - tqwNet file releases", Kind::Entry},
      {FileListLayout::Plain, "# tqwNet file echos", Kind::Remark},
      {FileListLayout::Plain, "\twrapped text", Kind::Continuation},
      {FileListLayout::Plain, "\xB0\xB1\xB2 garbage", Kind::Junk},
      {FileListLayout::Plain, "TQW\xB0 x", Kind::Junk},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadFileListLine(c.line, c.layout, kTqwnet).kind, c.kind) << '"' << c.line << '"';
  }
}

// FILEBONE.NA in the RAID layout: a header, a description wrapped onto an
// indented line, one far longer than a line, junk named once with the
// first of its lines, CR LF and LF mixed, a Ctrl-Z ending the text.
TEST(FileEchoList, ARaidListIsReadWithItsWrappedAndOverLongDescriptionsAndItsJunkNamed) {
  platform::TestMachine pc;
  const std::string longDescription(700, 'x');
  pc.directory.Write("na/filebone.na",
                     ";\r\n"
                     "; FILEBONE.NA  FidoNet file echo list\r\n"
                     "%  Area     Level Flags Description\r\n"
                     "   -- generated weekly --\r\n"
                     "Area NODEDIFF     0 !  Nodelist difference\r\n"
                     "                       files, every Friday\r\n"
                     "Area FIDONEWS     0 !  FidoNews\n"
                     "this line is junk\r\n"
                     "Area LONGONE      0 !  " +
                         longDescription +
                         "\r\n"
                         "Area AFTERLONG    0 !  Read after it\r\n"
                         "\r\n"
                         "     a stray indented line\r\n"
                         "Area\r\n"
                         "Area LAST         0 !  The last\r\n"
                         "\x1A"
                         "Area UNREAD  0 ! after the mark\r\n");
  const FileEchoList list = ReadFileEchoList(pc.files, "na/FILEBONE.NA", kFidonet);
  EXPECT_EQ(list.layout, FileListLayout::Raid);
  EXPECT_EQ(Tags(list), (std::vector<std::string>{"NODEDIFF", "FIDONEWS", "LONGONE", "AFTERLONG", "LAST"}));
  ASSERT_EQ(list.areas.descriptions.Count(), 5U);
  EXPECT_EQ(list.areas.descriptions.Text(0), "Nodelist difference files, every Friday");
  EXPECT_EQ(list.areas.descriptions.Text(1), "FidoNews");
  EXPECT_EQ(list.areas.descriptions.Text(2), longDescription);
  EXPECT_EQ(list.areas.descriptions.Text(3), "Read after it");
  EXPECT_EQ(list.junkLines, 3);
  EXPECT_EQ(list.firstJunkLine, 8U);
  EXPECT_EQ(FileEchoListNotices("FILEBONE.NA", list),
            (std::vector<std::string>{"FILEBONE.NA: 3 lines were not understood and skipped (line 8 the first)",
                                      "FILEBONE.NA: 1 line after an end-of-file mark was not read"}));
}

// tqwNet's plain list, named ".na" like its echo list: tag and description,
// the network's name before each title dropped as in its echo list.
TEST(FileEchoList, APlainListIsReadLikeAnOthernetsEchoList) {
  platform::TestMachine pc;
  pc.directory.Write("TQW_FILE.NA",
                     "# tqwNet file echos\n"
                     "TQW_FILES     - tqwNet: File releases\n"
                     "TQW_ART       - tqwNet: ANSI art packs\n"
                     "               and ASCII ones\n"
                     "\xB0\xB1 noise\n"
                     "TQW_NODES     - tqwNet: Nodelist\n");
  const FileEchoList list = ReadFileEchoList(pc.files, "TQW_FILE.NA", kTqwnet);
  EXPECT_EQ(list.layout, FileListLayout::Plain);
  EXPECT_EQ(Tags(list), (std::vector<std::string>{"TQW_FILES", "TQW_ART", "TQW_NODES"}));
  EXPECT_EQ(list.areas.descriptions.Texts(),
            (std::vector<std::string>{"File releases", "ANSI art packs and ASCII ones", "Nodelist"}));
  EXPECT_EQ(FileEchoListNotices("TQW_FILE.NA", list),
            (std::vector<std::string>{"TQW_FILE.NA: 1 line was not understood and skipped (line 5)"}));
}

// Which kind a list is, by its lines: a RAID list is never an echo list, a
// comma list always one; a plain list says neither.
TEST(ListKind, TheLinesTellAFileEchoListFromAnEchoList) {
  platform::TestMachine pc;
  pc.directory.Write("raid.na", "; header\n%comment\nArea NODEDIFF 0 ! Nodediff\nArea FIDONEWS 0 ! News\n");
  pc.directory.Write("plain.na", "FSX_GEN   General chat\nFSX_BOT   Bots\n");
  pc.directory.Write("echolist.txt", "; echolist\n,RU.TALK,Talk,2:5020/1\n,SU.GENERAL,General,2:5020/2\n");
  pc.directory.Write("mixed.na", "FSX_GEN General\nFSX_BOT Bots\nArea FSX_DAT 0 ! Info\n");
  EXPECT_TRUE(HoldsFileEchoList(OpeningListLines(pc.files, "raid.na")));
  EXPECT_FALSE(HoldsCommaEchoList(OpeningListLines(pc.files, "raid.na")));
  EXPECT_FALSE(HoldsFileEchoList(OpeningListLines(pc.files, "plain.na")));
  EXPECT_FALSE(HoldsCommaEchoList(OpeningListLines(pc.files, "plain.na")));
  EXPECT_TRUE(HoldsCommaEchoList(OpeningListLines(pc.files, "echolist.txt")));
  EXPECT_FALSE(HoldsFileEchoList(OpeningListLines(pc.files, "echolist.txt")));
  // One "Area" line among echos is no file list.
  EXPECT_FALSE(HoldsFileEchoList(OpeningListLines(pc.files, "mixed.na")));
  EXPECT_EQ(FileListAsEchoListNotice("FSX_FILE.NA"),
            "FSX_FILE.NA is a list of file echos (\"Area TAG 0 ...\" lines), not of echos: not read");
  EXPECT_EQ(EchoListAsFileListNotice("ECHOLIST.TXT"),
            "ECHOLIST.TXT is a list of echos, not of file echos: not read as a file list");
}

// Real echo lists are never taken for file lists: the demo's FIDONET.NA,
// and a published one where this machine has it.
TEST(ListKind, RealEchoListsAreEchoLists) {
  platform::TestMachine pc;
  const std::string demo = std::string(ZORBLIN_SOURCE_DIR) + "/demo/data/FIDONET.NA";
  EXPECT_FALSE(HoldsFileEchoList(OpeningListLines(pc.files, demo)));
  EXPECT_FALSE(HoldsCommaEchoList(OpeningListLines(pc.files, demo)));
  const auto folder = testing::RealDataPath("vision3");
  if (!folder) GTEST_SKIP() << "the published sample files are not on this machine";
  const std::string published = (*folder / "fidonet.na").string();
  EXPECT_EQ(OpeningListLines(pc.files, published).size(), 32U);
  EXPECT_FALSE(HoldsFileEchoList(OpeningListLines(pc.files, published)));
}

TEST(FileEchoList, FidoNetsFileBoneIsFoundInAnyCaseAndAnOthernetsOnlyWhenNamed) {
  platform::TestMachine pc;
  pc.directory.Write("na/FileBone.Na", "Area NODEDIFF 0 ! Nodediff\n");
  pc.directory.Write("na/TQWNET.NA", "TQW_GEN General\n");
  const NetworkTable table = NetworkTable::BuiltIn();
  EXPECT_EQ(FindFileEchoList(pc.files, "na/", *table.Named("fidonet")), "na/FILEBONE.NA");
  EXPECT_EQ(FindFileEchoList(pc.files, "na/", *table.Named("tqwnet")), "");
  Network tqwnet = *table.Named("tqwnet");
  tqwnet.fileListFile = "tqw_file.na";
  EXPECT_EQ(FindFileEchoList(pc.files, "na/", tqwnet), "");  // named, but not there
  pc.directory.Write("na/TQW_FILE.NA", "TQW_FILES File releases\n");
  EXPECT_EQ(FindFileEchoList(pc.files, "na/", tqwnet), "na/tqw_file.na");
}

}  // namespace
}  // namespace zorblin
