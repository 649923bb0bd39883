/*
 * Checks how the keys of one hub section in ZORBLIN.INI become a HubSending, and how the outbound
 * directory for a hub is found from a binkd configuration. ReadHubSending reads one [hub N]
 * section and appends each problem it finds to a list. ParseBinkdOutbounds and BinkdZoneOutbound
 * map a hub address to binkd's directory, or to a problem naming why none is found.
 * HubZoneOutbound reads that configuration through the test machine's files and resolves relative
 * paths against the machine's directory.
 */
#include "common/config/hub_sending.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/config/binkd_outbound.h"
#include "common/config/ini_file.h"
#include "platform/doubles/test_machine.h"

namespace zorblin {
namespace {

TEST(HubSending, TheKeysOfAHubSectionGiveHowItIsSentToAndBadValuesAreNamed) {
  struct Case {
    const char* lines;  // under "[hub 2]"
    HubSending expected;
    const char* problem;  // the first problem named; null: none
  };
  // A section with no keys reads as {}, and send = netmail gives the same. An outbound with no
  // flavour key reads as crash. Values such as Outbound and HOLD match in any case, and an empty
  // packet password is accepted. NINECHARS is one character over the limit of 8.
  const Case cases[] = {
      {"", {}, nullptr},
      {"send = netmail\n", {}, nullptr},
      {"send = Outbound\noutbound = /var/spool/binkd/fsxnet\npacket password = PKT21\nflavour = HOLD\n",
       {SendWay::Outbound, "/var/spool/binkd/fsxnet", "", "PKT21", PacketFlavour::Hold},
       nullptr},
      {"send = outbound\nbinkd = /etc/binkd.conf\npacket password =\n",
       {SendWay::Outbound, "", "/etc/binkd.conf", "", PacketFlavour::Crash},
       nullptr},
      {"flavour = direct\n", {SendWay::Netmail, "", "", "", PacketFlavour::Direct}, nullptr},
      {"flavour = normal\n", {SendWay::Netmail, "", "", "", PacketFlavour::Normal}, nullptr},
      {"send = outbund\n", {}, "ZORBLIN.INI line 2: send is netmail or outbound, not \"outbund\""},
      {"flavour = immediate\n", {}, "ZORBLIN.INI line 2: flavour is crash, direct, normal or hold, not \"immediate\""},
      {"packet password = NINECHARS\n", {}, "ZORBLIN.INI line 2: the packet password is at most 8 characters"},
      {"send = outbound\n",
       {},
       "ZORBLIN.INI: hub 2 is sent to by outbound but names neither outbound = DIR nor binkd = FILE"},
      {"send = outbound\noutbound = /a\nbinkd = /b\n",
       {},
       "ZORBLIN.INI line 4: hub 2 names both outbound and binkd; give one of them"},
  };
  for (const Case& c : cases) {
    // The following [hub 3] has send = outbound but no directory, which would be a problem if its
    // keys were read; a problem-free case therefore also shows that only hub 2 is read.
    const IniFile ini = IniFile::Parse(std::string("[hub 2]\n") + c.lines + "[hub 3]\nsend = outbound\n");
    std::vector<std::string> problems;
    const HubSending sending = ReadHubSending(ini, 2, problems);
    if (c.problem) {
      // ASSERT ends the case before front() could be taken from an empty list.
      ASSERT_FALSE(problems.empty()) << c.lines;
      EXPECT_EQ(problems.front(), c.problem) << c.lines;
      continue;
    }
    // The streamed front() is evaluated only when the check fails, that is, only when the list
    // holds at least one problem.
    EXPECT_TRUE(problems.empty()) << c.lines << problems.front();
    EXPECT_EQ(sending, c.expected) << c.lines;
  }
}

TEST(BinkdOutbound, TheHubsDirectoryIsWhereBinkdLooksForIt) {
  struct Case {
    const char* what;
    const char* config;
    FidoAddress hub;
    const char* directory;  // null: a problem
    const char* problem;
  };
  // A zone that is its domain's default zone uses the directory as written. Another zone in the
  // same directory gets an extension of the zone in three lowercase hex digits: 21 gives .015 and
  // 618 gives .26a. The third case also shows a capitalised keyword, a trailing slash dropped and
  // a # comment ignored. A hub zone with no domain of its own falls back to the first address's
  // domain, with the extension.
  const Case cases[] = {
      {"the domain's default zone",
       "domain fidonet /ftn/outbound 2\naddress 2:5020/999@fidonet\n",
       {2, 5020, 100, 0},
       "/ftn/outbound",
       nullptr},
      {"a zone of its own directory",
       "domain fidonet /ftn/outbound 2\ndomain fsxnet /ftn/fsxnet 21\naddress 2:5020/999@fidonet 21:1/999@fsxnet\n"
       "node 21:1/100@fsxnet 127.0.0.1 SESSPW\n",
       {21, 1, 100, 0},
       "/ftn/fsxnet",
       nullptr},
      {"one outbound for all zones (zone extension)",
       "Domain fidonet /ftn/outbound/ 2   # main\ndomain fsxnet /ftn/outbound 2\n"
       "address 2:5020/999@fidonet 21:1/999@fsxnet\nnode 21:1/100@fsxnet - SESSPW\n",
       {21, 1, 100, 0},
       "/ftn/outbound.015",
       nullptr},
      {"by the own address in the zone",
       "domain fidonet /ftn/out 2\ndomain amiga /ftn/amiga 39\naddress 2:5020/999@fidonet 39:1/2@amiga\n",
       {39, 1, 1, 0},
       "/ftn/amiga",
       nullptr},
      {"the first address's domain, with the zone",
       "domain fidonet /ftn/out 2\naddress 2:5020/999@fidonet\n",
       {618, 1, 1, 0},
       "/ftn/out.26a",
       nullptr},
      {"an alias on the node line",
       "domain fsxnet /ftn/fsx 21\ndomain fsx alias-for fsxnet\naddress 21:1/999@fsxnet\nnode 1/100@fsx -\n",
       {21, 1, 100, 0},
       "/ftn/fsx",
       nullptr},
      {"an unknown domain on the node line",
       "domain fidonet /ftn/out 2\nnode 21:1/100@nowhere -\n",
       {21, 1, 100, 0},
       nullptr,
       "its node line for 21:1/100 names the unknown domain nowhere"},
      {"no domain at all", "address 2:5020/999\n", {2, 5020, 100, 0}, nullptr, "it has no domain line"},
  };
  for (const Case& c : cases) {
    // When a directory is expected, the problem must be the empty string. Otherwise only the
    // problem text is compared.
    const ZoneOutbound found = BinkdZoneOutbound(ParseBinkdOutbounds(c.config), c.hub);
    if (c.directory) {
      EXPECT_EQ(found.directory, c.directory) << c.what;
      EXPECT_EQ(found.problem, "") << c.what;
    } else {
      EXPECT_EQ(found.problem, c.problem) << c.what;
    }
  }
}

TEST(BinkdOutbound, AConfigurationThatCannotBeReadOrGivesARelativeOutboundIsNamed) {
  platform::TestMachine pc;
  const std::filesystem::path root = pc.directory.Path();
  // The binkd file name is relative, so it is looked for in the test machine's directory, as the
  // expected path root/binkd.conf shows.
  HubSending sending{SendWay::Outbound, "", "binkd.conf", "", PacketFlavour::Crash};
  ZoneOutbound found = HubZoneOutbound(pc.files, sending, {21, 1, 100, 0});
  // The message ends with the system's error text for the failed open.
  EXPECT_EQ(found.problem,
            "binkd's configuration " + (root / "binkd.conf").string() + " cannot be read: No such file or directory");

  // The temporary ofstream is destroyed at the end of this statement, which flushes and closes the
  // file before HubZoneOutbound reads it.
  std::ofstream(root / "binkd.conf") << "domain fsxnet outbound/fsxnet 21\n";
  found = HubZoneOutbound(pc.files, sending, {21, 1, 100, 0});
  // A relative outbound inside binkd's configuration is named as a problem, not resolved; only
  // that part of the message is compared.
  EXPECT_NE(found.problem.find("gives the relative outbound outbound/fsxnet"), std::string::npos) << found.problem;

  // An absolute outbound in the configuration is returned as written.
  std::ofstream(root / "binkd.conf") << "domain fsxnet " << (root / "fsxnet").string() << " 21\n";
  found = HubZoneOutbound(pc.files, sending, {21, 1, 100, 0});
  EXPECT_EQ(found.directory, (root / "fsxnet").string());

  // "outbound = DIR" is taken as given, beside ZORBLIN.CFG when relative.
  found = HubZoneOutbound(pc.files, {SendWay::Outbound, "spool/out", "", "", PacketFlavour::Crash}, {21, 1, 100, 0});
  EXPECT_EQ(found.directory, (root / "spool/out").string());
}

}  // namespace
}  // namespace zorblin
