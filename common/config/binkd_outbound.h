#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/config/hub_sending.h"
#include "common/fido/fido_address.h"

namespace zorblin {

namespace platform {
class FileSystem;
}

// What of binkd's configuration decides where it looks for a node's mail:
// its domains (the outbound of each and the zone that gets no extension),
// its own addresses and the domains its node lines name; and where it puts
// what it receives (its inbounds, where the tickets of file echos land).
struct BinkdDomain {
  std::string name;
  std::string outbound;  // as written on the domain line
  int defaultZone = 0;
};
struct BinkdAddress {
  FidoAddress address;
  std::string domain;  // empty when the line gave none
};
struct BinkdOutbounds {
  std::vector<BinkdDomain> domains;
  std::vector<std::pair<std::string, std::string>> aliases;  // alias, the domain it stands for
  std::vector<BinkdAddress> addresses;                       // "address" lines, in order
  std::vector<BinkdAddress> nodes;                           // "node" lines
  std::string inbound;                                       // "inbound DIR": from nodes with a password
  std::string inboundNonsecure;                              // "inbound-nonsecure DIR": from the others
};

// Reads the lines of binkd's configuration that matter here; others are
// passed by. Keywords compare in any case, "#" starts a comment.
BinkdOutbounds ParseBinkdOutbounds(std::string_view text);

// The text of binkd's configuration at the host path `file` (up to a
// megabyte: a larger file is not binkd's), or why it cannot be read.
struct BinkdText {
  std::string text;
  std::string problem;  // empty when read
};
BinkdText ReadBinkdText(const platform::FileSystem& files, const std::string& file);

// The directory a hub's packets go in (without the point directory), or why
// none is known.
struct ZoneOutbound {
  std::string directory;  // a host path
  std::string problem;    // empty when found
};

// Where binkd looks for mail to `hub`: the domain its node line names;
// else the domain whose default zone is the hub's, then the domain of an own
// address in that zone, then that of the first address. The outbound as
// written there, with ".zzz" (the zone in lower-case hex) unless the zone is
// the domain's default.
ZoneOutbound BinkdZoneOutbound(const BinkdOutbounds& binkd, const FidoAddress& hub);

// The outbound of the hub's zone for send = outbound: "outbound = DIR" as
// given, or taken from the binkd configuration "binkd = FILE". Relative
// paths are taken from the current directory, beside ZORBLIN.CFG.
ZoneOutbound HubZoneOutbound(const platform::FileSystem& files, const HubSending& sending, const FidoAddress& hub);

}  // namespace zorblin
