/*
 * Checks ReadTicTicket, which turns the text of a TIC file into a TicTicket. Keywords match in any
 * case and values are trimmed. Desc, Ldesc, Path and Seenby lines are gathered in order, and Date,
 * Size and Crc become optional numbers. Lines that are known but not kept are counted as other
 * lines; lines with no keyword or an unusable value are counted as unreadable. One full ticket,
 * the password in three spellings and a table of edge cases are fed through it.
 */
#include "index/tics/tic_ticket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorblin {
namespace {

// A ticket as a tick processor hatches it, lines ended CR LF.
constexpr std::string_view kHatched =
    "Area FSX_NODE\r\n"
    "Areadesc fsxNet Nodelist\r\n"
    "Origin 21:1/100\r\n"
    "From 21:1/100\r\n"
    "To Demo Sysop, 21:1/105\r\n"
    "File FSXNET.Z50\r\n"
    "Lfile fsxnet.z50\r\n"
    "Replaces FSXNET.Z*\r\n"
    "Desc fsxNet nodelist for day 050\r\n"
    "Desc   (zipped)\r\n"
    "Ldesc The weekly nodelist of fsxNet\r\n"
    "Size 24731\r\n"
    "Crc 9A3B00FF\r\n"
    "Date 1797163200\r\n"
    "Created by Zorblin test hatcher\r\n"
    "Path 21:1/100 1797163200 Sun Dec 13 2026\r\n"
    "Path 21:1/101 1797163260\r\n"
    "Seenby 21:1/100\r\n"
    "Seenby 21:1/105\r\n"
    "Pw S3CRET\r\n";

// Desc's leading blanks in "Desc   (zipped)" are dropped. Crc is read as hexadecimal, so
// "9A3B00FF" gives 0x9A3B00FF. Path keeps the rest of its line, blanks included.
TEST(TicTicket, EveryFieldOfAHatchedTicketIsRead) {
  const TicTicket ticket = ReadTicTicket(kHatched);
  EXPECT_EQ(ticket.area, "FSX_NODE");
  EXPECT_EQ(ticket.areaDescription, "fsxNet Nodelist");
  EXPECT_EQ(ticket.origin, "21:1/100");
  EXPECT_EQ(ticket.from, "21:1/100");
  EXPECT_EQ(ticket.to, "Demo Sysop, 21:1/105");
  EXPECT_EQ(ticket.file, "FSXNET.Z50");
  EXPECT_EQ(ticket.longFile, "fsxnet.z50");
  EXPECT_EQ(ticket.replaces, "FSXNET.Z*");
  EXPECT_EQ(ticket.descriptions, (std::vector<std::string>{"fsxNet nodelist for day 050", "(zipped)"}));
  EXPECT_EQ(ticket.longDescriptions, (std::vector<std::string>{"The weekly nodelist of fsxNet"}));
  EXPECT_EQ(ticket.size, 24731u);
  EXPECT_EQ(ticket.crc, 0x9A3B00FFu);
  EXPECT_EQ(ticket.date, 1797163200);
  EXPECT_EQ(ticket.path, (std::vector<std::string>{"21:1/100 1797163200 Sun Dec 13 2026", "21:1/101 1797163260"}));
  EXPECT_EQ(ticket.seenBy, (std::vector<std::string>{"21:1/100", "21:1/105"}));
  // Created and Pw are counted as other lines, not as unreadable ones.
  EXPECT_EQ(ticket.otherLines, 2);  // Created, Pw
  EXPECT_EQ(ticket.unreadableLines, 0);
}

// The password is the sender's secret: no field keeps it, whatever the
// case of its keyword.
TEST(TicTicket, ThePasswordIsKeptNowhere) {
  // The three spellings are a mixed-case keyword with LF, capitals first with CR LF, and lower
  // case with a tab and no line end.
  for (const char* text : {"Area A\nPw S3CRET\n", "PW S3CRET\r\nArea A\r\n", "pw\tS3CRET"}) {
    const TicTicket ticket = ReadTicTicket(text);
    const std::vector<std::string> fields = {
        ticket.area, ticket.areaDescription, ticket.origin,  ticket.from, ticket.to,
        ticket.file, ticket.longFile,        ticket.replaces};
    // Every single-value text field is searched for the password.
    for (const std::string& field : fields) EXPECT_EQ(field.find("S3CRET"), std::string::npos) << text;
    // Every list field is searched as well, so the password can hide in no field.
    for (const auto* lines : {&ticket.descriptions, &ticket.longDescriptions, &ticket.path, &ticket.seenBy}) {
      for (const std::string& line : *lines) EXPECT_EQ(line.find("S3CRET"), std::string::npos) << text;
    }
    // The password line is skipped without being counted as unreadable.
    EXPECT_EQ(ticket.unreadableLines, 0) << text;
  }
}

TEST(TicTicket, KeywordsInAnyCaseLineEndsOfEveryKindMissingFieldsAndJunk) {
  struct Case {
    std::string_view what, text;
    std::string area, file;
    std::optional<std::int64_t> date;
    std::optional<std::uint64_t> size;
    int unreadable;
  };
  // Examples from the table: "Area" with no tag counts as one unreadable line. Letters for Date,
  // Size and Crc count three. A date below 0 or past 64 bits, and a CRC of nine hex digits (more
  // than 32 bits), each count one. Only the first word after Area is kept. The junk case gives an
  // explicit length of 14 so its leading NUL stays in the view; it counts its first line and the
  // Ctrl-Z line. A trailing Ctrl-Z alone counts as one unreadable line.
  const Case cases[] = {
      {"capitals", "AREA FSX_INFO\nFILE INFO.ZIP\nDATE 100\nSIZE 5\n", "FSX_INFO", "INFO.ZIP", 100, 5, 0},
      {"small letters", "area fsx_info\nfile info.zip\ndate 100\n", "fsx_info", "info.zip", 100, {}, 0},
      {"mixed", "aReA Fsx_Info\r\nFiLe a\r\n", "Fsx_Info", "a", {}, {}, 0},
      {"LF only", "Area A\nFile B\n", "A", "B", {}, {}, 0},
      {"CR only", "Area A\rFile B\rDate 7", "A", "B", 7, {}, 0},
      {"tabs and blanks around", "  Area\t\tNET_INFO  \t\n\tFile  x.y \n", "NET_INFO", "x.y", {}, {}, 0},
      {"area and a word more", "Area NET_INFO (nodelists)\n", "NET_INFO", "", {}, {}, 0},
      {"no area", "File B\nDate 5\n", "", "B", 5, {}, 0},
      {"an area without its tag", "Area\nFile B\n", "", "B", {}, {}, 1},
      {"empty", "", "", "", {}, {}, 0},
      {"blank lines only", "\r\n\r\n\n \t\n", "", "", {}, {}, 0},
      {"letters for numbers", "Area A\nDate yesterday\nSize big\nCrc XYZ\n", "A", "", {}, {}, 3},
      {"a negative date", "Area A\nDate -5\n", "A", "", {}, {}, 1},
      {"a date past 64 bits", "Area A\nDate 99999999999999999999\n", "A", "", {}, {}, 1},
      {"a CRC of nine digits", "Area A\nCrc 123456789\n", "A", "", {}, {}, 1},
      {"no keyword", "Area A\nThis is no ticket line\n=====\n", "A", "", {}, {}, 2},
      {"binary junk", std::string_view("\x00\x01\xff\xfe\nArea \x80\x81\n\x1a", 14), "\x80\x81", "", {}, {}, 2},
      {"the last area counts", "Area ONE\nArea TWO\n", "TWO", "", {}, {}, 0},
      {"a Ctrl-Z at the end", "Area A\r\nFile B\r\n\x1a", "A", "B", {}, {}, 1},
  };
  // Each failure names its case.
  for (const Case& c : cases) {
    const TicTicket ticket = ReadTicTicket(c.text);
    EXPECT_EQ(ticket.area, c.area) << c.what;
    EXPECT_EQ(ticket.file, c.file) << c.what;
    EXPECT_EQ(ticket.date, c.date) << c.what;
    EXPECT_EQ(ticket.size, c.size) << c.what;
    EXPECT_EQ(ticket.unreadableLines, c.unreadable) << c.what;
  }
}

}  // namespace
}  // namespace zorblin
