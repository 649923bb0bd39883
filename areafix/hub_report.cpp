/*
 * Turns one hub's drift into the sysop's report lines and mails them to the sysop as a netmail.
 * DriftReportLines and ReportSubject only build text; MailReport reads the clock once, uses that
 * time for both the subject's date and the journal memory, and passes the lines to
 * SendAndRemember, which writes the message into the netmail place and records it in the journal.
 */
#include "areafix/hub_report.h"

#include "areafix/journal_records.h"
#include "areafix/journal_sending.h"
#include "areafix/request_journal.h"
#include "common/config/config_record.h"
#include "netmail/intl_address.h"
#include "netmail/message_id.h"
#include "netmail/sending_store.h"
#include "platform/clock/clock.h"

namespace zorblin {

std::vector<std::string> DriftReportLines(const HubDrift& drift) {
  // The address and one blank are built once and start every line, so a report that gathers
  // several hubs still says whose each line is.
  const std::string hub = IntlAddressText(drift.hub) + " ";
  std::vector<std::string> lines;
  for (const std::string& tag : drift.atHubOnly) lines.push_back(hub + "linked at the hub, not in the tosser: " + tag);
  for (const std::string& tag : drift.inTosserOnly) {
    lines.push_back(hub + "in the tosser with this hub, not linked at the hub: " + tag);
  }
  for (const OfferedEcho& echo : drift.offered) {
    // Every offered echo of a hub carries the same date, drift.offeredSince; the description is
    // quoted only when there is one.
    std::string line = hub + "offered since " + JournalDate(drift.offeredSince) + ": " + echo.tag;
    if (!echo.description.empty()) line += " \"" + echo.description + "\"";
    lines.push_back(std::move(line));
  }
  for (const UnansweredLine& unanswered : drift.unanswered) {
    // The singular is chosen only for exactly one: 1 gives "no answer for 1 day: ", 9 gives "no
    // answer for 9 days: ".
    lines.push_back(hub + "no answer for " + std::to_string(unanswered.days) +
                    (unanswered.days == 1 ? " day: " : " days: ") + unanswered.text + " (request " +
                    SerialText(unanswered.serial) + ", " + JournalDate(unanswered.written) + ")");
  }
  // Absent means nothing to report here; no line is written.
  if (drift.noQueryAnsweredSince) {
    lines.push_back(hub + "no query answered since " + JournalDate(*drift.noQueryAnsweredSince));
  }
  return lines;
}

std::string ReportSubject(const platform::DateTime& now) { return "Hub drift report " + JournalDate(now); }

NetmailOutcome MailReport(RequestJournal& journal, const NetmailServices& services, const ConfigRecord& config,
                          const NetmailPlace& netmail, const std::vector<std::string>& lines) {
  // One reading of the clock, so the subject's date and the date remembered in the journal cannot
  // differ even across midnight.
  const platform::DateTime written = services.clock.Now();
  SendingStore sending = OpenNetmailSending(services.files, config, netmail);
  const NetmailAddressing addressing{.toName = config.sysopName,
                                     .to = config.ownAddress,
                                     .subject = ReportSubject(written),
                                     .from = config.ownAddress,
                                     .crash = false,
                                     .keep = true};
  // Remembered as a netmail of the sysop's: its serial, so no MSGID repeats it.
  return SendAndRemember(journal, services, config, sending, NetmailBody::Lines(lines, false), addressing,
                         ModeratorNetmailMemory(written, config.ownAddress));
}

}  // namespace zorblin
