#include "index/lists/network_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/config/networks.h"
#include "index/lists/network_list_line.h"
#include "index/lists/network_lists.h"
#include "platform/doubles/test_machine.h"

namespace zorblin {
namespace {

const Network kFsxnet{"fsxnet", "fsxnet", {21}, "FSXNET.NA"};
const Network kAmiganet{"amiganet", "amiganet", {39}, "AMIGANET.NA"};
const Network kScinet{"scinet", "scinet", {77}, "SCINET.NA"};

// Lines as the othernets publish them, each read on its own.
TEST(NetworkListLine, EachLayoutGivesTagAndDescription) {
  struct Case {
    const Network* network;
    std::string line;
    std::string tag;
    std::string description;
  };
  const Case cases[] = {
      // padded with blanks to column 22
      {&kFsxnet, "FSX_GEN              General Chat + More..", "FSX_GEN", "General Chat + More.."},
      {&kFsxnet, "FSX_FIL              File Announcements \r", "FSX_FIL", "File Announcements"},
      // the network's name inside a title that is not a prefix stays
      {&kFsxnet, "FSX_TST              fsxNet Test Arena", "FSX_TST", "fsxNet Test Arena"},
      // a dash between tag and title
      {&kFsxnet, "TQW_ADS         - BBS Adverts", "TQW_ADS", "BBS Adverts"},
      {&kFsxnet, "TQW_X\t-\tTabbed", "TQW_X", "Tabbed"},
      // one blank only
      {&kFsxnet, "WWIV_GENCHAT General Chat", "WWIV_GENCHAT", "General Chat"},
      // a dash that belongs to the title
      {&kFsxnet, "ART_ECHO  -=Art=- corner", "ART_ECHO", "-=Art=- corner"},
      // the network's name before every title
      {&kAmiganet, "AMY_GEN    AmigaNet: General Amiga chat", "AMY_GEN", "General Amiga chat"},
      {&kScinet, "SCI_PHYS   SciNet - Physics", "SCI_PHYS", "Physics"},
      {&kScinet, "SCI_BIO    scinet:Biology", "SCI_BIO", "Biology"},
      // a tag with no title
      {&kFsxnet, "FSX_LONE", "FSX_LONE", ""},
      {&kFsxnet, "FSX_DASH   -", "FSX_DASH", ""},
  };
  for (const Case& c : cases) {
    const auto entry = ReadNetworkListLine(c.line, *c.network);
    ASSERT_TRUE(entry) << c.line;
    EXPECT_EQ(entry->tag, c.tag) << c.line;
    EXPECT_EQ(entry->description, c.description) << c.line;
  }
}

TEST(NetworkListLine, LinesThatAreNoAreaAreSkipped) {
  const std::vector<std::string> junk = {
      "",
      "   ",
      "\r",
      "; fsxNet echo list",
      "# generated 2026-05-01",
      "   indented continuation",
      "\tFSX_TAB   tab-indented",
      "--------------------------------------",
      "======================",
      "netmail     Netmail area",
      "NETMAIL",
  };
  for (const std::string& line : junk) EXPECT_FALSE(ReadNetworkListLine(line, kFsxnet)) << '"' << line << '"';
}

TEST(NetworkList, ATitleNameSharedByEveryAreaIsDroppedButNotWhenOneLacksIt) {
  NetworkList shared;
  for (const char* line : {"SCI_PHYS  SciNet Physics", "SCI_CHEM  SCINET Chemistry", "; comment"}) {
    AddNetworkListLine(shared, line, kScinet);
  }
  DropSharedNetworkName(shared, kScinet);
  EXPECT_EQ(shared.descriptions.Texts(), (std::vector<std::string>{"Physics", "Chemistry"}));
  EXPECT_EQ(shared.skipped, 1);

  NetworkList mixed;
  for (const char* line : {"FSX_TST   fsxNet Test Arena", "FSX_GEN   General Chat"}) {
    AddNetworkListLine(mixed, line, kFsxnet);
  }
  DropSharedNetworkName(mixed, kFsxnet);
  EXPECT_EQ(mixed.descriptions.Texts(), (std::vector<std::string>{"fsxNet Test Arena", "General Chat"}));
}

TEST(NetworkList, AFileIsReadWholeInItsOrderWithLfOrCrLf) {
  platform::TestMachine pc;
  pc.directory.Write("lists/dorenet.na",
                     "DN_GEN        - General chat\n"
                     "netmail       - Netmail\r\n"
                     "\n"
                     "DN_ADS        - Adverts\r\n");
  const Network dorenet{"dorenet", "dorenet", {44}, "DORENET.NA"};
  const NetworkList list = ReadNetworkList(pc.files, "lists/DORENET.NA", dorenet);
  ASSERT_EQ(list.tags.Count(), 2);
  EXPECT_EQ(list.tags.Tag(0), "DN_GEN");
  EXPECT_EQ(list.tags.Tag(1), "DN_ADS");
  EXPECT_EQ(list.descriptions.Texts(), (std::vector<std::string>{"General chat", "Adverts"}));
  EXPECT_EQ(list.skipped, 2);
}

// A network whose list is the Russian region's comma list: its echos read
// by that format, its descriptions in code page 866 (the default of the
// format) or in the charset the network names.
TEST(NetworkList, ACommaListIsReadByItsFormatAndInItsCharset) {
  const std::string talk866 = "\x8E\xA1\xE9\xA8\xA9 \xE0\xA0\xA7\xA3\xAE\xA2\xAE\xE0";
  platform::TestMachine pc;
  pc.directory.Write("lists/echo5020.lst", "; XOFCELIST\r\n"
                                           "2:5020/52,RU.TALK," + talk866 + ",2:5020/1,M,0\r\n"
                                           "broken line\r\n"
                                           "x,SU.GENERAL,\"General, all of it\",a,b,c\r\n");
  Network r50{"r50", "r50", {2}, "echo5020.lst"};
  NetworkList list = ReadNetworkList(pc.files, "lists/echo5020.lst", r50);
  ASSERT_EQ(list.tags.Count(), 2);
  EXPECT_EQ(list.tags.Tag(0), "RU.TALK");
  EXPECT_EQ(list.tags.Tag(1), "SU.GENERAL");
  EXPECT_EQ(list.descriptions.Texts(), (std::vector<std::string>{"Общий разговор", "General, all of it"}));
  EXPECT_EQ(list.skipped, 1);
  r50.charset = platform::TextCharset::Cp437;
  list = ReadNetworkList(pc.files, "lists/echo5020.lst", r50);
  EXPECT_EQ(list.descriptions.Text(0), talk866);
}

// A comma list knows no end-of-file mark: a Ctrl-Z spoils its own line, which
// is told with the other lines not understood. A *.NA list keeps the DOS rule
// and names what the mark left unread.
TEST(NetworkList, ACtrlZIsJunkInACommaListAndTheEndOfANaList) {
  platform::TestMachine pc;
  pc.directory.Write("echo50.lst", "x,RU.ONE,One,a,b,c\r\n"
                                   "x,RU.TW\x1AO,Two,a,b,c\r\n"
                                   "x,RU.THREE,Three,a,b,c\r\n"
                                   "\x1A\r\n"
                                   "x,RU.FOUR,Four\x1A,a,b,c\r\n"
                                   "x,RU.FIVE,Five,a,b,c\r\n\x1A");
  const Network r50{"r50", "r50", {2}, "echo50.lst"};
  const NetworkList comma = ReadNetworkList(pc.files, "echo50.lst", r50);
  ASSERT_EQ(comma.tags.Count(), 3);
  EXPECT_EQ(comma.tags.Tag(2), "RU.FIVE");
  EXPECT_EQ(NetworkListNotices("echo50.lst", comma),
            (std::vector<std::string>{"echo50.lst: 2 lines were not understood and skipped"}));

  pc.directory.Write("fsxnet.na", "FSX_GEN General\r\n\x1A" "FSX_BOT Bots\r\nFSX_NET Net\r\n");
  const Network fsxnet{"fsxnet", "fsxnet", {21}, "FSXNET.NA"};
  const NetworkList na = ReadNetworkList(pc.files, "fsxnet.na", fsxnet);
  ASSERT_EQ(na.tags.Count(), 1);
  EXPECT_EQ(NetworkListNotices("FSXNET.NA", na),
            (std::vector<std::string>{"FSXNET.NA: 2 lines after an end-of-file mark were not read"}));
}

// The progress mark hears every 64th line, and a list read in a format its
// name does not say (FIDONET.NA holding a comma list).
TEST(NetworkList, AFormatGivenByTheCallerAndTheProgressOfTheRead) {
  platform::TestMachine pc;
  std::string text;
  for (int i = 0; i < 130; ++i) text += ",ECHO" + std::to_string(i) + ",Echo " + std::to_string(i) + "\r\n";
  pc.directory.Write("FIDONET.NA", text);
  const Network fidonet{"fidonet", "fidonet", {1, 2}, "FIDONET.NA"};
  std::vector<std::uint16_t> steps;
  const NetworkList list = ReadNetworkList(pc.files, "FIDONET.NA", fidonet, CommaListFormat::Echolist,
                                           [&steps](std::uint16_t line) { steps.push_back(line); });
  ASSERT_EQ(list.tags.Count(), 130);
  EXPECT_EQ(list.tags.Tag(129), "ECHO129");
  EXPECT_EQ(list.descriptions.Text(129), "Echo 129");
  EXPECT_EQ(steps, (std::vector<std::uint16_t>{0, 64, 128}));
  EXPECT_TRUE(NetworkListNotices("FIDONET.NA", list).empty());
}

TEST(NetworkLists, EveryNetworkWithAHubAndAListBesideFidonetNaInAnyCase) {
  platform::TestMachine pc;
  pc.directory.Write("na/fsxnet.na", "FSX_GEN  General\n");
  pc.directory.Write("na/TqwNet.Na", "TQW_GEN  - General\n");
  pc.directory.Write("na/AMIGANET.NA", "AMY_GEN  General\n");  // no hub of AmigaNet
  pc.directory.Write("na/FIDONET.NA", "ECHO_A  A\n");
  const NetworkTable table = NetworkTable::BuiltIn();
  // A hub of each of FidoNet, tqwNet, fsxNet (twice), WWIVnet (no list) and
  // a network the table does not know.
  const auto found =
      FindNetworkLists(pc.files, "na/", table, {"fidonet", "tqwnet", "fsxnet", "wwivnet", "fsxnet", "zone999"});
  ASSERT_EQ(found.size(), 2U);
  EXPECT_EQ(found[0].network.name, "tqwnet");
  EXPECT_EQ(found[1].network.name, "fsxnet");
  EXPECT_EQ(ReadNetworkList(pc.files, found[0].path, found[0].network).tags.Tag(0), "TQW_GEN");
}

}  // namespace
}  // namespace zorblin
