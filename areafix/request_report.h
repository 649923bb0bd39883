#pragma once

#include <string>
#include <vector>

#include "areafix/request_journal.h"

namespace zorblin {

// The journal for cron and grep, oldest request first: one line per line
// sent, "YYYY-MM-DD HUB LINE: OUTCOME", with the robot's words after another
// ": " where they matter (unrecognised, refused, unknown at hub, answered);
// then the latest list of each hub, one line per area:
// "YYYY-MM-DD HUB offers TAG: DESCRIPTION".
std::vector<std::string> RequestReportLines(const RequestJournal& journal);

}  // namespace zorblin
