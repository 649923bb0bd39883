#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorblin {

// A ticket (NAME.TIC) as the tick processors write it: one keyword a line,
// then its value. The password line is passed by and never kept: a ticket is
// shown and compared, and its password is the sender's secret.
struct TicTicket {
  std::string area;                           // "Area": the file echo's tag, as written
  std::string areaDescription;                // "Areadesc"
  std::string origin;                         // "Origin": the node that hatched the file
  std::string from;                           // "From": the node that sent it here
  std::string to;                             // "To"
  std::string file;                           // "File": the name in the inbound
  std::string longFile;                       // "Lfile" (also "Fullname")
  std::string replaces;                       // "Replaces": a pattern of files it replaces
  std::vector<std::string> descriptions;      // "Desc", one a line
  std::vector<std::string> longDescriptions;  // "Ldesc", one a line
  std::optional<std::uint64_t> size;          // "Size", decimal
  std::optional<std::uint32_t> crc;           // "Crc", hexadecimal CRC-32
  std::optional<std::int64_t> date;           // "Date", seconds since 1970
  std::vector<std::string> path;              // "Path": address, time, ...
  std::vector<std::string> seenBy;            // "Seenby"
  // Lines of a keyword not kept here (Created, Magic, App, ...), and lines
  // that are no keyword at all or whose value cannot be read (a Size of
  // letters).
  int otherLines = 0;
  int unreadableLines = 0;
};

// Reads a ticket's text. Keywords compare in any letter case; lines end in
// CR LF, LF or CR; values lose the blanks around them; a line given twice
// keeps the last value (the lines that repeat keep them all). Never fails:
// what is not understood is counted, and a text of junk gives an empty
// ticket.
TicTicket ReadTicTicket(std::string_view text);

}  // namespace zorblin
