#pragma once

#include <string>
#include <vector>

#include "areafix/hub_drift.h"
#include "common/fido/fido_address.h"

namespace zorblin {

// What the browser knows of one configured hub's links, read with the
// journal: the tags linked to us there (its latest %QUERY answer with the
// outcomes read after it; in capitals, sorted; empty before it answered
// one) and what no longer agrees, as `zorblin --report` finds it.
struct HubLinkState {
  FidoAddress hub;
  std::vector<std::string> linked;
  HubDrift drift;
};

}  // namespace zorblin
