// The CRC of a list and of a list after a diff, as FTS-5000 gives it.

#include <gtest/gtest.h>

#include "nodelist/nodelist_crc.h"
#include "nodelist/nodelist_read.h"
#include "platform/doubles/test_machine.h"
#include "tests/nodelist/nodelist_fixture.h"
#include "tests/support/screen_capture.h"

namespace zorblin {
namespace {

TEST(NodelistCrc, IsTheCrcOfPolynomial1021FromZero) {
  // The check value of this CRC (XMODEM's) over "123456789" is 0x31C3.
  NodelistCrc whole;
  whole.Add("123456789");
  EXPECT_EQ(whole.Value(), 0x31C3);
  // Fed in pieces of every size it gives the same, past the eight-byte steps.
  const std::string text = "Zone,2,Europe,Europe,Zone_Coordinator,-Unpublished-,300,CM\r\n";
  NodelistCrc once;
  once.Add(text);
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    NodelistCrc pieces;
    pieces.Add(std::string_view(text).substr(0, cut));
    pieces.Add(std::string_view(text).substr(cut));
    EXPECT_EQ(pieces.Value(), once.Value()) << cut;
  }
}

TEST(NodelistCrc, TheFirstLineGivesDateAndCrc) {
  const NodelistHeader header = ParseNodelistHeader(";A FidoNet Nodelist for Friday, July 3, 1987 -- Day number 184 : 15943");
  EXPECT_EQ(header.crc, 15943);
  EXPECT_EQ(header.date, "Friday, July 3, 1987");
  EXPECT_EQ(header.dateKey, 19870703);
  const NodelistHeader none = ParseNodelistHeader(";A a list without its figures");
  EXPECT_FALSE(none.crc.has_value());
  EXPECT_EQ(none.dateKey, 0);
  EXPECT_FALSE(ParseNodelistHeader(";A Nodelist for Friday -- Day number 1 : 123456").crc.has_value());
}

// Published editions of a network's list and the diff between them
// (tqwnet/: TQWNET.198 is the list of day 198 published as tqwnet.226,
// tqwnet.d33 the diff to day 233, tqwnet.233 the list of day 233): each
// list's CRC is the one its first line gives, and the diff laid over the
// older list makes the newer one, CRC checked.
TEST(NodelistCrc, PublishedEditionsAndTheirDiffCheck) {
  const auto folder = testing::RealDataPath("tqwnet");
  if (!folder) GTEST_SKIP() << "no published tqwnet editions in the real-data folder on this machine";
  platform::TestMachine test;
  for (const char* name : {"tqwnet.226", "tqwnet.233", "tqwnet.d33"}) {
    test.directory.Write(name, testing::FileBytes(*folder / name));
  }
  Network tqwnet{"tqwnet", "tqwnet", {1337}, "TQWNET.NA"};
  tqwnet.nodelist = "TQWNET";
  NodelistSettings settings = SettingsFor(tqwnet, "");
  const FidoAddress hub{1337, 1, 100, 0};
  const NodelistRead newest = ReadNodelist(test.files, settings, {hub});
  EXPECT_EQ(newest.listName, "tqwnet.233");
  EXPECT_TRUE(newest.notices.empty()) << newest.notices.front();

  std::filesystem::remove(test.directory.Path() / "tqwnet.233");
  const NodelistRead plain = ReadNodelist(test.files, settings, {hub});
  EXPECT_EQ(plain.listName, "tqwnet.226");
  EXPECT_TRUE(plain.notices.empty()) << plain.notices.front();

  tqwnet.nodediff = "TQWNET";
  settings = SettingsFor(tqwnet, "");
  const NodelistRead diffed = ReadNodelist(test.files, settings, {hub});
  EXPECT_EQ(diffed.listName, "tqwnet.226 + tqwnet.d33");
  EXPECT_TRUE(diffed.notices.empty()) << diffed.notices.front();
  ASSERT_TRUE(diffed.found.front().has_value());
  EXPECT_EQ(diffed.found.front()->edition, "tqwnet.226 + tqwnet.d33 (Friday, August 21, 2026)");
}

}  // namespace
}  // namespace zorblin
