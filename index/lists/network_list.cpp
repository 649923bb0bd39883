#include "index/lists/network_list.h"

#include <algorithm>

#include "common/config/networks.h"
#include "common/text/text_helpers.h"
#include "index/lists/network_list_line.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

constexpr std::size_t kLineLength = 255;

// The length of the network's name (or domain) that begins `title` as a
// word of its own; 0 when neither does.
std::size_t SharedNameLength(std::string_view title, const Network& network) {
  for (const std::string& name : {network.name, network.domain}) {
    if (name.empty() || title.size() <= name.size() || title[name.size()] != ' ') continue;
    if (UpperText(title.substr(0, name.size())) == UpperText(name)) return name.size();
  }
  return 0;
}

}  // namespace

void AddNetworkListLine(NetworkList& list, std::string_view line, const Network& network) {
  const auto entry = ReadNetworkListLine(line, network);
  if (!entry) {
    ++list.skipped;
    return;
  }
  if (list.tags.Append(entry->tag) < 0) return;
  list.descriptions.push_back(entry->description);
}

void DropSharedNetworkName(NetworkList& list, const Network& network) {
  if (list.descriptions.size() < 2) return;
  const bool shared = std::all_of(list.descriptions.begin(), list.descriptions.end(),
                                  [&](const std::string& title) { return SharedNameLength(title, network) > 0; });
  if (!shared) return;
  for (std::string& title : list.descriptions) title = TrimLeadingBlanks(title.substr(SharedNameLength(title, network)));
}

NetworkList ReadNetworkList(const platform::FileSystem& files, std::string_view path, const Network& network) {
  NetworkList list;
  platform::TextReader reader = files.OpenText(path);
  while (!reader.AtEnd()) AddNetworkListLine(list, reader.ReadLine(kLineLength), network);
  reader.Close();
  DropSharedNetworkName(list, network);
  return list;
}

}  // namespace zorblin
