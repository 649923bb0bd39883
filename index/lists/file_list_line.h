#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "index/lists/network_list_line.h"

namespace zorblin {

struct Network;

// The two layouts networks publish their file-echo lists in: the "RAID"
// layout of FILEBONE.NA ("Area NODELIST  0  !  Nodelist files", remarks
// after ";" or "%"), and plain "TAG  Description" lines as the othernets'
// echo lists are written.
enum class FileListLayout { Raid, Plain };

// What one line of a file-echo list is.
struct FileListLine {
  enum class Kind {
    Entry,         // an area: `entry` holds it
    Remark,        // blank, a comment, a rule of dashes, a header
    Continuation,  // indented text that goes on with the description above
    Junk,          // none of these: counted and named
  };
  Kind kind = Kind::Remark;
  NetworkListEntry entry{};
  std::string text{};  // a continuation's text
};

// "Area TAG 0 ! Description": the keyword in any letter case, the tag, the
// level (digits), the flags (no letter or digit) and the description; the
// level and the flags may be missing. None for any other line.
std::optional<NetworkListEntry> ReadRaidAreaLine(std::string_view line);

// True for a line that only a RAID list holds: "Area", a tag and a level
// number. A plain list's line never has that shape.
bool IsRaidAreaLine(std::string_view line);

// One line of a list in `layout`. An indented line is the description's
// continuation; whether there is an entry before it is the caller's to know.
FileListLine ReadFileListLine(std::string_view line, FileListLayout layout, const Network& network);

// The layout of a file-echo list from its lines that are neither remark nor
// indented text: RAID when more than half of them are RAID area lines.
FileListLayout FileListLayoutOfLines(const std::vector<std::string>& lines);

// True for a blank line, a comment (";", "%", "#") or a rule ("-----").
bool IsFileListRemark(std::string_view line);

}  // namespace zorblin
