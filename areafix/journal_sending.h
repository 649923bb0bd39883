#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "areafix/journal_line.h"
#include "areafix/robot_kind.h"
#include "common/fido/fido_address.h"
#include "netmail/create_netmail.h"
#include "platform/clock/clock.h"

namespace zorblin {

class RequestJournal;
struct ConfigRecord;

namespace platform {
struct Machine;
}

// What remembers a netmail in the journal.
struct NetmailMemory {
  // Its records, given its serial and its work file's name: message number
  // 0 and the work file in them (a Stored record gives the number).
  std::function<std::vector<JournalLine>(std::uint32_t serial, const std::string& workName)> records;
  // "The AreaFix request to 1:234/5", for the notices.
  std::string what;
  // What is lost when it is not remembered: "its answer will not be read".
  std::string loss;
};

// What remembers a request to `hub`'s robot (its AreaFix, or with
// `robot` its FileFix): the request and its lines as sent.
NetmailMemory AreaFixRequestMemory(const platform::DateTime& written, const FidoAddress& hub, const FidoAddress& from,
                                   std::vector<std::string> lines, RobotKind robot = RobotKind::AreaFix);
// What remembers a netmail to a moderator: its serial, so no MSGID repeats it.
NetmailMemory ModeratorNetmailMemory(const platform::DateTime& written, const FidoAddress& to);

// Writes one netmail (CreateNetmail) and remembers it, with the journal
// held throughout, so that no other program comes between:
//   1. the serial of its MSGID is taken above every serial in the journal;
//   2. once the message is whole on the disk and before it has its name,
//      its records go into the journal (one batch);
//   3. when it has its name, a Stored record gives its number; when it got
//      none, the batch is cut off again (or an Unsent record follows).
// A crash between 2 and 3 is settled at the next start (MendSendings). When
// the journal cannot be written the message is stored all the same and a
// notice says exactly what was kept of it in the journal and what was not.
// `sending` is the sender it goes to (OpenHubSendingStore,
// OpenNetmailSending): for a packet in the outbound, the Stored record
// names the packet's file.
NetmailOutcome SendAndRemember(RequestJournal& journal, const NetmailServices& services, const ConfigRecord& config,
                               SendingStore& sending, const NetmailBody& body, const NetmailAddressing& addressing,
                               const NetmailMemory& memory);
NetmailOutcome SendAndRemember(RequestJournal& journal, const platform::Machine& machine, const ConfigRecord& config,
                               SendingStore& sending, const NetmailBody& body, const NetmailAddressing& addressing,
                               const NetmailMemory& memory);

}  // namespace zorblin
