#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/fido/fido_address.h"
#include "netmail/netmail_store.h"
#include "netmail/sending_store.h"

namespace zorblin {

struct Session;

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
};

// "1 line", "3 lines": the body lines of a confirmation.
std::string LinesText(int count);

// Writes one netmail from the sysop (SysopName at `origin`, else at
// OwnAddress; both names in ASCII, the subject as given) into the netmail
// store of the session's netmail place
// (OpenNetmailStore): private, kill
// after sending, local, crash when asked; a MSGID with `msgidSerial`
// (NextMessageSerial), the PID line and the body. Then the mailers' rescan
// flags.
//
// When ZORBLIN.TMF cannot be opened for a text file body, "OOPS! Cannot Locate
// File ZORBLIN.TMF!" is written at the cursor and nothing is stored (the
// flags are made all the same). A message that cannot be stored (directory
// missing or refusing files, disk full, no number left) is not fatal: the
// outcome says why in `failure`, no work file is left behind (it holds the
// password) and no rescan flag is made, so the caller can let the sysop mend
// the directory and try again. An area that cannot be opened ends the
// program with exit code 3. `observer` is told the steps of the store.
// `sending`, when given, is the store to write to instead (a packet in the
// outbound needs no rescan flags); one that could not be found is a failure.
NetmailOutcome CreateNetmail(Session& session, const NetmailBody& body, std::string_view toName,
                             std::string_view subject, const FidoAddress& destination, bool crash,
                             std::uint32_t msgidSerial, const std::optional<FidoAddress>& origin = std::nullopt,
                             const StoreObserver& observer = {}, SendingStore* sending = nullptr);

}  // namespace zorblin
