#include "index/lists/network_list_tags.h"

#include <unordered_set>

#include "common/config/config_record.h"
#include "common/config/hub_origin.h"
#include "common/config/ini_file.h"
#include "common/text/text_helpers.h"
#include "index/lists/fidonet_list.h"
#include "index/lists/network_list.h"
#include "index/table/index_tags.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

std::unordered_set<std::string_view> LinesOf(std::string_view text) {
  std::unordered_set<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.insert(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

// The tags of a list read, as NetworkListTags words them.
std::string TagsOfList(const NetworkList& read, std::string_view prefix, std::string_view skip) {
  std::unordered_set<std::string_view> seen = LinesOf(skip);
  const std::string upperPrefix = UpperText(prefix);
  std::string lines;
  for (int index = 0; index < read.tags.Count(); ++index) {
    const std::string_view word = CompletionWord(read.tags.Tag(index));
    if (word.empty() || UpperText(word.substr(0, upperPrefix.size())) != upperPrefix) continue;
    if (!seen.insert(word).second) continue;
    lines.append(word);
    lines.push_back('\n');
  }
  return lines;
}

}  // namespace

std::vector<NetworkListFile> ConfiguredNetworkLists(const platform::FileSystem& files, const ConfigRecord& config) {
  // Which network a hub is in does not hang on the tosser's addresses.
  const HubOriginsRead read = ReadHubOrigins(files, config, {});
  std::vector<std::string> hubNetworks;
  for (int hub = 0; hub < config.UsedHubCount(); ++hub) {
    hubNetworks.push_back(read.origins[static_cast<std::size_t>(hub)].network);
  }
  return FindNetworkLists(files, config.fidonetNaPath, read.networks, hubNetworks);
}

std::string NetworkListTags(const platform::FileSystem& files, const NetworkListFile& list, std::string_view prefix,
                            std::string_view skip) {
  return TagsOfList(ReadNetworkList(files, list.path, list.network), prefix, skip);
}

IndexTags FidonetIndexTags(const platform::FileSystem& files, const ConfigRecord& config, std::string_view prefix) {
  if (config.indexFormat != kIndexFidonetNa) return ListIndexTags(files, config, prefix);
  std::vector<std::string> named;  // the browser names the file's faults
  const NetworkTable networks = ReadNetworks(ReadIni(files).ini, named);
  const Network* fidonet = networks.Named(kFidonetName);
  if (fidonet == nullptr) return ListIndexTags(files, config, prefix);
  const FidonetListFile file = ChooseFidonetList(files, config, *fidonet);
  if (file.fileEchos) return {IndexTags::Outcome::Listed, {}};  // refused as an echo list
  if (file.backbone) return ListIndexTags(files, config, prefix);
  if (!files.FileExists(file.path)) return {IndexTags::Outcome::IndexMissing, {}};
  return {IndexTags::Outcome::Listed, TagsOfList(ReadNetworkList(files, file.path, *fidonet, file.format, {}), prefix, {})};
}

}  // namespace zorblin
