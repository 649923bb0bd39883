// Nodelist lines into entries: each keyword, the flags a mailer reads, and
// points from a Boss pointlist.

#include <gtest/gtest.h>

#include "nodelist/binkp_target.h"
#include "nodelist/node_scan.h"

namespace zorblin {
namespace {

// One row: lines fed to a NodeScan in order, numbered from 1, and what the entry made from the
// last of them must hold.
struct LineCase {
  const char* name;
  std::vector<std::string> lines;  // the last one is the entry looked at
  // Given as {zone, net, node, point}. A Zone or Region line's entry sits at node 0 of a net
  // numbered like the zone or region.
  FidoAddress address;
  NodeStatus status;
  const char* system;
  // The text BinkpTarget gives: host:port, "none", or "none" with a reason in brackets.
  const char* binkp;
};

class NodeLineTable : public ::testing::TestWithParam<LineCase> {};

// Line numbers count from 1, so entry.line equal to the final number proves that the last line,
// and not an earlier one, was read into the entry.
TEST_P(NodeLineTable, TheLastLineIsReadIntoItsEntry) {
  const LineCase& c = GetParam();
  // The second argument is the zone used before any Zone line is seen, as the last row shows with
  // a list that starts at a Host line.
  NodeScan scan({c.address}, 2);
  int number = 0;
  for (const std::string& line : c.lines) scan.Take(line, ++number);
  // Found() holds one optional per wanted address, in the order they were asked for.
  ASSERT_TRUE(scan.Found().front().has_value()) << c.name;
  const NodeEntry& entry = *scan.Found().front();
  EXPECT_EQ(entry.address, c.address);
  EXPECT_EQ(entry.status, c.status);
  EXPECT_EQ(entry.system, c.system);
  EXPECT_EQ(entry.line, number);
  EXPECT_EQ(BinkpTarget(entry), c.binkp);
  // Every row is well formed, so no line may count as junk.
  EXPECT_EQ(scan.JunkLines(), 0);
}

// The Zone line carries INA and IBN, so its entry has a binkp target. The Host line has no IBN,
// hence "none" for the host row.
const char* const kZone2 = "Zone,2,Europe,Europe,Zone_Coordinator,-Unpublished-,300,CM,INA:z2.example.org,IBN";
const char* const kHost5020 = "Host,5020,Moscow,Moscow,Host_Sysop,7-495-000-0000,9600,CM,XA";

// The rows trace the target rules. INA supplies the host with port 24554, and IBN:host:port
// overrides both. IBN:port keeps the INA host. A bare INA gives no host, and a dotted system name
// stands in for one. An IBN host wins over INA, and flags and keywords match in any case. A Boss
// line places the points after it, and a Point line belongs to the node before it. Rows are named
// by index because their names hold blanks and commas.
INSTANTIATE_TEST_SUITE_P(
    Keywords, NodeLineTable,
    ::testing::Values(
        LineCase{"zone", {kZone2}, {2, 2, 0, 0}, NodeStatus::Zone, "Europe", "z2.example.org:24554"},
        LineCase{"region", {kZone2, "Region,50,Russia,Moscow,RC50,-Unpublished-,300,CM"}, {2, 50, 0, 0},
                 NodeStatus::Region, "Russia", "none"},
        LineCase{"host", {kZone2, kHost5020}, {2, 5020, 0, 0}, NodeStatus::Host, "Moscow", "none"},
        LineCase{"hub, IBN:host:port", {kZone2, kHost5020, "Hub,100,Hub_100,Moscow,Hub_Sysop,-Unpublished-,300,CM,IBN:hub.example.net:24555"},
                 {2, 5020, 100, 0}, NodeStatus::Hub, "Hub_100", "hub.example.net:24555"},
        LineCase{"node, IBN:port with INA", {kZone2, kHost5020, ",101,Node_101,Moscow,Sysop,-Unpublished-,300,CM,INA:n101.example.net,IBN:2000"},
                 {2, 5020, 101, 0}, NodeStatus::Node, "Node_101", "n101.example.net:2000"},
        LineCase{"INA alone names no host", {kZone2, kHost5020, ",102,Node_102,Moscow,Sysop,-Unpublished-,300,CM,INA,IBN"},
                 {2, 5020, 102, 0}, NodeStatus::Node, "Node_102", "none (IBN without a host)"},
        LineCase{"system name as host", {kZone2, kHost5020, ",103,bbs.example.net,Moscow,Sysop,-Unpublished-,300,CM,IBN"},
                 {2, 5020, 103, 0}, NodeStatus::Node, "bbs.example.net", "bbs.example.net:24554"},
        LineCase{"IBN:host", {kZone2, kHost5020, ",104,Node_104,Moscow,Sysop,-Unpublished-,300,CM,ibn:other.example.net,INA:n104.example.net"},
                 {2, 5020, 104, 0}, NodeStatus::Node, "Node_104", "other.example.net:24554"},
        LineCase{"pvt", {kZone2, kHost5020, "Pvt,105,Private,Moscow,Sysop,-Unpublished-,300,MO"},
                 {2, 5020, 105, 0}, NodeStatus::Pvt, "Private", "none"},
        LineCase{"hold", {kZone2, kHost5020, "Hold,106,Held,Moscow,Sysop,-Unpublished-,300,CM,IBN,INA:h.example.net"},
                 {2, 5020, 106, 0}, NodeStatus::Hold, "Held", "h.example.net:24554"},
        LineCase{"down, keyword in any case", {kZone2, kHost5020, "DOWN,107,Gone,Moscow,Sysop,-Unpublished-,300"},
                 {2, 5020, 107, 0}, NodeStatus::Down, "Gone", "none"},
        LineCase{"point of a Boss pointlist", {"Boss,2:5020/101", ",1,Point_One,Moscow,Point_Sysop,-Unpublished-,300,MO"},
                 {2, 5020, 101, 1}, NodeStatus::Point, "Point_One", "none"},
        LineCase{"Point line after its node", {kZone2, kHost5020, ",101,Node_101,Moscow,Sysop,-Unpublished-,300,CM", "Point,7,Point_Seven,Moscow,P7,-Unpublished-,300,MO"},
                 {2, 5020, 101, 7}, NodeStatus::Point, "Point_Seven", "none"},
        LineCase{"a list without its Zone line takes the network's zone", {kHost5020, ",9,Nine,Moscow,Sysop,-Unpublished-,300"},
                 {2, 5020, 9, 0}, NodeStatus::Node, "Nine", "none"}),
    [](const ::testing::TestParamInfo<LineCase>& param) { return "case" + std::to_string(param.index); });

// The scan keeps every field exactly as written, underscores included. Only ShownText turns them
// into blanks for display.
TEST(NodeLines, AllFieldsAreKeptAsListed) {
  NodeScan scan({{21, 3, 100, 0}}, 21);
  scan.Take("Zone,21,fsxNet,NZ,ZC,-Unpublished-,300,CM", 2);
  scan.Take("Host,3,Net_3,NZ,NC,-Unpublished-,300,CM", 3);
  scan.Take("Hub,100,Coast_Hub,Nelson_NZL,The_Hub_Sysop,-Unpublished-,300,CM,MO,INA:hub.example.org,IBN,PING", 4);
  const NodeEntry& entry = scan.Found().front().value();
  EXPECT_EQ(entry.location, "Nelson_NZL");
  EXPECT_EQ(entry.sysop, "The_Hub_Sysop");
  EXPECT_EQ(entry.phone, "-Unpublished-");
  EXPECT_EQ(entry.speed, "300");
  EXPECT_EQ(entry.flags, "CM,MO,INA:hub.example.org,IBN,PING");
  EXPECT_EQ(ShownText(entry.sysop), "The Hub Sysop");
}

TEST(NodeLines, AHostWithABadNumberPlacesNoNodeInTheNetBefore) {
  NodeScan scan({{2, 5020, 1, 0}, {2, 5021, 1, 0}}, 2);
  scan.Take("Host,5020,Net,Loc,Sysop,-Unpublished-,300", 1);
  scan.Take("Host,50x1,Net,Loc,Sysop,-Unpublished-,300", 2);
  scan.Take(",1,Wrong_Net,Loc,Sysop,-Unpublished-,300", 3);
  EXPECT_FALSE(scan.Found()[0].has_value());
  EXPECT_FALSE(scan.Found()[1].has_value());
  EXPECT_EQ(scan.JunkLines(), 2);
  EXPECT_EQ(scan.FirstJunk(), 2);
}

// The second line for 2:5020/1 comes under another keyword. The first entry stays the one found,
// and the repeat is reported through Duplicate with its line number.
TEST(NodeLines, TheFirstOfTwoEntriesCountsAndTheSecondIsNamed) {
  NodeScan scan({{2, 5020, 1, 0}}, 2);
  scan.Take("Host,5020,Net,Loc,Sysop,-Unpublished-,300", 1);
  scan.Take(",1,First,Loc,Sysop,-Unpublished-,300", 2);
  scan.Take("Hold,1,Second,Loc,Sysop,-Unpublished-,300", 3);
  EXPECT_EQ(scan.Found()[0]->system, "First");
  ASSERT_TRUE(scan.Duplicate().has_value());
  EXPECT_EQ(scan.DuplicateLine(), 3);
}

// No commas, an unknown keyword, an empty number and too few fields: each is counted, and no entry
// comes of any of them.
TEST(NodeLines, JunkLinesAreCountedAndPassedOver) {
  NodeScan scan({{2, 5020, 1, 0}}, 2);
  for (const char* junk : {"garbage without commas", "Nonsense,1,X,Y,Z,P,300", "Host,,Net", ",1,Too,Few"}) {
    scan.Take(junk, 1);
  }
  EXPECT_EQ(scan.JunkLines(), 4);
  EXPECT_FALSE(scan.Found()[0].has_value());
}

// The lines of a net nobody asked for are only placed, on a shorter path:
// they count as junk exactly where the lines of a wanted net do.
TEST(NodeLines, ANetNotAskedForCountsTheSameJunk) {
  const char* lines[] = {",12,S,L,O,P,300",   ",123456,S,L,O,P,300", ",65535,S,L,O,P,300", ",65536,S,L,O,P,300",
                         ",000123,S,L,O,P,300", ",0,S,L,O,P,300",    ",x1,S,L,O,P,300",     ",,S,L,O,P,300",
                         ",7",                  ",1 ,S,L,O,P,300",   "Point,1,S,L,O,P,300", ",99999,S,L,O,P,300"};
  // Run once for the net the Host line opens (5020) and once for a net never listed (9999). This
  // puts the same lines through the full path and the placing-only path.
  for (const FidoAddress wanted : {FidoAddress{2, 5020, 1, 0}, FidoAddress{2, 9999, 1, 0}}) {
    NodeScan scan({wanted}, 2);
    scan.Take("Host,5020,Net,Loc,Sysop,-Unpublished-,300", 1);
    int number = 2;
    for (const char* line : lines) scan.Take(line, number++);
    EXPECT_EQ(scan.JunkLines(), 8) << "asked for net " << wanted.net;
    EXPECT_EQ(scan.FirstJunk(), 3) << "asked for net " << wanted.net;
  }
}

}  // namespace
}  // namespace zorblin
