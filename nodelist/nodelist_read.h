#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/config/networks.h"
#include "common/fido/fido_address.h"
#include "nodelist/list_editions.h"
#include "nodelist/node_entry.h"

namespace zorblin {

// Where one network's nodelist, nodediffs and pointlist are.
struct NodelistSettings {
  std::string network;             // its name, for the sentences
  std::uint16_t defaultZone = 0;   // for a list that starts without a Zone line
  ListPlace list;
  ListPlace diff;                  // base empty: no diff
  ListPlace points;                // base empty: no pointlist
};
NodelistSettings SettingsFor(const Network& network, std::string_view fidonetNaPath);

// An entry and the file it came from: "FSXNET.220 (Friday, August 8, 2025)".
struct FoundNode {
  NodeEntry entry;
  std::string edition;
};

struct NodelistRead {
  bool listFound = false;
  std::string listName;  // "NODELIST.220", or "NODELIST.220 + NODEDIFF.227"
  std::vector<std::optional<FoundNode>> found;  // one per wanted address
  // Each fault of the files once: a CRC that does not match, a diff that
  // does not fit, long lines, a ^Z in the middle, junk and duplicates.
  std::vector<std::string> notices;
};

// One pass over the newest edition of the network's nodelist, with the
// diffs that carry it on laid over it, and over its pointlist for points
// the list does not hold; keeps the first entry of each wanted address.
// Nothing is written.
NodelistRead ReadNodelist(const platform::FileSystem& files, const NodelistSettings& settings,
                          const std::vector<FidoAddress>& wanted);

// "no fsxnet nodelist (FSXNET.nnn or FSXNET.Znn) in C:\FD\": why no list
// was found, with archives found that are not read.
std::string NoNodelistSentence(const platform::FileSystem& files, const NodelistSettings& settings);

}  // namespace zorblin
