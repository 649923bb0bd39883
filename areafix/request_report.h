#pragma once

#include <functional>
#include <string>
#include <vector>

#include "areafix/request_journal.h"

namespace zorblin {

// The domain a hub's network goes by ("fsxnet"); empty when none is known.
using HubDomain = std::function<std::string(const FidoAddress& hub)>;

// The journal for cron and grep, oldest request first: one line per line
// sent, "YYYY-MM-DD HUB LINE: OUTCOME", with the robot's words after another
// ": " where they matter (unrecognised, refused, unknown at hub, answered);
// then the latest list of each hub, one line per area:
// "YYYY-MM-DD HUB offers TAG: DESCRIPTION". HUB is "1:234/5", or with
// `domain` the 5D "21:1/100@fsxnet" where the hub's domain is known.
std::vector<std::string> RequestReportLines(const RequestJournal& journal, const HubDomain& domain = {});

}  // namespace zorblin
