#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/config/networks.h"

namespace zorblin {

namespace platform {
class FileSystem;
}

// An othernet whose echo list was found, with the DOS path to read it by.
struct NetworkListFile {
  Network network;
  std::string path;
};

// The networks other than FidoNet among `hubNetworks` (the networks of the
// configured hubs, by name), each once in the order of its first hub, whose
// list file lies in `directory` (the directory of FIDONET.NA, a DOS path
// ending in its separator or empty), its name in any letter case. FidoNet's
// own list stays the index the configuration names.
std::vector<NetworkListFile> FindNetworkLists(const platform::FileSystem& files, std::string_view directory,
                                              const NetworkTable& networks,
                                              const std::vector<std::string>& hubNetworks);

// The DOS path of `network`'s file-echo list in `directory` (the directory
// of FIDONET.NA), its name in any letter case; empty when it names none or
// none lies there.
std::string FindFileEchoList(const platform::FileSystem& files, std::string_view directory, const Network& network);

}  // namespace zorblin
