#include "index/tics/inbound_tickets.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "platform/doubles/test_machine.h"

namespace zorblin {
namespace {

namespace fs = std::filesystem;

// 2026-12-10 12:00 UTC, and the days around it.
constexpr std::int64_t kDec10 = 1796904000;
constexpr std::int64_t kDec11 = 1796990400;

class InboundTicketsTest : public ::testing::Test {
 protected:
  fs::path Inbound() const { return pc.directory.Path() / "in"; }
  // A file below the inbound whose time is `changed` (seconds since 1970).
  void Put(const std::string& name, std::string_view text, std::int64_t changed) {
    const fs::path path = pc.directory.Write("in/" + name, text);
    const auto system = std::chrono::sys_seconds(std::chrono::seconds(changed));
    fs::last_write_time(path, std::chrono::file_clock::from_sys(system));
  }
  // Every entry below the directory: its bytes (a directory: none), its time
  // and its permissions.
  std::map<std::string, std::tuple<std::string, fs::file_time_type, fs::perms>> Snapshot() const {
    std::map<std::string, std::tuple<std::string, fs::file_time_type, fs::perms>> entries;
    for (const auto& entry : fs::recursive_directory_iterator(pc.directory.Path())) {
      const std::string name = fs::relative(entry.path(), pc.directory.Path()).string();
      const bool file = entry.is_regular_file();
      entries[name] = {file ? pc.directory.Read(name) : std::string(), fs::last_write_time(entry.path()),
                       entry.status().permissions()};
    }
    return entries;
  }

  platform::TestMachine pc;
};

TEST_F(InboundTicketsTest, EachFileEchoHasItsNewestFileAndTheInboundIsLeftAsItWas) {
  Put("AB000001.TIC", "Area FSX_NODE\r\nFile FSXNET.Z49\r\nDate " + std::to_string(kDec10) + "\r\nPw SECRET\r\n",
      kDec11 + 500);
  Put("ab000002.tic", "area fsx_node\r\nfile FSXNET.Z50\r\ndate " + std::to_string(kDec11) + "\r\n", kDec10);
  // No date: the ticket's own time stands for it.
  Put("Ab000003.Tic", "Area FSX_GFX\nFile art.zip\n", kDec10 + 60);
  // A long name is a ticket too; junk gives no area.
  Put("nodelist-week50.tic", "\x01\x02 no ticket at all \xff", kDec11);
  Put("FSXNET.Z50", "Area NOT_A_TICKET\n", kDec11);
  Put("sub/CD000001.TIC", "Area BELOW\n", kDec11);
  fs::create_directory(Inbound() / "DIR.TIC");
  ASSERT_EQ(::mkfifo((Inbound() / "PIPE.TIC").c_str(), 0600), 0);
  const auto before = Snapshot();

  const InboundTickets inbound = ReadInboundTickets(pc.files, {Inbound()});

  ASSERT_EQ(inbound.areas.size(), 2u);
  const AreaArrival* node = inbound.Of("FSX_NODE");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->lastFile, kDec11);  // the newest Date, not the newest ticket file
  EXPECT_EQ(node->tickets, 2);
  EXPECT_EQ(inbound.Of("Fsx_Node  "), node);
  const AreaArrival* gfx = inbound.Of("fsx_gfx");
  ASSERT_NE(gfx, nullptr);
  EXPECT_EQ(gfx->lastFile, kDec10 + 60);
  EXPECT_EQ(inbound.Of("BELOW"), nullptr);
  EXPECT_EQ(inbound.Of("NOT_A_TICKET"), nullptr);
  EXPECT_TRUE(inbound.notices.empty());
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(InboundTicketsTest, AMissingInboundIsNamedAndTheOthersAreStillRead) {
  Put("A.TIC", "Area ONE\n", kDec10);
  const InboundTickets inbound = ReadInboundTickets(pc.files, {pc.directory.Path() / "gone", Inbound()});
  ASSERT_EQ(inbound.notices.size(), 1u);
  EXPECT_EQ(inbound.notices.front(),
            "The inbound " + (pc.directory.Path() / "gone").string() + " is no directory that can be read");
  EXPECT_NE(inbound.Of("ONE"), nullptr);
}

// The scan is bounded: past the bound only the newest tickets are read,
// and the sysop is told how many were left.
TEST_F(InboundTicketsTest, PastTheBoundTheNewestTicketsAreReadAndTheRestNamed) {
  const std::size_t count = kMaxTicketsPerDirectory + 2;
  for (std::size_t i = 0; i < count; ++i) {
    // The two oldest name an area of their own.
    const std::string area = i < 2 ? "OLD" : "NEW";
    Put("T" + std::to_string(i) + ".TIC", "Area " + area + "\n", kDec10 + static_cast<std::int64_t>(i));
  }
  const InboundTickets inbound = ReadInboundTickets(pc.files, {Inbound()});
  EXPECT_EQ(inbound.Of("OLD"), nullptr);
  ASSERT_NE(inbound.Of("NEW"), nullptr);
  EXPECT_EQ(inbound.Of("NEW")->tickets, static_cast<int>(kMaxTicketsPerDirectory));
  ASSERT_EQ(inbound.notices.size(), 1u);
  EXPECT_EQ(inbound.notices.front(), "Only the newest " + std::to_string(kMaxTicketsPerDirectory) + " of the " +
                                         std::to_string(count) + " tickets in " + Inbound().string() + " were read");
}

}  // namespace
}  // namespace zorblin
