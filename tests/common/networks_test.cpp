/*
 * Tests the network table in three parts. The first is the built-in entries, found by zone and by
 * name. The second is ParseZones on zone lists. The third is ReadNetworks, which starts from the
 * built-in table and applies each [network name] section of ZORBLIN.INI. A section may change a
 * network's list, file list, zones, domain or charset, or add a new network. A bad value keeps the
 * value it would have replaced and adds a notice that names its INI line and ends in "not used".
 */
#include "common/config/networks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/config/ini_file.h"

namespace zorblin {
namespace {

// In these cases the name and the domain are the same string, and the list file is the upper-cased
// name with ".NA". Zones 7 and 65535 belong to no network, and ForZone gives nullptr for them.
TEST(Networks, TheBuiltInTableNamesEachKnownNetworkByItsZones) {
  struct Case {
    std::uint16_t zone;
    const char* name;  // null: no network claims the zone
    const char* list;
  };
  const Case cases[] = {
      {1, "fidonet", "FIDONET.NA"},   {4, "fidonet", "FIDONET.NA"},    {6, "fidonet", "FIDONET.NA"},
      {11, "wwivnet", "WWIVNET.NA"},  {21, "fsxnet", "FSXNET.NA"},     {39, "amiganet", "AMIGANET.NA"},
      {46, "agoranet", "AGORANET.NA"}, {77, "scinet", "SCINET.NA"},    {618, "micronet", "MICRONET.NA"},
      {1337, "tqwnet", "TQWNET.NA"},  {7, nullptr, nullptr},           {65535, nullptr, nullptr},
  };
  const NetworkTable table = NetworkTable::BuiltIn();
  for (const Case& c : cases) {
    const Network* network = table.ForZone(c.zone);
    if (!c.name) {
      EXPECT_EQ(network, nullptr) << c.zone;
      continue;
    }
    // ASSERT ends the case before a null network would be dereferenced.
    ASSERT_NE(network, nullptr) << c.zone;
    EXPECT_EQ(network->name, c.name) << c.zone;
    EXPECT_EQ(network->domain, c.name) << c.zone;
    EXPECT_EQ(network->listFile, c.list) << c.zone;
  }
  // Named matches the name in any case; the pointer comparison shows it finds the same entry that
  // zone 21 does.
  EXPECT_EQ(table.Named("FsxNet"), table.ForZone(21));
}

// Accepted forms are one zone, a low-high range, and items separated by commas or blanks, with
// blanks allowed around them. A repeated zone appears once, so "1-2 1 65535" gives 1, 2, 65535.
// Refused are the empty text, 0, values over 65535, a reversed range, a range as wide as 1-5000,
// semicolons and words; each gives an empty vector.
TEST(Networks, ZoneListsOfEachForm) {
  struct Case {
    const char* text;
    std::vector<std::uint16_t> zones;  // empty: refused
  };
  const Case cases[] = {
      {"21", {21}},
      {"1-6", {1, 2, 3, 4, 5, 6}},
      {" 21, 22 ,23", {21, 22, 23}},
      {"1-2 1 65535", {1, 2, 65535}},
      {"12345", {12345}},
      {"", {}},
      {"0", {}},
      {"65536", {}},
      {"6-1", {}},
      {"1-5000", {}},
      {"21;22", {}},
      {"fsx", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseZones(c.text), c.zones) << c.text;
}

TEST(Networks, SectionsExtendAndOverrideTheTableAndBadValuesAreNamed) {
  const IniFile ini = IniFile::Parse(
      "[network fsxnet]\n"
      "list = fsx_echo.na\n"
      "[network homenet]\n"
      "zones = 5, 12345\n"
      "domain = HomeNet\n"
      "[network tqwnet]\n"
      "zones = none\n"
      "domain = tqw.net\n"
      "list = ../TQWNET.NA\n");
  std::vector<std::string> notices;
  const NetworkTable table = ReadNetworks(ini, notices);
  // Replacing fsxnet's list leaves its built-in zones as they were.
  EXPECT_EQ(table.ForZone(21)->listFile, "fsx_echo.na");
  EXPECT_EQ(table.ForZone(21)->zones, std::vector<std::uint16_t>{21});
  ASSERT_NE(table.ForZone(12345), nullptr);
  EXPECT_EQ(table.ForZone(12345)->name, "homenet");
  EXPECT_EQ(table.ForZone(12345)->domain, "homenet");
  EXPECT_EQ(table.ForZone(12345)->listFile, "HOMENET.NA");
  EXPECT_EQ(table.ForZone(5)->name, "homenet") << "a zone claimed is taken from FidoNet";
  EXPECT_EQ(table.ForZone(6)->name, "fidonet");
  // Index 7 is expected to hold tqwnet's built-in entry, so the whole entry is unchanged after
  // three refused values.
  EXPECT_EQ(*table.Named("tqwnet"), NetworkTable::BuiltIn().All()[7]) << "bad values keep the built-in ones";
  EXPECT_EQ(notices, (std::vector<std::string>{
                         "ZORBLIN.INI line 7: zones are numbers 1-65535 (\"21\", \"1-6\", \"21, 22\"); not used",
                         "ZORBLIN.INI line 8: a domain is 1 to 8 characters without blanks, dots or '@'; not used",
                         "ZORBLIN.INI line 9: a list is a file name in the echo list's directory; not used"}));
}

// Key names and values match in any case, so "Charset = CP866" is accepted. "cp1252" is not among
// the names and is refused, leaving tqwnet at Auto, the value of any network without a charset
// key.
TEST(Networks, EachNetworkNamesTheCharsetOfItsListAndAnswers) {
  const IniFile ini = IniFile::Parse(
      "[network fidonet]\n"
      "list = echo5020.lst\n"
      "Charset = CP866\n"
      "[network fsxnet]\n"
      "charset = utf-8\n"
      "[network tqwnet]\n"
      "charset = cp1252\n");
  std::vector<std::string> notices;
  const NetworkTable table = ReadNetworks(ini, notices);
  EXPECT_EQ(table.Named("fidonet")->charset, platform::TextCharset::Cp866);
  EXPECT_EQ(table.Named("fidonet")->listFile, "echo5020.lst");
  EXPECT_EQ(table.Named("fsxnet")->charset, platform::TextCharset::Utf8);
  EXPECT_EQ(table.Named("tqwnet")->charset, platform::TextCharset::Auto);
  EXPECT_EQ(table.Named("amiganet")->charset, platform::TextCharset::Auto);
  EXPECT_EQ(notices, (std::vector<std::string>{"ZORBLIN.INI line 7: a charset is cp437, cp850, cp866, cp1251, "
                                               "koi8-r, latin-1, utf-8 or auto; not used"}));
}

// FidoNet's file-echo list is FILEBONE.NA unless its section names another
// or none; an othernet has one only when its section names it.
TEST(Networks, AFileListIsFileboneForFidoNetAndGivenForOthernets) {
  EXPECT_EQ(NetworkTable::BuiltIn().Named("fidonet")->fileListFile, "FILEBONE.NA");
  EXPECT_EQ(NetworkTable::BuiltIn().Named("fsxnet")->fileListFile, "");
  // The key matches in any case and with runs of blanks inside it, as "file   list=" shows. A name
  // with "../" is refused, leaving tqwnet's empty value. An empty value clears FidoNet's
  // FILEBONE.NA.
  const IniFile ini = IniFile::Parse(
      "[network fsxnet]\n"
      "File List = FSX_FILE.NA\n"
      "[network tqwnet]\n"
      "file list = ../TQW_FILE.NA\n"
      "[network homenet]\n"
      "zones = 700\n"
      "file   list=home_fil.na\n"
      "[network fidonet]\n"
      "file list =\n");
  std::vector<std::string> notices;
  const NetworkTable table = ReadNetworks(ini, notices);
  EXPECT_EQ(table.Named("fsxnet")->fileListFile, "FSX_FILE.NA");
  EXPECT_EQ(table.Named("fsxnet")->listFile, "FSXNET.NA") << "the echo list stays";
  EXPECT_EQ(table.Named("tqwnet")->fileListFile, "");
  EXPECT_EQ(table.Named("homenet")->fileListFile, "home_fil.na");
  EXPECT_EQ(table.Named("fidonet")->fileListFile, "") << "an empty value says there is none";
  EXPECT_EQ(notices, (std::vector<std::string>{
                         "ZORBLIN.INI line 4: a file list is a file name in the echo list's directory; not used"}));
}

// An INI holding only other sections changes nothing and adds no notice.
TEST(Networks, WithoutSectionsTheTableIsTheBuiltInOne) {
  std::vector<std::string> notices;
  EXPECT_EQ(ReadNetworks(IniFile::Parse("[hub 1]\naka = 1:1/1\n"), notices).All(), NetworkTable::BuiltIn().All());
  EXPECT_TRUE(notices.empty());
}

}  // namespace
}  // namespace zorblin
