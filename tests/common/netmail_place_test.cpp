/*
 * Tests how a netmail place (a format and a path) is read from the [netmail] section of
 * ZORBLIN.INI, chosen between the INI, the tosser and a default, and chosen for each network. Each
 * table case parses INI text with IniFile::Parse and passes the parsed file and a notices vector
 * to the function under test. A case expects either no notice or exactly one, whose opening words
 * are fixed. ChooseNetmailPlaces combines the table from ReadNetworks, a general place and the
 * tosser's per-zone areas. The NetmailPlaces it returns answers For a network name and lists the
 * Distinct places to read.
 */
#include "common/config/netmail_place.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/config/hub_origin.h"
#include "common/config/ini_file.h"
#include "common/config/networks.h"

namespace zorblin {
namespace {

TEST(NetmailPlaceTest, TheNetmailSectionOfTheIniNamesAFormatAndAPath) {
  const struct {
    const char* text;
    std::optional<NetmailPlace> place;
    // Only the start of the notice is given, so the rest of its wording may grow without changing
    // the case.
    const char* notice;  // part of the one notice, or none
  } cases[] = {
      {"[hub 1]\naka = 1:2/3\n", std::nullopt, nullptr},
      {"[netmail]\nformat = jam\npath = /var/spool/ftn/netmail\n",
       NetmailPlace{NetmailFormat::Jam, "/var/spool/ftn/netmail"}, nullptr},
      {"[NetMail]\nFORMAT = JAM\nPath = /x/y\n", NetmailPlace{NetmailFormat::Jam, "/x/y"}, nullptr},
      {"[netmail]\nformat = msg\npath = C:\\FD\\NETMAIL\\\n", NetmailPlace{NetmailFormat::Msg, "C:\\FD\\NETMAIL\\"},
       nullptr},
      {"[netmail]\npath = /fido/netmail\n", NetmailPlace{NetmailFormat::Msg, "/fido/netmail"}, nullptr},
      {"[netmail]\nformat = msg\n", NetmailPlace{NetmailFormat::Msg, ""}, nullptr},
      {"[netmail]\nformat = jam\n", std::nullopt, "ZORBLIN.INI line 2: a JAM netmail base needs its path"},
      {"[netmail]\nformat = squish\npath = /x\n", std::nullopt, "ZORBLIN.INI line 2: netmail format is msg or jam"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> notices;
    const IniFile ini = IniFile::Parse(c.text);
    // The case texts are all well-formed INI, so any notice in the vector must come from
    // IniNetmailPlace.
    EXPECT_TRUE(ini.Notices().empty()) << c.text;
    EXPECT_EQ(IniNetmailPlace(ini, notices), c.place) << c.text;
    // ASSERT stops the case here, so notices[0] below is read only when exactly one notice exists.
    ASSERT_EQ(notices.size(), c.notice ? 1u : 0u) << c.text;
    if (c.notice) {
      EXPECT_TRUE(notices[0].starts_with(c.notice)) << notices[0];
    }
  }
}

// The INI place wins even over a tosser place. Without it the tosser place is used. Without both,
// the result is a default NetmailPlace whose path is empty.
TEST(NetmailPlaceTest, TheIniComesFirstThenTheTosserThenNetmailDir) {
  const NetmailPlace ini{NetmailFormat::Msg, "/ini"};
  const NetmailPlace tosser{NetmailFormat::Jam, "/tosser/netmail"};
  EXPECT_EQ(ChooseNetmailPlace(ini, tosser), ini);
  EXPECT_EQ(ChooseNetmailPlace(std::nullopt, tosser), tosser);
  EXPECT_EQ(ChooseNetmailPlace(std::nullopt, std::nullopt), NetmailPlace{});
  EXPECT_EQ(NetmailPlace{}.path, "") << "NetmailDir of ZORBLIN.CFG";
}

// Each network: its own keys in ZORBLIN.INI, then the tosser's NETMAIL area
// whose AKA is in it, then the general place. FidoNet's tosser area is the
// general place already.
TEST(NetmailPlaceTest, EachNetworkTakesItsKeysThenItsTosserAreaThenTheGeneralPlace) {
  const NetmailPlace general{NetmailFormat::Jam, "/fido/netmail"};
  const NetmailPlace fsxJam{NetmailFormat::Jam, "/fido/fsxnet"};
  const NetmailPlace fsxMsg{NetmailFormat::Msg, "/fido/fsxmsg"};
  const NetmailPlace fidoOther{NetmailFormat::Msg, "/fido/other"};
  // Each case names the place expected for fidonet and for fsxnet. Keys that cannot be used, or a
  // JAM base without a path, add a notice and fall back to the next source. That source is the
  // zone 21 tosser area, or else the general place.
  const struct {
    const char* name;
    const char* ini;
    // Pairs of a zone and that zone's NETMAIL area in the tosser. Zone 21 is fsxnet's and zone 2
    // is FidoNet's, which stays on the general place even when given here.
    std::vector<ZoneNetmail> tosser;
    NetmailPlace fidonet;
    NetmailPlace fsxnet;
    const char* notice;  // part of the one notice, or none
    // This is 1 when every network resolves to the general place and 2 when one network gets a
    // place of its own.
    std::size_t reads = 1;  // the places answers are read from
  } cases[] = {
      {"nothing of its own", "", {}, general, general, nullptr},
      {"FidoNet alone in the tosser", "", {{2, fidoOther}}, general, general, nullptr},
      {"its keys", "[network fsxnet]\nnetmail format = jam\nnetmail path = /fido/fsxnet\n", {}, general, fsxJam,
       nullptr, 2},
      {"its tosser area", "", {{2, fidoOther}, {21, fsxMsg}}, general, fsxMsg, nullptr, 2},
      {"its keys before its tosser area", "[network fsxnet]\nnetmail format = jam\nnetmail path = /fido/fsxnet\n",
       {{21, fsxMsg}}, general, fsxJam, nullptr, 2},
      {"FidoNet's own keys", "[network fidonet]\nnetmail path = /fido/other\n", {}, fidoOther, general, nullptr, 2},
      {"keys that cannot be used", "[network fsxnet]\nnetmail format = squish\nnetmail path = /x\n", {{21, fsxMsg}},
       general, fsxMsg, "ZORBLIN.INI line 2: netmail format is msg or jam; [network fsxnet] netmail keys not used", 2},
      {"a JAM base without its path", "[network fsxnet]\nnetmail format = jam\n", {}, general, general,
       "ZORBLIN.INI line 2: a JAM netmail base needs its path"},
  };
  for (const auto& c : cases) {
    const IniFile ini = IniFile::Parse(c.ini);
    std::vector<std::string> notices;
    const NetworkTable networks = ReadNetworks(ini, notices);
    const NetmailPlaces places = ChooseNetmailPlaces(ini, networks, general, c.tosser, notices);
    EXPECT_EQ(places.For("fidonet"), c.fidonet) << c.name;
    EXPECT_EQ(places.For("fsxnet"), c.fsxnet) << c.name;
    // "zone77" is no network's name, so For falls back to the general place.
    EXPECT_EQ(places.For("zone77"), general) << c.name;
    EXPECT_EQ(places.Distinct().size(), c.reads) << c.name;
    ASSERT_EQ(notices.size(), c.notice ? 1u : 0u) << c.name;
    if (c.notice) {
      EXPECT_TRUE(notices[0].starts_with(c.notice)) << notices[0];
    }
  }
}

// The expected result shows that Distinct puts the general place first. It drops an entry equal to
// it, as fidonet's is. It also treats "/FIDO/FSXNET" as the same place as "/fido/fsxnet", so each
// directory is read only once.
TEST(NetmailPlaceTest, EveryPlaceIsReadOnceTheGeneralFirst) {
  NetmailPlaces places(NetmailPlace{NetmailFormat::Jam, "/fido/netmail"});
  EXPECT_EQ(places.Distinct(), std::vector<NetmailPlace>{places.general}) << "a FidoNet set-up reads one place";
  // The per-network map is assigned directly, without going through ChooseNetmailPlaces.
  places.networks = {{"fsxnet", {NetmailFormat::Jam, "/fido/fsxnet"}},
                     {"tqwnet", {NetmailFormat::Jam, "/FIDO/FSXNET"}},
                     {"fidonet", {NetmailFormat::Jam, "/fido/netmail"}}};
  EXPECT_EQ(places.Distinct(), (std::vector<NetmailPlace>{places.general, {NetmailFormat::Jam, "/fido/fsxnet"}}));
}

}  // namespace
}  // namespace zorblin
