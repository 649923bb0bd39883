/*
 * Writes an outgoing netmail and records it in the request journal while it is being created.
 * SendAndRemember holds the journal and takes a serial, then passes CreateNetmail an observer that
 * marks each store step. Once the message is fully written but not yet named, the observer writes
 * the memory's records ahead and notes where they begin. Afterwards a Stored line completes those
 * records, or an Unsent line and a cut-back void them; any failure to write becomes a journal
 * notice.
 */
#include "areafix/journal_sending.h"

#include <optional>

#include "areafix/journal_hold.h"
#include "areafix/journal_records.h"
#include "areafix/request_journal.h"
#include "netmail/intl_address.h"
#include "platform/machine.h"

namespace zorblin {

namespace {

// "was stored as 14.msg", "was stored as message 17 of JAM base ...",
// "was written to /var/spool/.../00010064.cut".
std::string WhereItWent(const NetmailOutcome& outcome) {
  return outcome.inOutbound ? "was written to " + outcome.path : "was stored as " + outcome.storedAs;
}

std::string NotRemembered(const NetmailMemory& memory, const NetmailOutcome& outcome, const std::string& reason,
                          bool nothingKept) {
  std::string notice = memory.what + " " + WhereItWent(outcome) + " but is not remembered: the request journal " +
                       std::string(kJournalFileName) +
                       " cannot be written (" + reason + ")";
  // A true nothingKept means no records of this message remain in the journal file; false means
  // some records were written and could not be removed.
  notice += nothingKept ? ", and nothing of it was kept there." : "; what was written of it is no record.";
  if (!memory.loss.empty()) notice += " " + memory.loss + ".";
  return notice;
}

}  // namespace

NetmailMemory AreaFixRequestMemory(const platform::DateTime& written, const FidoAddress& hub, const FidoAddress& from,
                                   std::vector<std::string> lines, RobotKind robot) {
  return {[=](std::uint32_t serial, const std::string& workName) {
            // Message number 0 is a placeholder; the Stored record written after naming supplies
            // the real number.
            return RequestJournal::RequestRecords(serial, written, hub, from, 0, lines, workName, robot);
          },
          "The " + std::string(RobotKindName(robot)) + " request to " + IntlAddressText(hub),
          "Its answer will not be read"};
}

NetmailMemory ModeratorNetmailMemory(const platform::DateTime& written, const FidoAddress& to) {
  return {[=](std::uint32_t serial, const std::string& workName) {
            return std::vector<JournalLine>{RequestJournal::NetmailRecord(serial, written, to, 0, workName)};
          },
          "The netmail to " + IntlAddressText(to), ""};
}

NetmailOutcome SendAndRemember(RequestJournal& journal, const platform::Machine& machine, const ConfigRecord& config,
                               SendingStore& sending, const NetmailBody& body, const NetmailAddressing& addressing,
                               const NetmailMemory& memory) {
  // Same as the overload below, with the services taken from the machine.
  return SendAndRemember(journal, ServicesOf(machine), config, sending, body, addressing, memory);
}

NetmailOutcome SendAndRemember(RequestJournal& journal, const NetmailServices& services, const ConfigRecord& config,
                               SendingStore& sending, const NetmailBody& body, const NetmailAddressing& addressing,
                               const NetmailMemory& memory) {
  JournalHold hold(journal);
  const std::uint32_t serial = journal.TakeSerial(services.clock.Now());
  journal.Step(JournalStep::SerialChosen);

  std::optional<std::uint64_t> aheadFrom;  // where the records written ahead begin
  std::optional<JournalWriteFailure> aheadFailure;
  const StoreObserver observer = [&](StoreStep step, const std::string& workName) {
    switch (step) {
      case StoreStep::WorkFileMade:
        journal.Step(JournalStep::MessageStarted);
        break;
      case StoreStep::Written: {
        journal.Step(JournalStep::MessageWritten);
        // The end is read before the write, so aheadFrom marks where this batch begins; it is set
        // only when the write succeeded, which is what later allows a cut-back.
        const std::uint64_t end = hold.End();
        aheadFailure = hold.Write(memory.records(serial, workName));
        if (!aheadFailure) aheadFrom = end;
        break;
      }
      case StoreStep::Named:
        journal.Step(JournalStep::MessageNamed);
        break;
    }
  };
  NetmailOutcome outcome = CreateNetmail(services, config, sending, body, addressing, serial, observer);

  if (outcome.stored) {
    const auto stored = journal::Stored{serial, outcome.number, outcome.inOutbound ? outcome.path : ""}.Line();
    if (!aheadFrom) {
      // Applying the record updates the journal in memory even though it could not reach the file.
      journal.Apply(stored);  // known in this run all the same
      // With no failed write-ahead, the Written step never wrote anything, so the reason comes
      // from the journal itself.
      const std::string reason = aheadFailure ? aheadFailure->reason : journal.Unwritable();
      // Nothing is kept when no write was tried or when the failed write was cut back.
      journal.AddNotice(NotRemembered(memory, outcome, reason, !aheadFailure || aheadFailure->cutBack));
    } else if (const auto failure = hold.Write({stored})) {
      journal.AddNotice(memory.what + " " + WhereItWent(outcome) +
                        " and is remembered, but its number could not be noted in the request journal (" +
                        failure->reason + "): it is noted at the next start.");
    }
  } else if (aheadFrom) {
    // Never named, so never sent: the records written ahead go again.
    const auto unsent = journal::Unsent{serial}.Line();
    journal.Apply(unsent);
    // If the file cannot be cut back to where the batch began, an Unsent record is appended so the
    // batch is voided by record instead.
    if (!hold.CutBack(*aheadFrom)) hold.Write({unsent});
  } else if (aheadFailure) {
    // The write-ahead failed and no message was named, so Unsent is applied in memory only.
    journal.Apply(journal::Unsent{serial}.Line());
  }
  return outcome;
}

}  // namespace zorblin
