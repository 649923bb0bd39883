#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "index/lists/file_list_line.h"
#include "index/lists/network_list.h"

namespace zorblin {

struct Network;

namespace platform {
class FileSystem;
}

// A network's file-echo list in memory: its areas as an echo list keeps
// them (tags, descriptions, the lines after a Ctrl-Z), the layout it was
// read in and the lines that were neither area, remark nor continuation.
struct FileEchoList {
  NetworkList areas;
  FileListLayout layout = FileListLayout::Plain;
  int junkLines = 0;
  std::uint64_t firstJunkLine = 0;  // its number from 1; 0 when there is none
};

// The list at the DOS path `path` (which the caller found), read as a
// stream in the layout its own lines show (FileListLayoutOfLines over its
// opening lines). It is DOS text as the *.NA echo lists are: a Ctrl-Z ends
// it. An indented line after an area goes on with its description; a line
// longer than the reader's line is cut, the rest of it skipped.
FileEchoList ReadFileEchoList(const platform::FileSystem& files, std::string_view path, const Network& network);

// What the sysop is told of a list read as `fileName`: its junk lines,
// named once with the first of them, and the lines after an end-of-file
// mark; none when all was read.
std::vector<std::string> FileEchoListNotices(std::string_view fileName, const FileEchoList& list);

}  // namespace zorblin
