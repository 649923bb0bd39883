#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zorblin {

struct NetmailServices;

// The options of the unattended hub conversation, for cron: neither opens
// the terminal.
inline constexpr std::string_view kQueryHubsOption = "--query-hubs";
inline constexpr std::string_view kReportOption = "--report";

// `zorblin --query-hubs [--list] [HUB...]`, `arguments` the words after
// the option: reads ZORBLIN.CFG in the current directory as the browser
// does and sends %QUERY (and %LIST) to each hub named (QueryHubs), one
// line a hub written to `out`, what could not be written to `errors`.
// Exit code: 0 when every request was written, kExitQueryNotWritten when
// one was not, kExitFileNotFound without a readable configuration,
// kExitBadArguments for a hub or option it cannot use.
int RunQueryHubsCommand(const NetmailServices& services, const std::vector<std::string>& arguments,
                        std::ostream& out, std::ostream& errors);

// `zorblin --report [--days N] [--mail]`: reads the hubs' new answers
// (ReadRequests) and prints what no longer agrees for each configured hub
// (DriftReportLines), nothing at all when all agrees; with --mail also as
// a netmail to the sysop (MailReport). Exit code: 0 with nothing to
// report, kExitDriftFound when there is, kExitFileNotFound when the
// configuration or the netmail cannot be read, kExitReportNotMailed when
// the netmail could not be stored, kExitBadArguments for an option it
// cannot use.
int RunReportCommand(const NetmailServices& services, const std::vector<std::string>& arguments, std::ostream& out,
                     std::ostream& errors);

}  // namespace zorblin
