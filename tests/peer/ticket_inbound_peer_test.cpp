// A file echo's file and its ticket as binkd delivers them: the hub's binkd
// sends both from a file-attach list, the sysop's binkd puts them in the
// inbound its configuration names for a session without a password, and
// the inbound Zorblin takes from that configuration holds the ticket, read
// with its area and date and left as binkd left it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "common/config/ini_file.h"
#include "common/config/ticket_inbound.h"
#include "index/tics/inbound_tickets.h"
#include "platform/doubles/map_environment.h"
#include "platform/files/file_system.h"
#include "tests/peer/peer_harness.h"
#include "tests/peer/peer_nodes.h"

namespace zorblin::e2e {
namespace {

namespace fs = std::filesystem;

// 2026-12-10 12:00 UTC.
constexpr std::int64_t kHatched = 1796904000;

class TicketInboundPeerTest : public PeerNodesTest {
 protected:
  void SetUp() override {
    if (!MakeNodes("zorblin-tickets", {"hub", "node"}, {"inbound", "secure", "outbound", "tempin", "files"})) {
      GTEST_SKIP() << "crashmail and binkd (Debian packages) are needed: skipped";
    }
    hubPort_ = FreeLoopbackPort();
    ASSERT_GT(hubPort_, 0);
    const std::string h = Dir("hub"), n = Dir("node");
    std::ofstream(root_ / "hub" / "binkd.conf")
        << "domain fidonet " << h << "/outbound 1\naddress 1:234/5@fidonet\nsysname hub\nsysop sysop\n"
        << "location loopback\nnodeinfo 115200,TCP,BINKP\niport " << hubPort_ << "\noport " << hubPort_
        << "\nlisten 127.0.0.1\ninbound " << h << "/inbound\ntemp-inbound " << h << "/tempin\npid-file " << h
        << "/binkd.pid\nlog " << h << "/binkd.log\nloglevel 4\nconlog 0\nnode 1:234/56@fidonet -\n";
    // No password for the hub: what it sends lands in inbound-nonsecure.
    std::ofstream(root_ / "node" / "binkd.conf")
        << "domain fidonet " << n << "/outbound 1\naddress 1:234/56@fidonet\nsysname node\nsysop sysop\n"
        << "location loopback\nnodeinfo 115200,TCP,BINKP\niport " << FreeLoopbackPort() << "\noport " << hubPort_
        << "\nlisten 127.0.0.1\nInbound " << n << "/secure\nINBOUND-NONSECURE " << n << "/inbound\ntemp-inbound " << n
        << "/tempin\npid-file " << n << "/binkd.pid\nlog " << n << "/binkd.log\nloglevel 4\nconlog 0\n"
        << "node 1:234/5@fidonet 127.0.0.1:" << hubPort_ << "\n";
    std::ofstream(root_ / "node" / "ZORBLIN.INI") << "[hub 1]\nbinkd = binkd.conf\n";
    // The hub's tick processor hatched a nodediff: the file and its ticket,
    // attached for the node (1:234/56 is 00ea0038).
    std::ofstream(root_ / "hub" / "files" / "NODEDIFF.A43") << "a nodediff, whatever its bytes";
    std::ofstream(root_ / "hub" / "files" / "ZRB00001.TIC")
        << "Area nodediff\r\nOrigin 1:234/5\r\nFrom 1:234/5\r\nFile NODEDIFF.A43\r\nDesc Nodediff for day 343\r\n"
        << "Size 30\r\nDate " << kHatched << "\r\nPath 1:234/5 " << kHatched << "\r\nSeenby 1:234/5\r\n"
        << "Seenby 1:234/56\r\nPw TICPW\r\n";
    std::ofstream(root_ / "hub" / "outbound" / "00ea0038.flo") << h << "/files/NODEDIFF.A43\r\n"
                                                               << h << "/files/ZRB00001.TIC\r\n";
  }

  std::map<std::string, std::string> Inbound() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(root_ / "node" / "inbound")) {
      files[entry.path().filename().string()] = ReadAll(entry.path());
    }
    return files;
  }

  int hubPort_ = 0;
};

TEST_F(TicketInboundPeerTest, TheTicketBinkdDeliveredIsFoundWhereItsConfigurationSaysAndLeftThere) {
  BackgroundProgram hub({binkd_->string(), "-s", (root_ / "hub" / "binkd.conf").string()}, root_ / "hub" / "run.log");
  ASSERT_TRUE(hub.Started());
  ASSERT_TRUE(WaitForPort(hubPort_));
  const std::string log = Poll("1:234/5", "1:234/5@fidonet");
  EXPECT_NE(log.find("ZRB00001.TIC"), std::string::npos) << log;
  ASSERT_TRUE(fs::exists(root_ / "node" / "inbound" / "ZRB00001.TIC")) << log;

  platform::MapEnvironment environment;
  const platform::FileSystem files(root_ / "node", environment);
  const IniFile ini = IniFile::Parse(ReadAll(root_ / "node" / "ZORBLIN.INI"));
  const TicketInbounds inbounds = ChooseTicketInbounds(files, ini, 1);
  EXPECT_TRUE(inbounds.notices.empty());
  ASSERT_EQ(inbounds.directories, (std::vector<fs::path>{root_ / "node" / "secure", root_ / "node" / "inbound"}));

  const auto before = Inbound();
  const InboundTickets tickets = ReadInboundTickets(files, inbounds.directories);
  ASSERT_NE(tickets.Of("NODEDIFF"), nullptr);
  EXPECT_EQ(tickets.Of("NODEDIFF")->lastFile, kHatched);
  EXPECT_EQ(tickets.Of("NODEDIFF")->tickets, 1);
  EXPECT_TRUE(tickets.notices.empty());
  EXPECT_EQ(Inbound(), before);
  EXPECT_EQ(before.count("NODEDIFF.A43"), 1u);
}

}  // namespace
}  // namespace zorblin::e2e
