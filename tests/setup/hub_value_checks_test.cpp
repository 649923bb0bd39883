/*
 * Tests HubValueWarnings, which checks a hub section of a parsed INI against the file system and
 * the network table. It returns one message for each value that cannot work, each message starting
 * with the field it concerns. A scratch directory holds an outbound directory, a binkd.cfg whose
 * domain line names that outbound, and a configuration without a domain line. Each case parses its
 * own INI text and pairs hub 2:5020/100 with an origin; an empty list means nothing to warn of.
 */
#include "setup/hub_value_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/config/hub_origin.h"
#include "common/config/ini_file.h"
#include "common/config/networks.h"
#include "platform/doubles/test_machine.h"

namespace zorblin {
namespace {

// What the hub window names at once, for values that will not work as set.
TEST(HubValueWarnings, EachValueThatCannotWorkIsNamedWithItsField) {
  platform::TestMachine test;
  const std::filesystem::path root = test.directory.Path();
  std::filesystem::create_directories(root / "outbound");
  // The domain line ties fidonet to the scratch outbound, so a hub naming this file gets a working
  // outbound without an outbound key.
  test.directory.Write("binkd.cfg",
                       "domain fidonet " + (root / "outbound").string() + " 2\naddress 2:5020/999@fidonet\n");
  test.directory.Write("empty.cfg", "# no domain line\n");
  const std::string outbound = (root / "outbound").string();
  const FidoAddress hub{2, 5020, 100, 0};
  struct Case {
    const char* what;
    std::string ini;
    FidoAddress aka;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {"all as it should be", "[hub 1]\nsend = outbound\noutbound = " + outbound + "\n", {2, 5020, 999, 0}, {}},
      {"binkd's configuration that gives the outbound",
       "[hub 1]\nbinkd = " + (root / "binkd.cfg").string() + "\n",
       {2, 5020, 999, 0},
       {}},
      {"an AKA of another network",
       "[hub 1]\naka = 21:1/999\n",
       {21, 1, 999, 0},
       {"Our AKA: 21:1/999 is not a fidonet address"}},
      {"a relative outbound",
       "[hub 1]\noutbound = outbound\n",
       {2, 5020, 999, 0},
       {"Outbound: a relative path depends on the folder the browser starts in"}},
      {"an outbound that is not there",
       "[hub 1]\noutbound = /no/such/outbound\n",
       {2, 5020, 999, 0},
       {"Outbound: /no/such/outbound is not a directory"}},
      {"a binkd configuration that is not there",
       "[hub 1]\nbinkd = /no/such/binkd.cfg\n",
       {2, 5020, 999, 0},
       {"binkd: /no/such/binkd.cfg does not exist"}},
      {"a binkd configuration without an outbound",
       "[hub 1]\nbinkd = " + (root / "empty.cfg").string() + "\n",
       {2, 5020, 999, 0},
       {"binkd: binkd's configuration " + (root / "empty.cfg").string() +
        " tells no outbound for 2:5020/100: it has no domain line"}},
  };
  for (const Case& c : cases) {
    const IniFile ini = IniFile::Parse(c.ini);
    // Only a case whose INI sets aka gets an origin marked as the hub's AKA; every other case
    // counts as using the own address.
    const bool akaSet = c.ini.find("aka =") != std::string::npos;
    const HubOrigin origin{c.aka, akaSet ? OriginSource::HubAka : OriginSource::OwnAddress, "fidonet"};
    // The 1 selects "[hub 1]", the section every case writes.
    EXPECT_EQ(HubValueWarnings(test.files, ini, 1, hub, origin, NetworkTable::BuiltIn()), c.warnings) << c.what;
  }
}

}  // namespace
}  // namespace zorblin
