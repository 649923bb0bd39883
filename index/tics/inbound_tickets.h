#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "index/tics/tic_ticket.h"

namespace zorblin {

namespace platform {
class FileSystem;
}

// What the tickets waiting in the mailer's inbound tell of one file echo.
struct AreaArrival {
  std::string area;           // as the first ticket read spelt it
  std::int64_t lastFile = 0;  // seconds since 1970: the newest ticket's Date, else its file's time
  int tickets = 0;
};

// The file echos the inbound's tickets name, each once whatever the letter
// case of its tag.
struct InboundTickets {
  std::vector<AreaArrival> areas;
  // Directories that could not be listed, tickets left unread past the
  // bound; said once to the sysop.
  std::vector<std::string> notices;

  // The arrival of `tag` (any letter case, trailing blanks ignored); none
  // when no ticket names it.
  const AreaArrival* Of(std::string_view tag) const;
  // Counts a ticket: `changed` (seconds since 1970) stands for its date when
  // the ticket gives none. A ticket without an area is passed by.
  void Note(const TicTicket& ticket, std::int64_t changed);
};

// At most this many tickets are read from one directory, the newest first;
// a ticket is read up to this many bytes (a real one is well under).
inline constexpr std::size_t kMaxTicketsPerDirectory = 4000;
inline constexpr std::size_t kMaxTicketBytes = 32 * 1024;

// Reads the tickets ("*.TIC" in any letter case) that lie in `directories`
// (host paths), not in the directories below them. The tickets are only
// read: nothing is moved, renamed or deleted. A ticket that vanishes while
// it is read (the tick processor took it) is passed by.
InboundTickets ReadInboundTickets(const platform::FileSystem& files,
                                  const std::vector<std::filesystem::path>& directories);

}  // namespace zorblin
