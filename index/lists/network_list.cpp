#include "index/lists/network_list.h"

#include <algorithm>

#include "common/config/networks.h"
#include "common/text/carried_text.h"
#include "common/text/text_helpers.h"
#include "index/table/comma_echo_list.h"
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
  const CommaListFormat comma = CommaListFormatOfName(network.listFile);
  while (!reader.AtEnd()) {
    const std::string_view line = reader.ReadLine(kLineLength);
    if (comma == CommaListFormat::None) {
      AddNetworkListLine(list, line, network);
    } else if (const auto echo = ReadCommaListLine(comma, line)) {
      if (list.tags.Append(echo->tag) >= 0) list.descriptions.push_back(echo->description);
    } else if (!IsCommaListRemark(comma, line)) {
      ++list.skipped;
    }
  }
  reader.Close();
  DropSharedNetworkName(list, network);
  // The descriptions in the list's charset, converted once here.
  std::string whole;
  for (const std::string& description : list.descriptions) whole += description + "\n";
  const platform::TextDecoder decoder(
      platform::ResolveTextCharset(network.charset, whole, DefaultCharsetOfList(network.listFile)));
  for (std::string& description : list.descriptions) description = CarriedText(decoder, description);
  return list;
}

}  // namespace zorblin
