#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/fido/fido_address.h"
#include "netmail/netmail_sender.h"
#include "netmail/sending_store.h"

namespace zorblin {

struct ConfigRecord;

namespace platform {
class Clock;
class Environment;
class FileSystem;
struct Machine;
}  // namespace platform

// What writing a netmail needs of the machine it runs on. A run from cron
// has no terminal and so no Machine: it hands these alone.
struct NetmailServices {
  platform::Clock& clock;
  const platform::Environment& environment;
  platform::FileSystem& files;
};
NetmailServices ServicesOf(const platform::Machine& machine);

// The message text file the sysop's editor writes, in the current directory.
inline constexpr std::string_view kMessageTextFile = "ZORBLIN.TMF";

// What the body of a netmail is made of: the caller's lines (an AreaFix
// request's), or the lines of ZORBLIN.TMF as they stand.
struct NetmailBody {
  static NetmailBody Lines(std::vector<std::string> lines, bool tearLine) { return {std::move(lines), tearLine, false}; }
  static NetmailBody TextFile() { return {{}, false, true}; }

  std::vector<std::string> lines;
  bool tearLine = false;      // "---" after the lines, where a robot stops reading
  bool fromTextFile = false;  // the lines are read from ZORBLIN.TMF instead
};

// Who a netmail of the sysop's goes to and how: the header's names,
// addresses and attributes.
struct NetmailAddressing {
  std::string toName;  // the robot's or the moderator's name
  FidoAddress to;
  // Compared byte for byte by a robot: a request's is the hub's password.
  std::string subject;
  // The address it is sent from (the one the hub knows us by); OwnAddress
  // when none.
  std::optional<FidoAddress> from;
  bool crash = false;
  // A message for the sysop to keep where it is written (a report to
  // ourselves): marked sent rather than killed once sent, so no tosser
  // exports or imports it again, and no mailer is told to look.
  bool keep = false;
};

struct NetmailOutcome {
  bool stored = false;        // a message file was written
  std::uint32_t number = 0;   // its number
  std::string path;           // its path on this system
  std::string storedAs;       // "14.msg", "message 17 of JAM base /var/spool/ftn/netmail"
  std::string closing;        // " in /home/fido/netmail/14.msg", ", message 17 of JAM base ..."
  int bodyLines = 0;          // the lines of its body (the tear line not counted)
  bool inOutbound = false;    // a packet in the mailer's outbound; `path` is the packet's
  // Why no message could be stored, one line each: the netmail directory as
  // the sysop wrote it and as this system's path, and the system's reason.
  // Empty when a message was stored, or when there was no text to store.
  std::vector<std::string> failure;
  // Rescan flags that could not be made, one line each, for the caller to
  // show after its closing banner (the message is stored all the same).
  std::vector<std::string> flagFailures;
  // ZORBLIN.TMF could not be opened for a text file body: nothing was
  // stored (the flags were made all the same).
  bool noTextFile = false;
  // The sender could not be opened at all: "Cannot Open Message Area
  // C:\MAIL\!", the last words of the run; empty otherwise.
  std::string unopened;
};

// "OOPS! Cannot Locate File ZORBLIN.TMF!", said where a body was to come
// from the text file and it could not be opened.
std::string NoTextFileLine();

// "1 line", "3 lines": the body lines of a confirmation.
std::string LinesText(int count);

// Writes one netmail from the sysop (SysopName at the addressing's `from`,
// else at OwnAddress; both names in ASCII, the subject as given) to
// `sending` (OpenNetmailSending, OpenHubSendingStore): private, kill after
// sending, local, crash when asked; a MSGID with `msgidSerial`
// (NextMessageSerial), the PID line and the body. Then the mailers' rescan
// flags, unless it went as a packet into the outbound.
//
// Nothing is said on the screen: the outcome tells what happened. When
// ZORBLIN.TMF cannot be opened for a text file body nothing is stored
// (`noTextFile`; the flags are made all the same). A message that cannot be
// stored (directory missing or refusing files, disk full, no number left)
// is not fatal: the outcome says why in `failure`, no work file is left
// behind (it holds the password) and no rescan flag is made, so the caller
// can let the sysop mend the directory and try again. A sender that could
// not be found is such a failure too. A sender that cannot be opened at all
// says so in `unopened`, for the caller to end the run (exit code 3).
// `observer` is told the steps of the store.
NetmailOutcome CreateNetmail(const NetmailServices& services, const ConfigRecord& config, SendingStore& sending,
                             const NetmailBody& body, const NetmailAddressing& addressing, std::uint32_t msgidSerial,
                             const StoreObserver& observer = {});
NetmailOutcome CreateNetmail(const platform::Machine& machine, const ConfigRecord& config, SendingStore& sending,
                             const NetmailBody& body, const NetmailAddressing& addressing, std::uint32_t msgidSerial,
                             const StoreObserver& observer = {});

}  // namespace zorblin
