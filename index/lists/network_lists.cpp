#include "index/lists/network_lists.h"

#include <algorithm>

#include "platform/files/file_system.h"

namespace zorblin {

std::vector<NetworkListFile> FindNetworkLists(const platform::FileSystem& files, std::string_view directory,
                                              const NetworkTable& networks,
                                              const std::vector<std::string>& hubNetworks) {
  std::vector<NetworkListFile> found;
  for (const std::string& name : hubNetworks) {
    const Network* network = networks.Named(name);
    if (network == nullptr || network->name == kFidonetName || network->listFile.empty()) continue;
    const bool seen = std::any_of(found.begin(), found.end(),
                                  [&](const NetworkListFile& file) { return file.network.name == network->name; });
    if (seen) continue;
    // The file system finds a name that exists in any letter case.
    std::string path = std::string(directory) + network->listFile;
    if (files.FileExists(path)) found.push_back({*network, std::move(path)});
  }
  return found;
}

std::string FindFileEchoList(const platform::FileSystem& files, std::string_view directory, const Network& network) {
  if (network.fileListFile.empty()) return {};
  std::string path = std::string(directory) + network.fileListFile;
  return files.FileExists(path) ? path : std::string();
}

}  // namespace zorblin
