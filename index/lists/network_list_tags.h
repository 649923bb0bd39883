#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "index/lists/network_lists.h"
#include "index/table/index_tags.h"

namespace zorblin {

struct ConfigRecord;
class IniFile;

namespace platform {
class FileSystem;
}

// The othernets the browser lists for a configuration: those of its hubs
// (by zone, or by the "network" key of their ZORBLIN.INI section) whose
// list lies beside FIDONET.NA. ZORBLIN.INI is read without a word about
// its faults: the browser names them.
std::vector<NetworkListFile> ConfiguredNetworkLists(const platform::FileSystem& files, const ConfigRecord& config);

// The tags of one othernet's list for the shell's completion, one a line,
// each as a shell word (CompletionWord), beginning with `prefix` in any
// letter case, each once, in list order; none that `skip` (lines "TAG\n")
// holds already.
std::string NetworkListTags(const platform::FileSystem& files, const NetworkListFile& list, std::string_view prefix,
                            std::string_view skip = {});

// FidoNet's tags for the shell: those of its index (ListIndexTags), or of
// the list read in FIDONET.NA's place (a comma list, or the list
// "[network fidonet] list =" names) as NetworkListTags gives them.
IndexTags FidonetIndexTags(const platform::FileSystem& files, const ConfigRecord& config, std::string_view prefix);

}  // namespace zorblin
