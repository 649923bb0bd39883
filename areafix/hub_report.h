#pragma once

#include <string>
#include <vector>

#include "areafix/hub_drift.h"
#include "netmail/create_netmail.h"

namespace zorblin {

class RequestJournal;
struct ConfigRecord;
struct NetmailPlace;

// The report's lines for one hub, only what needs the sysop (none when all
// agrees), one echo or request line a line, each starting with the hub:
//   2:5020/100 linked at the hub, not in the tosser: ECHO_B
//   2:5020/100 in the tosser with this hub, not linked at the hub: ECHO_C
//   2:5020/100 offered since 2026-12-01: NEW_ECHO "New echo's description"
//   2:5020/100 no answer for 9 days: +ECHO_D (request 6b1f4a8d, 2026-12-05)
//   2:5020/100 no query answered since 2026-11-20
std::vector<std::string> DriftReportLines(const HubDrift& drift);

// The subject of the report's netmail: "Hub drift report 2026-12-14".
std::string ReportSubject(const platform::DateTime& now);

// Writes the report as a netmail from the sysop to the sysop at our own
// address, into `netmail` (the netmail place of FidoNet): local, private,
// kept where it lies (marked sent, never kill/sent, no crash, no mailer
// told: a tosser passes it by instead of importing a second copy), its
// body the report's lines as printed, no tear line. Its MSGID serial is
// taken from the journal and remembered there as any netmail's.
NetmailOutcome MailReport(RequestJournal& journal, const NetmailServices& services, const ConfigRecord& config,
                          const NetmailPlace& netmail, const std::vector<std::string>& lines);

}  // namespace zorblin
