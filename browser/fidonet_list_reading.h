#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "common/config/networks.h"
#include "index/lists/fidonet_list.h"
#include "index/lists/list_descriptions.h"
#include "index/table/echo_tag_list.h"

namespace zorblin {

namespace platform {
class FileSystem;
}

// FidoNet's list as read: its tags as the list window shows them, the
// descriptions of a list read whole (none for FIDONET.NA's own lines), and
// what the sysop is told of lines that could not be read.
struct FidonetListRead {
  bool found = true;
  EchoTagList echos;
  ListDescriptions descriptions;
  std::vector<std::string> notices;
};

// Reads `file`, FidoNet's list, every line of it, telling `progress` the
// number of every 64th line and the tags read before it.
using FidonetListProgress = std::function<void(std::uint16_t line, const EchoTagList& readSoFar)>;
FidonetListRead ReadFidonetList(const platform::FileSystem& files, const FidonetListFile& file,
                                const Network& fidonet, const FidonetListProgress& progress);

// A list this large is read on a thread of its own (FidonetListReading); a
// smaller one takes well under a millisecond and is read before the window
// opens.
inline constexpr std::uint64_t kListReadBesideBytes = 256 * 1024;
// The entries that come first: more than a terminal has rows.
inline constexpr int kFirstListEntries = 1024;

// A large list read beside the program: its first entries come as soon as
// they are read, so that the list window shows them while the rest is read;
// the whole list follows. Dropped unfinished, it waits for the reading.
class FidonetListReading {
 public:
  FidonetListReading(const platform::FileSystem& files, FidonetListFile file, Network fidonet);

  const FidonetListFile& File() const { return file_; }

  // Waits for the first entries (all of a shorter list): tags only, no
  // descriptions and no notices, which come with the whole. Once only.
  FidonetListRead First();
  // Waits for the whole list and raises what the reading raised. Once only.
  FidonetListRead Whole();

 private:
  FidonetListFile file_;
  std::shared_ptr<std::promise<FidonetListRead>> first_;
  std::future<FidonetListRead> firstRead_;
  std::future<FidonetListRead> whole_;
};

}  // namespace zorblin
