#pragma once

#include <string>
#include <vector>

#include "common/config/hub_origin.h"
#include "common/config/netmail_place.h"

namespace zorblin {

class RequestJournal;
struct ConfigRecord;
struct NetmailServices;

// The hubs a command line names, 0-based in the configuration: each by its
// number (1 to 5) or its address, each once; every configured hub when
// none is named. `problem` says which name is no configured hub (then no
// hub is chosen).
struct NamedHubs {
  std::vector<int> hubs;
  std::string problem;
};
NamedHubs ChooseNamedHubs(const ConfigRecord& config, const std::vector<std::string>& names);

// What `--query-hubs` did: one line for each request written, one line for
// each that could not be (and notices that do not stop a request), and
// its exit code.
struct HubQueries {
  std::vector<std::string> written;
  std::vector<std::string> problems;
  int exitCode = 0;
};

// Sends "%QUERY" (and "%LIST" with `withList`) to each hub of `hubs`, as
// the browser sends a request: to the hub's robot with its password, from
// the address the hub knows us by (`origins`), by the hub's own sending way
// (its netmail place in `places`, or a packet in the outbound), remembered
// in the journal for its answer to be read. A hub that cannot be sent to
// does not stop the others; the exit code then says so.
HubQueries QueryHubs(RequestJournal& journal, const NetmailServices& services, const ConfigRecord& config,
                     const HubOrigins& origins, const NetmailPlaces& places, const std::vector<int>& hubs,
                     bool withList);

}  // namespace zorblin
