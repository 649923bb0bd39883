// Follows JAM-001 (the JAM message base: header, text, index and last-read files).
#pragma once

#include <cstdint>
#include <string>

#include "netmail/jam/jam_format.h"
#include "netmail/netmail_store.h"

namespace zorblin::jam {

// A message for the base: its header (number and text place still to come)
// and its text. Subfields OADDRESS, DADDRESS, SENDERNAME, RECVRNAME,
// SUBJECT, then the kludge lines: MSGID, REPLY and PID in their own
// subfields, INTL, FMPT and TOPT left out (the addresses say it), any other
// as an FTSKLUDGE. The text is the other lines, each ended by CR.
// Attributes: local, private, kill-sent, netmail, and crash when asked;
// no bit a tosser would have to spell out in the text.
struct Composed {
  MessageHeader header;
  std::string text;
};
Composed ComposeMessage(const OutgoingNetmail& message, std::uint32_t now);

// A header and text read back as the stores above see a message: names,
// subject and addresses from the subfields (zones known when both address
// subfields name them), MSGID and REPLY from theirs or else from kludge
// lines in the text, the CHRS kludge kept, the text's lines without kludges
// and SEEN-BY lines.
NetmailMessage ReadMessage(const MessageHeader& header, const std::string& text, std::uint32_t number);

// Seconds since 1970 of a local date and time, as JAM keeps dates.
std::uint32_t JamSeconds(std::int64_t calendarSeconds);

}  // namespace zorblin::jam
