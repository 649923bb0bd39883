#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "index/lists/list_descriptions.h"
#include "index/table/comma_echo_list.h"
#include "index/table/echo_tag_list.h"

namespace zorblin {

struct Network;

namespace platform {
class FileSystem;
}

// A network's echo list in memory: the tags as the list window shows them
// and each one's description. The descriptions are kept rather than read
// again, as the list has their bytes, read in its charset when shown.
struct NetworkList {
  EchoTagList tags;
  ListDescriptions descriptions;          // entry i belongs to tag i
  int skipped = 0;                        // lines that were no area
  // A comma list's skipped lines are lines it could not read (a Ctrl-Z in
  // one among them); a *.NA list's are remarks and rules as well.
  CommaListFormat format = CommaListFormat::None;
  // A *.NA list ends at a Ctrl-Z, as DOS text: the lines after it.
  std::uint64_t linesAfterEndMark = 0;
};

// Adds one line of a list; a line that is no area is only counted.
void AddNetworkListLine(NetworkList& list, std::string_view line, const Network& network);

// Once every line is in: when each title begins with the network's name as
// a word of its own ("SciNet Physics", "SciNet Chemistry"), the name says
// nothing and is dropped from all of them. A list of one title keeps it.
void DropSharedNetworkName(NetworkList& list, const Network& network);

// The list of the network at the DOS path `path` (which the caller found),
// read as a stream, every line of it, in the format its file name says.
NetworkList ReadNetworkList(const platform::FileSystem& files, std::string_view path, const Network& network);

// The same in `format` (None: a *.NA list), telling `progress` the number of
// every 64th line read (from 0, wrapping at 65536). A comma list has no
// end-of-file mark: a Ctrl-Z is a byte of its line, which is then not read.
NetworkList ReadNetworkList(const platform::FileSystem& files, std::string_view path, const Network& network,
                            CommaListFormat format, const std::function<void(std::uint16_t)>& progress);
// The same into `list`, which `progress` may look at: it holds the lines
// read before the one told.
void ReadNetworkListInto(NetworkList& list, const platform::FileSystem& files, std::string_view path,
                         const Network& network, CommaListFormat format,
                         const std::function<void(std::uint16_t)>& progress);

// What the sysop is told of a list read as `fileName`: the comma lines it
// could not read, the lines after an end-of-file mark; none when all was read.
std::vector<std::string> NetworkListNotices(std::string_view fileName, const NetworkList& list);

}  // namespace zorblin
