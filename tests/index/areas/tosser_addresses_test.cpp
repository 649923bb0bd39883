/*
 * Tests the Fido addresses read from tosser files. CrashMail AKA lines are taken in file order
 * whatever the keyword's case: a domain suffix is dropped and a missing point becomes .0, while
 * commented or unparsable lines are skipped. Fidoconfig gives its Address lines, plus one entry
 * for each Link block that has both an Aka and an OurAka, read through includes.
 * FindAreaConfiguration carries these addresses only when the file has echo areas.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/text/text_helpers.h"
#include "index/areas/area_configuration.h"
#include "index/areas/crashmail_prefs.h"
#include "index/areas/fidoconfig.h"
#include "platform/doubles/map_environment.h"
#include "platform/doubles/test_machine.h"

namespace zorblin {
namespace {

namespace fs = std::filesystem;

// Writes each address as text with its point, so a list compares as plain strings such as
// "21:1/999.0".
std::vector<std::string> Texts(const std::vector<FidoAddress>& addresses) {
  std::vector<std::string> texts;
  for (const FidoAddress& address : addresses) texts.push_back(AddressText(address));
  return texts;
}

// Gives one "link ours" string for each link, in the order the reader found the links.
std::vector<std::string> Links(const TosserAddresses& addresses) {
  std::vector<std::string> texts;
  for (const auto& link : addresses.links) texts.push_back(AddressText(link.link) + " " + AddressText(link.ours));
  return texts;
}

TEST(TosserAddressesTest, CrashmailAkasInTheirOrderDomainsDropped) {
  platform::ScratchDirectory directory;
  // The lower-case aka carries a domain that must be dropped and no point. The ;AKA line is a
  // comment, the unparsable AKA is skipped, and zone 12345 is still read as an address.
  const AreaRead read = ReadCrashmailPrefs(directory.Write(
      "prefs",
      "; CrashMail with two networks\n"
      "AKA 2:5020/9999.99\nDOMAIN \"FidoNet\"\n"
      "aka 21:1/999@fsxnet\nDOMAIN \"fsxnet\"\n"
      ";AKA 46:1/1.0\n"
      "AKA not-an-address\n"
      "Aka 12345:1/2.3\n"
      "AREA \"FSX_GEN\" 21:1/999.0 MSG \"/a\"\n"));
  ASSERT_TRUE(read.Ok()) << read.problem;
  EXPECT_EQ(Texts(read.addresses.akas),
            (std::vector<std::string>{"2:5020/9999.99", "21:1/999.0", "12345:1/2.3"}));
  // CrashMail prefs give addresses only, never per-link pairs.
  EXPECT_TRUE(read.addresses.links.empty());
}

TEST(TosserAddressesTest, FidoconfigAddressesAndTheAddressOfEachLinkThroughIncludes) {
  platform::ScratchDirectory directory;
  // The keywords in a block may come in either order and case, and a # starts a comment. The third
  // block has no OurAka, so it yields no link.
  directory.Write("links",
                  "Link fsxNet hub\n"
                  "Aka 21:1/100\n"
                  "OurAka 21:1/999   # the address this hub knows\n"
                  "Link FidoNet hub\n"
                  "OurAka 2:5020/9999.99\n"
                  "aka 2:5020/1\n"
                  "Link no ouraka\n"
                  "Aka 46:1/100\n");
  // The #Address line is a comment. The -a addresses of the EchoArea line do not join the AKAs,
  // which come only from Address lines.
  const AreaRead read = ReadFidoconfig(directory.Write("config",
                                                       "Address 2:5020/9999.99    # main\n"
                                                       "#Address 3:3/3\n"
                                                       "address 21:1/999@fsxnet\n"
                                                       "include links\n"
                                                       "EchoArea FSX_GEN /a -a 21:1/999 21:1/100\n"));
  ASSERT_TRUE(read.Ok()) << read.problem;
  EXPECT_EQ(Texts(read.addresses.akas), (std::vector<std::string>{"2:5020/9999.99", "21:1/999.0"}));
  EXPECT_EQ(Links(read.addresses),
            (std::vector<std::string>{"21:1/100.0 21:1/999.0", "2:5020/1.0 2:5020/9999.99"}));
}

TEST(TosserAddressesTest, TheAreaConfigurationCarriesThemAndAFileNotUsedGivesNone) {
  platform::TestMachine machine;
  platform::MapEnvironment environment;
  environment.Set("ZORBLIN_AREAS", machine.directory.Write("crashmail.prefs",
                                                           "AKA 21:1/999.0\nAREA \"FSX_GEN\" 21:1/999.0\n").string());
  // Here ZORBLIN_AREAS holds the file's full path.
  EXPECT_EQ(Texts(FindAreaConfiguration(environment, machine.files).addresses.akas),
            std::vector<std::string>{"21:1/999.0"});
  // Rewriting the same file without an AREA line makes FindAreaConfiguration treat it as unused,
  // so no AKAs come through.
  machine.directory.Write("crashmail.prefs", "AKA 21:1/999.0\n");  // no echo areas: not used
  EXPECT_TRUE(FindAreaConfiguration(environment, machine.files).addresses.akas.empty());
}

}  // namespace
}  // namespace zorblin
