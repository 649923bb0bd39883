/*
 * Tests where tosser configurations say netmail is kept. A CrashMail NETMAIL line and a fidoconfig
 * NetmailArea line each parse to a format and a path, or to nothing. Each file reader keeps the
 * first netmail area, and the fidoconfig reader follows include lines. The CrashMail reader also
 * pairs every NETMAIL area with the zone of its AKA. FindAreaConfiguration keeps the netmail place
 * even for a file with no echo areas, which it does not count as used.
 */
#include "index/areas/netmail_area.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "index/areas/area_configuration.h"
#include "index/areas/crashmail_prefs.h"
#include "index/areas/fidoconfig.h"
#include "platform/doubles/test_machine.h"

namespace zorblin {
namespace {

using Place = std::optional<NetmailPlace>;

// Each line goes through both parsers, and each parser rejects the other tosser's syntax.
// CrashMail's form needs a JAM or MSG format after the address; the keyword and format may be in
// any case, and quotes around the path are dropped. Fidoconfig's form defaults to Msg without -b
// and ignores options such as -a. A Squish base gives nothing in either form.
TEST(NetmailAreaTest, TheNetmailAreaOfATosserLineIsItsFormatAndPath) {
  const struct {
    const char* line;
    Place crashmail;
    Place fidoconfig;
  } cases[] = {
      {"NETMAIL \"NETMAIL\" 2:5020/999.0 JAM \"/var/spool/ftn/netmail\"",
       NetmailPlace{NetmailFormat::Jam, "/var/spool/ftn/netmail"}, std::nullopt},
      {"netmail \"NET\" 2:5020/999.0 msg /fido/netmail", NetmailPlace{NetmailFormat::Msg, "/fido/netmail"},
       std::nullopt},
      {"NETMAIL \"NETMAIL\" 2:5020/999.0", std::nullopt, std::nullopt},
      {"NETMAIL \"NETMAIL\" 2:5020/999.0 SQUISH /x", std::nullopt, std::nullopt},
      {"NetmailArea NetmailArea /var/spool/ftn/netmail -b Jam", std::nullopt,
       NetmailPlace{NetmailFormat::Jam, "/var/spool/ftn/netmail"}},
      {"NETMAILAREA netmail /fido/netmail -b msg -a 2:5020/999", std::nullopt,
       NetmailPlace{NetmailFormat::Msg, "/fido/netmail"}},
      {"NetmailArea netmail /fido/netmail", std::nullopt, NetmailPlace{NetmailFormat::Msg, "/fido/netmail"}},
      {"NetmailArea netmail /fido/netmail -b Squish", std::nullopt, std::nullopt},
      {"EchoArea ECHO_A /fido/echo_a -b Jam", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CrashmailNetmailArea(c.line), c.crashmail) << c.line;
    EXPECT_EQ(FidoconfigNetmailArea(c.line), c.fidoconfig) << c.line;
  }
}

TEST(NetmailAreaTest, TheReadersGiveTheFirstNetmailAreaOfTheFile) {
  platform::ScratchDirectory directory;
  // The AREA line before the first NETMAIL line is not taken as netmail. Of the two NETMAIL lines,
  // netmail keeps the first, and the second only shows in zoneNetmail.
  const AreaRead prefs = ReadCrashmailPrefs(directory.Write(
      "prefs", "AKA 2:5020/999.0\nAREA \"BAD\" 2:5020/999.0 MSG \"/x/bad\"\n"
               "NETMAIL \"NETMAIL\" 2:5020/999.0 JAM \"/x/netmail\"\nNETMAIL \"OTHER\" 21:1/999.0 JAM \"/x/fsx\"\n"
               "AREA \"ECHO_A\" 2:5020/999.0 JAM \"/x/echo_a\"\n"));
  EXPECT_EQ(prefs.netmail, (NetmailPlace{NetmailFormat::Jam, "/x/netmail"}));
  EXPECT_TRUE(prefs.tags.Contains("ECHO_A"));
  EXPECT_EQ(prefs.zoneNetmail, (std::vector<ZoneNetmail>{{2, {NetmailFormat::Jam, "/x/netmail"}},
                                                         {21, {NetmailFormat::Jam, "/x/fsx"}}}))
      << "each NETMAIL area with the zone of its AKA";

  // The included file is written first and named by an absolute path, so the include line in
  // config can find it.
  directory.Write("netmail.cfg", "NetmailArea NetmailArea /x/husky/netmail -b Jam\n");
  const AreaRead husky = ReadFidoconfig(directory.Write(
      "config", "Address 2:5020/999\ninclude " + (directory.Path() / "netmail.cfg").string() +
                    "\nEchoArea ECHO_A /x/echo_a -b Jam\n"));
  EXPECT_EQ(husky.netmail, (NetmailPlace{NetmailFormat::Jam, "/x/husky/netmail"})) << "from an included file";
  // A fidoconfig file without a NetmailArea line leaves netmail empty.
  EXPECT_FALSE(ReadFidoconfig(directory.Write("plain", "EchoArea ECHO_A /x/a\n")).netmail);
}

// A sysop whose tosser carries no echo here still keeps netmail where it
// says.
TEST(NetmailAreaTest, AConfigurationWithoutEchosStillSaysWhereNetmailLives) {
  platform::TestMachine pc;
  // This file has an AKA and a netmail area but no AREA line.
  pc.directory.Write("crashmail.prefs", "AKA 2:5020/999.0\nNETMAIL \"NETMAIL\" 2:5020/999.0 JAM \"/x/netmail\"\n");
  // The environment variable alone picks the tosser file here.
  pc.environment.Set("ZORBLIN_AREAS", "crashmail.prefs");
  const AreaConfiguration found = FindAreaConfiguration(pc.environment, pc.files);
  EXPECT_FALSE(found.Used()) << "no echo areas in it";
  EXPECT_EQ(found.netmail, (NetmailPlace{NetmailFormat::Jam, "/x/netmail"}));
}

}  // namespace
}  // namespace zorblin
