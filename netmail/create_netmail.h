#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/fido/fido_address.h"

namespace zorblin {

struct Session;
class TaggedList;

// The message text file the sysop's editor writes, in the current directory.
inline constexpr std::string_view kMessageTextFile = "ZORBLIN.TMF";

// What the body of a netmail is made of.
enum class BodyMode : std::uint8_t {
  AreaFix = 100,   // "+" and the tag for every tagged echo, then "---"
  TextFile = 200,  // the lines of ZORBLIN.TMF as they stand
};

struct NetmailOutcome {
  bool stored = false;        // a message file was written
  std::uint32_t number = 0;   // its number
  // Rescan flags that could not be made, one line each, for the caller to
  // show after its closing banner (the message is stored all the same).
  std::vector<std::string> flagFailures;
};

// Writes one netmail from the sysop (SysopName at OwnAddress) into the
// netmail directory: private, kill after sending, local, crash when asked;
// the address kludge lines, a MSGID with `msgidSerial` (NextMessageSerial),
// the PID line and the body. Then the mailers' rescan flags.
//
// When ZORBLIN.TMF cannot be opened for a TextFile body, "OOPS! Cannot Locate
// File ZORBLIN.TMF!" is written at the cursor and nothing is stored (the
// flags are made all the same). A message that cannot be stored ends the
// program: "Message Creation Error!", exit code 4, and no work file left
// behind (it holds the password); when the numbers ran out, a second line
// names the directory and the highest number found. An area that cannot be
// opened ends it with exit code 3.
NetmailOutcome CreateNetmail(Session& session, const TaggedList& tagged, BodyMode body, std::string_view toName,
                             std::string_view subject, const FidoAddress& destination, bool crash,
                             std::uint32_t msgidSerial);

}  // namespace zorblin
