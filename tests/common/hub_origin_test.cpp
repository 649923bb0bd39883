#include "common/config/hub_origin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/config/ini_file.h"
#include "common/text/text_helpers.h"
#include "platform/doubles/test_machine.h"

namespace zorblin {
namespace {

using Source = OriginSource;

TEST(HubOrigin, TheAddressEachHubKnowsUsBy) {
  struct Case {
    const char* what;
    FidoAddress hub;
    std::optional<FidoAddress> aka;
    FidoAddress own;
    TosserAddresses tosser;
    FidoAddress expected;
    Source source;
  };
  const FidoAddress fido{2, 5020, 9999, 99};
  const Case cases[] = {
      {"aka set wins over everything", {21, 1, 100, 0}, FidoAddress{21, 4, 7, 0}, fido,
       {{{21, 1, 999, 0}}, {}}, {21, 4, 7, 0}, Source::HubAka},
      {"aka set even in OwnAddress's network", {2, 5020, 1, 0}, FidoAddress{2, 5020, 2, 0}, fido, {}, {2, 5020, 2, 0},
       Source::HubAka},
      {"OwnAddress in the hub's network, as before", {1, 234, 5, 0}, std::nullopt, fido, {{{21, 1, 999, 0}}, {}}, fido,
       Source::OwnAddress},
      {"the tosser's one AKA in the hub's zone", {21, 1, 100, 0}, std::nullopt, fido,
       {{fido, {21, 3, 105, 0}}, {}}, {21, 3, 105, 0}, Source::Tosser},
      {"of several nets, the hub's own net first", {21, 2, 100, 0}, std::nullopt, fido,
       {{{21, 1, 999, 0}, {21, 2, 55, 0}, {21, 3, 9, 0}}, {}}, {21, 2, 55, 0}, Source::Tosser},
      {"of several nets none the hub's: the first in the zone", {21, 4, 100, 0}, std::nullopt, fido,
       {{{46, 1, 1, 0}, {21, 1, 999, 0}, {21, 2, 55, 0}}, {}}, {21, 1, 999, 0}, Source::Tosser},
      {"a point address of the tosser", {21, 1, 100, 0}, std::nullopt, fido, {{{21, 1, 100, 12}}, {}},
       {21, 1, 100, 12}, Source::Tosser},
      {"the tosser's address for this very link comes first", {21, 1, 100, 0}, std::nullopt, fido,
       {{{21, 1, 999, 0}}, {{{21, 1, 100, 0}, {21, 5, 8, 0}}, {{21, 2, 100, 0}, {21, 6, 6, 0}}}}, {21, 5, 8, 0},
       Source::Tosser},
      {"another zone of the hub's network", {1, 234, 5, 0}, std::nullopt, {21, 1, 999, 0},
       {{{21, 1, 999, 0}, {2, 5020, 9999, 0}}, {}}, {2, 5020, 9999, 0}, Source::Tosser},
      {"a zone of five digits", {12345, 1, 2, 0}, std::nullopt, fido, {{{12345, 7, 3, 4}}, {}}, {12345, 7, 3, 4},
       Source::Tosser},
      {"none known: OwnAddress, said so", {21, 1, 100, 0}, std::nullopt, fido, {{fido, {46, 1, 1, 0}}, {}}, fido,
       Source::NoneKnown},
      {"no tosser at all: OwnAddress, said so", {1337, 3, 100, 0}, std::nullopt, fido, {}, fido, Source::NoneKnown},
  };
  const NetworkTable table = NetworkTable::BuiltIn();
  for (const Case& c : cases) {
    const Network* network = table.ForZone(c.hub.zone);
    const Network alone{"zone", "zone", {c.hub.zone}, {}};
    const HubOrigin origin = ChooseHubOrigin(c.hub, network ? *network : alone, c.aka, c.own, c.tosser);
    EXPECT_EQ(AddressText(origin.address), AddressText(c.expected)) << c.what;
    EXPECT_EQ(origin.source, c.source) << c.what;
  }
}

class HubOriginsTest : public ::testing::Test {
 protected:
  HubOriginsTest() {
    SetConfigDefaults(config);
    config.ownAddress = {1, 234, 56, 0};
    config.hubs[0] = {{1, 234, 5, 0}, "AreaFix", "PW1"};
    config.hubs[1] = {{21, 1, 100, 0}, "AreaFix", "PW2"};
    config.hubs[2] = {{1337, 3, 100, 0}, "AreaFix", "PW3"};
    config.hubs[3] = {{7, 1, 1, 0}, "AreaFix", "PW4"};
    config.hubCount = 4;
  }
  HubOrigins Choose(std::string_view ini, const TosserAddresses& tosser = {}) {
    const IniFile file = IniFile::Parse(ini);
    notices.clear();
    return ChooseHubOrigins(config, file, ReadNetworks(file, notices), tosser, notices);
  }
  ConfigRecord config;
  std::vector<std::string> notices;
};

TEST_F(HubOriginsTest, WithoutAnIniEveryHubGoesOutFromOwnAddressAsBefore) {
  const HubOrigins origins = Choose("");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(origins[static_cast<std::size_t>(i)].address, config.ownAddress) << i;
  EXPECT_EQ(origins[0].source, Source::OwnAddress);
  EXPECT_EQ(origins[1].network, "fsxnet");
  EXPECT_EQ(UnknownOriginNotice(origins[1]),
            "No fsxnet address known; sent from 1:234/56 (set aka in ZORBLIN.INI)");
  EXPECT_EQ(UnknownOriginNotice(origins[0]), "");
  EXPECT_EQ(origins[3].source, Source::NoneKnown) << "a zone of no network is a network of its own";
  EXPECT_TRUE(notices.empty());
}

TEST_F(HubOriginsTest, HubSectionsGiveAkaAndNetworkAndBadValuesAreNamed) {
  const HubOrigins origins = Choose(
      "[hub 2]\naka = 21:1/999.5@fsxnet\n"
      "[hub 3]\naka = 1337:3/x\n"
      "[hub 4]\nnetwork = FIDONET\n"
      "[hub 1]\nnetwork = nonet\n",
      {{{1337, 3, 101, 0}}, {}});
  EXPECT_EQ(origins[1].address, (FidoAddress{21, 1, 999, 5}));
  EXPECT_EQ(origins[1].source, Source::HubAka);
  EXPECT_EQ(origins[2].address, (FidoAddress{1337, 3, 101, 0})) << "a bad aka leaves the tosser's";
  EXPECT_EQ(origins[3].network, "fidonet");
  EXPECT_EQ(origins[3].source, Source::OwnAddress) << "zone 7 named part of FidoNet";
  EXPECT_EQ(origins[0].network, "fidonet");
  EXPECT_EQ(notices, (std::vector<std::string>{
                         "ZORBLIN.INI line 8: no network \"nonet\" is known; hub 1 is taken by its zone",
                         "ZORBLIN.INI line 4: aka is an address zone:net/node[.point]; not used"}));
}

TEST_F(HubOriginsTest, ReadFromTheCurrentDirectoryAMissingIniChangesNothing) {
  platform::TestMachine machine;
  HubOriginsRead read = ReadHubOrigins(machine.files, config, {});
  EXPECT_TRUE(read.notices.empty());
  EXPECT_EQ(read.networks.All(), NetworkTable::BuiltIn().All());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(read.origins[static_cast<std::size_t>(i)].address, config.ownAddress);
  machine.directory.Write("ZORBLIN.INI", "[hub 2]\naka = 21:1/999\n");
  std::filesystem::permissions(machine.directory.Path() / "ZORBLIN.INI", std::filesystem::perms::owner_read |
                                                                              std::filesystem::perms::owner_write);
  read = ReadHubOrigins(machine.files, config, {});
  EXPECT_TRUE(read.notices.empty());
  EXPECT_EQ(read.origins[1].address, (FidoAddress{21, 1, 999, 0}));
  EXPECT_EQ(read.origins[0].address, config.ownAddress);
}

}  // namespace
}  // namespace zorblin
