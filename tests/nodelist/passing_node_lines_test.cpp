// The runs of ordinary nodes that a lookup passes unread: where passing
// stops, and that a whole list read with passing gives exactly what
// reading every line gives.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "nodelist/line_reader.h"
#include "nodelist/nodelist_pass.h"
#include "tests/nodelist/piece_source.h"

namespace zorblin {
namespace {

std::string NodeLine(int number) {
  return "," + std::to_string(number) + ",System_" + std::to_string(number) +
         ",Some_Town,Some_Sysop,-Unpublished-,300,CM,INA:n.example.net,IBN";
}

std::unique_ptr<LineReader> ReaderOf(std::string bytes, std::size_t bufferSize = 128 * 1024,
                                     std::vector<std::size_t> pieces = {1 << 20}) {
  return std::make_unique<LineReader>(std::make_unique<testing::PieceSource>(std::move(bytes), std::move(pieces)),
                                      bufferSize);
}

// Forty ordinary nodes, then the line of the case, then more nodes:
// passing gives the fortieth and stops before the odd line, which is read
// as itself next.
TEST(PassingNodeLines, StopsBeforeEveryLineThatIsNotAPlainNode) {
  struct Case {
    const char* name;
    std::string bytes;  // the odd line with its end
    std::string read;   // as Next gives it
  };
  const std::string longLine = ",41," + std::string(160, 'x');
  const Case cases[] = {
      {"keyword", "Hub,41,H,T,S,-Unpublished-,300\r\n", "Hub,41,H,T,S,-Unpublished-,300"},
      {"comment", ";S a comment\r\n", ";S a comment"},
      {"empty", "\r\n", ""},
      {"five digits", ",41000,S,T,S,-Unpublished-,300\r\n", ",41000,S,T,S,-Unpublished-,300"},
      {"no digits", ",,S,T,S,-Unpublished-,300\r\n", ",,S,T,S,-Unpublished-,300"},
      {"letter in the number", ",4x,S,T,S,-Unpublished-,300\r\n", ",4x,S,T,S,-Unpublished-,300"},
      {"LF alone", ",41,S,T,S,-Unpublished-,300\n", ",41,S,T,S,-Unpublished-,300"},
      {"longer than 157", longLine + "\r\n", longLine},
      {"^Z inside", ",41,S,T\x1a,S,-Unpublished-,300\r\n", ",41,S,T,S,-Unpublished-,300"},
  };
  for (const Case& c : cases) {
    std::string bytes = ";A header line\r\n";
    for (int i = 1; i <= 40; ++i) bytes += NodeLine(i) + "\r\n";
    bytes += c.bytes;
    for (int i = 42; i <= 60; ++i) bytes += NodeLine(i) + "\r\n";
    auto reader = ReaderOf(bytes);
    std::string_view line;
    ASSERT_TRUE(reader->Next(line));
    const std::string last(reader->PassNodeLines());
    // A ^Z is seen a block ahead: the lines of that block are read one by one.
    if (std::string(c.name) != "^Z inside") {
      EXPECT_EQ(last, NodeLine(40)) << c.name;
      EXPECT_EQ(reader->LineNumber(), 41) << c.name;
    }
    while (reader->LineNumber() < 41) ASSERT_TRUE(reader->Next(line)) << c.name;
    ASSERT_TRUE(reader->Next(line)) << c.name;
    EXPECT_EQ(line, c.read) << c.name;
    EXPECT_EQ(reader->LineNumber(), 42) << c.name;
  }
}

// Nothing is passed where fewer bytes than a block and the next line's
// start are read, nor before the first line is.
TEST(PassingNodeLines, PassesNothingBeforeTheFirstLineOrAtTheEnd) {
  std::string bytes = ";A header line\r\n" + NodeLine(1) + "\r\n" + NodeLine(2) + "\r\n\x1a";
  auto reader = ReaderOf(bytes);
  EXPECT_TRUE(reader->PassNodeLines().empty());
  std::string_view line;
  ASSERT_TRUE(reader->Next(line));
  ASSERT_TRUE(reader->Next(line));
  EXPECT_TRUE(reader->PassNodeLines().empty());
  ASSERT_TRUE(reader->Next(line));
  EXPECT_EQ(line, NodeLine(2));
  EXPECT_FALSE(reader->Next(line));
  EXPECT_TRUE(reader->Seen().endMark);
}

// A list of several nets with every kind of line a lookup meets, read
// twice: through the file's reader, which passes runs, and through the
// plain line interface, which gives every line. Entries, their line
// numbers, junk, duplicates, the reader's oddities and the CRC agree, with
// buffers that end in the middle of lines and reads that come in pieces.
TEST(PassingNodeLines, AWholeListGivesWhatReadingEveryLineGives) {
  std::vector<std::string> lines = {"Zone,2,Europe,Europe,ZC,-Unpublished-,300,CM"};
  std::vector<FidoAddress> wanted;
  for (int net = 100; net < 130; ++net) {
    lines.push_back("Host," + std::to_string(net) + ",Net,Town,Host_Sysop,-Unpublished-,300,CM");
    for (int node = 1; node <= 90; ++node) {
      std::string line = NodeLine(node);
      if (node % 25 == 0) line = "Hub" + line;
      if (node % 31 == 0) line = "Down" + line;
      lines.push_back(line);
    }
    // Some of each kind, in nets asked for and not.
    switch (net % 10) {
      case 0: lines.push_back(",12x,Junk,Town,Sysop,-Unpublished-,300"); break;
      case 1: lines.push_back(",99999,Too_High,Town,Sysop,-Unpublished-,300"); break;
      case 2: lines.push_back(",0,Zero,Town,Sysop,-Unpublished-,300"); break;
      case 3: lines.push_back(",91,Long,Town,Sysop,-Unpublished-,300,CM," + std::string(300, 'X')); break;
      case 4: lines.push_back("Point,1,Point_Of_The_Last,Town,Sysop,-Unpublished-,300"); break;
      case 5: lines.push_back(";S a comment in the net"); break;
      case 6: lines.push_back(""); break;
      case 7: lines.push_back(",5,Listed_Again,Town,Sysop,-Unpublished-,300"); break;
      case 8: lines.push_back(",92,Stray\x1a" "Mark,Town,Sysop,-Unpublished-,300"); break;
      default: lines.push_back(",12345,Five_Digits,Town,Sysop,-Unpublished-,300"); break;
    }
    for (int node = 93; node <= 120; ++node) lines.push_back(NodeLine(node));
    if (net % 3 == 0) {
      wanted.push_back({2, static_cast<std::uint16_t>(net), 5, 0});
      wanted.push_back({2, static_cast<std::uint16_t>(net), 120, 0});
    }
  }
  wanted.push_back({2, 123, 91, 0});
  std::string bytes = ";A Test Nodelist for Friday, April 10, 2026 -- Day number 100 : 00000\r\n";
  for (std::size_t i = 0; i < lines.size(); ++i) bytes += lines[i] + (i % 97 == 50 ? "\n" : "\r\n");
  bytes += "\x1a";

  for (const std::size_t bufferSize : {std::size_t{2048}, std::size_t{5000}, std::size_t{128 * 1024}}) {
    for (const auto& pieces : {std::vector<std::size_t>{1 << 20}, std::vector<std::size_t>{1, 999, 17, 4096}}) {
      auto passing = ReaderOf(bytes, bufferSize, pieces);
      auto every = ReaderOf(bytes, bufferSize, pieces);
      NodeScan passingScan(wanted, 2);
      NodeScan everyScan(wanted, 2);
      EXPECT_EQ(ScanLines(*passing, passingScan), "Friday, April 10, 2026");
      ScanLines(static_cast<LineSource&>(*every), everyScan);
      const std::string where = "buffer " + std::to_string(bufferSize) + ", pieces " + std::to_string(pieces.size());
      EXPECT_EQ(passingScan.Found(), everyScan.Found()) << where;
      EXPECT_EQ(passingScan.JunkLines(), everyScan.JunkLines()) << where;
      EXPECT_EQ(passingScan.FirstJunk(), everyScan.FirstJunk()) << where;
      EXPECT_EQ(passingScan.Duplicate(), everyScan.Duplicate()) << where;
      EXPECT_EQ(passingScan.DuplicateLine(), everyScan.DuplicateLine()) << where;
      EXPECT_EQ(passing->LineNumber(), every->LineNumber()) << where;
      EXPECT_EQ(passing->Crc(), every->Crc()) << where;
      EXPECT_EQ(passing->Seen().longLines, every->Seen().longLines) << where;
      EXPECT_EQ(passing->Seen().firstLong, every->Seen().firstLong) << where;
      EXPECT_EQ(passing->Seen().firstMiddleEof, every->Seen().firstMiddleEof) << where;
      EXPECT_EQ(passing->Seen().endMark, every->Seen().endMark) << where;
    }
  }
  // The reading every line gives is the list's: each wanted node is found
  // on its own line, and the faults are where they were put.
  NodeScan scan(wanted, 2);
  auto reader = ReaderOf(bytes);
  ScanLines(*reader, scan);
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    ASSERT_TRUE(scan.Found()[i].has_value()) << NodeAddressText(wanted[i]);
    EXPECT_EQ(scan.Found()[i]->address, wanted[i]);
  }
  EXPECT_EQ(scan.Found().back()->system, "Long");
  EXPECT_EQ(scan.JunkLines(), 6);  // ",12x" in nets 100, 110, 120; ",99999" in 101, 111, 121
  ASSERT_TRUE(scan.Duplicate().has_value());
  EXPECT_EQ(scan.Duplicate()->net, 117);  // the first net asked for whose node 5 is listed again
  EXPECT_EQ(reader->Seen().longLines, 3);
  EXPECT_GT(reader->Seen().firstMiddleEof, 0);
}

}  // namespace
}  // namespace zorblin
