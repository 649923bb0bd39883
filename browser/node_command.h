#pragma once

#include <ostream>
#include <string_view>

namespace zorblin {

namespace platform {
class FileSystem;
}

// The option that prints one node's nodelist entry instead of starting the
// browser.
inline constexpr std::string_view kNodeOption = "--node";

// Exit codes of `zorblin --node` besides 0 (listed).
inline constexpr int kNodeBadAddress = 2;  // not an address, or no network for it
inline constexpr int kNodeNotListed = 3;
inline constexpr int kNodeNoNodelist = 4;

// `zorblin --node ADDRESS[@NETWORK]`: reads ZORBLIN.CFG (where FIDONET.NA
// is) and ZORBLIN.INI (the networks and where their nodelists are), finds
// the network by name or domain, else by the address's zone, and prints the
// entry (NodeLines) to `out`; faults of the files go to `errors`. Never
// touches the terminal.
int RunNodeCommand(const platform::FileSystem& files, std::string_view argument, std::ostream& out,
                   std::ostream& errors);

}  // namespace zorblin
