#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "index/table/echo_tag_list.h"

namespace zorblin {

struct Network;

namespace platform {
class FileSystem;
}

// A network's echo list in memory: the tags as the list window shows them
// and each one's description. The othernets' lists are a few hundred lines
// at most, so the descriptions are kept rather than read again.
struct NetworkList {
  EchoTagList tags;
  std::vector<std::string> descriptions;  // entry i belongs to tag i
  int skipped = 0;                        // lines that were no area
};

// Adds one line of a list; a line that is no area is only counted.
void AddNetworkListLine(NetworkList& list, std::string_view line, const Network& network);

// Once every line is in: when each title begins with the network's name as
// a word of its own ("SciNet Physics", "SciNet Chemistry"), the name says
// nothing and is dropped from all of them. A list of one title keeps it.
void DropSharedNetworkName(NetworkList& list, const Network& network);

// The list of the network at the DOS path `path` (which the caller found),
// read as a stream, every line of it.
NetworkList ReadNetworkList(const platform::FileSystem& files, std::string_view path, const Network& network);

}  // namespace zorblin
