// `zorblin --node ADDRESS[@NETWORK]`: the entry as key: value lines, and
// the exit codes of the other answers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "browser/node_command.h"
#include "common/config/ini_file.h"
#include "common/config/networks.h"
#include "platform/doubles/test_machine.h"
#include "tests/nodelist/nodelist_fixture.h"

namespace zorblin {
namespace {

using ::testing::HasSubstr;

// Each test gets a machine whose directory holds one fsxNet list (day 220) with a zone, a host and
// a hub. Output and error text are captured apart, so each test can check that an answer went to
// one stream and nothing to the other.
struct NodeCommand : ::testing::Test {
  platform::TestMachine test;
  std::ostringstream out;
  std::ostringstream errors;

  // The list is written before any test body runs, so FSXNET.220 is always present unless a test
  // adds a newer list or an INI that points elsewhere.
  NodeCommand() {
    test.directory.Write("FSXNET.220", testing::PublishedList("fsxNet", "Friday, August 8, 2025", 220,
        {"Zone,21,fsxNet,NZ,ZC,-Unpublished-,300,CM",
         "Host,3,Net_3,Nelson,NC,-Unpublished-,300,CM",
         "Hub,100,Coast_Hub,Nelson_NZL,The_Hub_Sysop,-Unpublished-,300,CM,MO,INA:hub.example.org,IBN,PING"}));
  }
  // Both streams keep what earlier calls wrote, so a test that runs the command more than once
  // clears errors before each run.
  int Run(std::string_view argument) { return RunNodeCommand(test.files, argument, out, errors); }
};

// Underscores in system, location and sysop are shown as blanks, while flags stay as listed. IBN
// names no host, so binkp takes the host from INA with port 24554.
TEST_F(NodeCommand, PrintsTheEntryAsKeyValueLines) {
  EXPECT_EQ(Run("21:3/100@fsxnet"), 0);
  EXPECT_EQ(out.str(),
            "address: 21:3/100@fsxnet\n"
            "status: hub\n"
            "system: Coast Hub\n"
            "location: Nelson NZL\n"
            "sysop: The Hub Sysop\n"
            "phone: -Unpublished-\n"
            "flags: CM,MO,INA:hub.example.org,IBN,PING\n"
            "binkp: hub.example.org:24554\n"
            "nodelist: FSXNET.220 (Friday, August 8, 2025)\n");
  EXPECT_EQ(errors.str(), "");
}

TEST_F(NodeCommand, FindsTheNetworkByTheZone) {
  // With no @network, zone 21 alone selects fsxnet, and the printed address gains that name. Node
  // 0 of net 3 is the Host line, hence status host.
  EXPECT_EQ(Run("21:3/0"), 0);
  EXPECT_THAT(out.str(), HasSubstr("address: 21:3/0@fsxnet\nstatus: host\n"));
}

TEST_F(NodeCommand, AnAddressNotListedIsSaidWithItsCode) {
  // The message names the address, the network and the list file read, and standard output stays
  // empty.
  EXPECT_EQ(Run("21:3/999@fsxnet"), kNodeNotListed);
  EXPECT_EQ(errors.str(), "21:3/999@fsxnet is not in the fsxnet nodelist (FSXNET.220)\n");
  EXPECT_EQ(out.str(), "");
}

TEST_F(NodeCommand, NoNodelistHasItsOwnCode) {
  // Zone 2 resolves to fidonet, for which the directory holds no list. The message gives both
  // accepted name patterns and the directory searched.
  EXPECT_EQ(Run("2:5020/100"), kNodeNoNodelist);
  EXPECT_THAT(errors.str(), HasSubstr("no fidonet nodelist (NODELIST.nnn or NODELIST.Znn) in .\\"));
}

TEST_F(NodeCommand, WhatIsNoAddressOrNetworkIsRefused) {
  // "21:3" lacks a node, "hub" is no address, "nowhere" is no network and zone 99 belongs to no
  // network here. Each gets the same code and some message.
  for (const char* argument : {"21:3", "hub", "21:3/100@nowhere", "99:1/1"}) {
    errors.str("");
    EXPECT_EQ(Run(argument), kNodeBadAddress) << argument;
    EXPECT_NE(errors.str(), "") << argument;
  }
}

// FSXNET.220 also lists 21:21/0 with sysop ZC, so seeing Other ZC proves that the INI path was
// followed to a file whose name differs in case from the key.
TEST_F(NodeCommand, TheIniSaysWhereTheListIs) {
  test.directory.Write("lists/OTHER.221", testing::PublishedList("fsxNet", "Saturday, August 9, 2025", 221,
      {"Zone,21,fsxNet,NZ,Other_ZC,-Unpublished-,300,CM"}));
  test.directory.Write("ZORBLIN.INI", "[network fsxnet]\nnodelist = lists/other\n");
  EXPECT_EQ(Run("21:21/0"), 0);
  EXPECT_THAT(out.str(), HasSubstr("sysop: Other ZC\n"));
  EXPECT_THAT(out.str(), HasSubstr("nodelist: OTHER.221 (Saturday, August 9, 2025)\n"));
}

TEST(NodelistKeys, AreReadFromTheNetworkSections) {
  std::vector<std::string> notices;
  const NetworkTable table = ReadNetworks(IniFile::Parse("[network fidonet]\nnodelist = C:\\NL\\NET2LIST\n"
                                                         "nodediff =\npointlist = POINTS24\n"
                                                         "[network othernet]\nzones = 99\n"
                                                         "[network fsxnet]\nnodelist =\n"),
                                          notices);
  EXPECT_EQ(table.Named("fidonet")->nodelist, "C:\\NL\\NET2LIST");
  EXPECT_EQ(table.Named("fidonet")->nodediff, "") << "a diff turned off";
  EXPECT_EQ(table.Named("fidonet")->pointlist, "POINTS24");
  EXPECT_EQ(table.Named("othernet")->nodelist, "OTHERNET");
  EXPECT_EQ(table.Named("fsxnet")->nodelist, "FSXNET");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_THAT(notices[0], HasSubstr("line 8: a nodelist is the base name"));
  // Unlike the parsed table, the built-in one gives fidonet a diff base name.
  EXPECT_EQ(NetworkTable::BuiltIn().Named("fidonet")->nodediff, "NODEDIFF");
}

}  // namespace
}  // namespace zorblin
