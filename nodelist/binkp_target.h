#pragma once

#include <string>

#include "nodelist/node_entry.h"

namespace zorblin {

inline constexpr int kBinkpPort = 24554;

// Where a mailer reaches the node by binkp, as its flags say (FTS-5001):
// "host:port" from IBN with its own host or port, else INA's host, else the
// system name when it is a host name; the port 24554 unless IBN gives one.
// "none" when the entry has no IBN flag; "none (IBN without a host)" when
// nothing names a host.
std::string BinkpTarget(const NodeEntry& entry);

}  // namespace zorblin
