/*
 * Tests how ticket inbound directories are chosen. ParseBinkdOutbounds reads the inbound and
 * inbound-nonsecure lines out of one mailer configuration text. ChooseTicketInbounds combines the
 * configuration file named by each hub section of an INI text with an optional inbound given in
 * its [files] section. The fixture tests write configuration files into the TestMachine's scratch
 * directory and then check two things: the resulting directory list, and the notices that say why
 * a configuration was not used.
 */
#include "common/config/ticket_inbound.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/config/binkd_outbound.h"
#include "common/config/ini_file.h"
#include "platform/doubles/test_machine.h"

namespace zorblin {
namespace {

namespace fs = std::filesystem;

// Each case pairs a configuration text with the inbound and nonsecure values expected, where an
// empty expectation means no line was taken. Keywords match in any case, tabs and CR LF are
// accepted and a trailing # comment is dropped. The later of two inbound lines wins, a keyword
// with no directory gives nothing, and temp-inbound is not read as inbound.
TEST(BinkdInbound, TheInboundLinesAreReadInAnyCaseAndTheOthersPassedBy) {
  struct Case {
    const char* what;
    const char* config;
    const char* inbound;
    const char* nonsecure;
  };
  const Case cases[] = {
      {"both", "inbound /var/spool/binkd/in\ninbound-nonsecure /var/spool/binkd/unsecure\n", "/var/spool/binkd/in",
       "/var/spool/binkd/unsecure"},
      {"capitals, tabs, CR LF and a comment", "INBOUND\t/fido/in  # secure sessions\r\nInbound-NonSecure /fido/ns\r\n",
       "/fido/in", "/fido/ns"},
      {"the last of two", "inbound /a\ninbound /b\n", "/b", ""},
      {"commented out", "# inbound /a\n", "", ""},
      {"without a directory", "inbound\n", "", ""},
      {"temp-inbound is no inbound", "temp-inbound /fido/tmp\n", "", ""},
  };
  for (const Case& c : cases) {
    // The case's what text is streamed into each failure message so a failing case can be told
    // apart from the others in the loop.
    const BinkdOutbounds binkd = ParseBinkdOutbounds(c.config);
    EXPECT_EQ(binkd.inbound, c.inbound) << c.what;
    EXPECT_EQ(binkd.inboundNonsecure, c.nonsecure) << c.what;
  }
}

class TicketInboundTest : public ::testing::Test {
 protected:
  fs::path Root() const { return pc.directory.Path(); }
  // The INI text is parsed here and handed over with the machine's file access. hubs defaults to
  // 3, so the hub sections 1 to 3 used in these tests are all consulted unless a test passes a
  // smaller count.
  TicketInbounds Choose(const std::string& ini, int hubs = 3) {
    return ChooseTicketInbounds(pc.files, IniFile::Parse(ini), hubs);
  }
  platform::TestMachine pc;
};

// Hubs 1 and 2 name binkd.conf with two different spellings, and hub 3's file repeats the same
// inbound without the trailing slash. The expected list still holds each directory once, so
// duplicates are collapsed. Hub 1's send line does not stop its configuration from being read.
TEST_F(TicketInboundTest, TheInboundsOfEveryHubsBinkdEachOnce) {
  pc.directory.Write("binkd.conf", "inbound " + (Root() / "in").string() + "/\ninbound-nonsecure " +
                                       (Root() / "unsecure").string() + "\n");
  pc.directory.Write("etc/binkd-fsx.conf", "domain fsxnet /fido/out 21\ninbound " + (Root() / "in").string() + "\n");
  const TicketInbounds inbounds = Choose(
      "[hub 1]\nsend = outbound\nbinkd = binkd.conf\n[hub 2]\nbinkd = ./binkd.conf\n[hub 3]\nbinkd = "
      "etc/binkd-fsx.conf\n");
  // The order follows first appearance: the inbound line of binkd.conf comes before its
  // inbound-nonsecure line.
  EXPECT_EQ(inbounds.directories, (std::vector<fs::path>{Root() / "in", Root() / "unsecure"}));
  EXPECT_TRUE(inbounds.notices.empty());
}

// Once the files section gives an inbound, binkd.conf's /fido/in no longer appears. The section
// and key names match in either case, and the section may come before or after the hub sections.
TEST_F(TicketInboundTest, TheFilesSectionWinsOverBinkd) {
  pc.directory.Write("binkd.conf", "inbound /fido/in\n");
  const std::string hub = "[hub 1]\nbinkd = binkd.conf\n";
  EXPECT_EQ(Choose(hub + "[Files]\nInbound = /srv/fido/inbound\n").directories,
            (std::vector<fs::path>{"/srv/fido/inbound"}));
  // Relative to the current directory, beside ZORBLIN.CFG.
  EXPECT_EQ(Choose("[files]\ninbound = spool/in\n" + hub).directories, (std::vector<fs::path>{Root() / "spool/in"}));
  // Given empty, it is not given.
  EXPECT_EQ(Choose("[files]\ninbound =\n" + hub).directories, (std::vector<fs::path>{"/fido/in"}));
}

// A hub with no configuration file gives neither a directory nor a notice. A file that cannot be
// read, or a relative inbound inside one, gives one notice each, while the usable directories from
// the same file are still returned.
TEST_F(TicketInboundTest, NoInboundIsNoticeWorthyButABinkdThatCannotBeUsedIs) {
  EXPECT_TRUE(Choose("[hub 1]\nsend = netmail\n").directories.empty());
  EXPECT_TRUE(Choose("[hub 1]\nsend = netmail\n").notices.empty());

  TicketInbounds inbounds = Choose("[hub 1]\nbinkd = missing.conf\n");
  EXPECT_TRUE(inbounds.directories.empty());
  ASSERT_EQ(inbounds.notices.size(), 1u);
  EXPECT_EQ(inbounds.notices.front(), "binkd's configuration " + (Root() / "missing.conf").string() +
                                          " cannot be read: No such file or directory; its inbound is not looked at "
                                          "for tickets");

  pc.directory.Write("binkd.conf", "inbound inbound\ninbound-nonsecure /fido/ns\n");
  inbounds = Choose("[hub 1]\nbinkd = binkd.conf\n");
  // The relative inbound is dropped and the absolute nonsecure directory from the same file is
  // kept.
  EXPECT_EQ(inbounds.directories, (std::vector<fs::path>{"/fido/ns"}));
  ASSERT_EQ(inbounds.notices.size(), 1u);
  EXPECT_EQ(inbounds.notices.front(), "binkd's configuration " + (Root() / "binkd.conf").string() +
                                          " gives the relative inbound inbound, which depends on where binkd runs; "
                                          "give inbound = DIR in [files] of ZORBLIN.INI instead");
  // Hubs past the configured count are not asked.
  EXPECT_TRUE(Choose("[hub 2]\nbinkd = binkd.conf\n", 1).directories.empty());
}

}  // namespace
}  // namespace zorblin
