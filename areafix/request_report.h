#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "areafix/request_journal.h"

namespace zorblin {

// The domain a hub's network goes by ("fsxnet"); empty when none is known.
using HubDomain = std::function<std::string(const FidoAddress& hub)>;

// The journal for cron and grep, oldest request first: one line per line
// sent, "YYYY-MM-DD HUB LINE: OUTCOME" (LineStatusName), with the robot's
// words after another ": " where they matter (unrecognised, refused, unknown at hub, answered);
// then the latest list of each hub, one line per area:
// "YYYY-MM-DD HUB offers TAG: DESCRIPTION". HUB is "1:234/5", or with
// `domain` the 5D "21:1/100@fsxnet" where the hub's domain is known.
std::vector<std::string> RequestReportLines(const RequestJournal& journal, const HubDomain& domain = {});

// What a line still without an answer is: "queued" while the request's
// packet lies in the mailer's outbound, "sent" once the mailer has taken it,
// "waiting" for a request stored in the netmail base.
std::string_view WaitingName(const JournalRequest& request);

// The line's outcome as sysops read it, with `waiting` (WaitingName) for a
// line without an answer.
std::string_view LineStatusName(const SentLine& line, std::string_view waiting);

}  // namespace zorblin
