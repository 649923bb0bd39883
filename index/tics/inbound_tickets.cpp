/*
 * Counts the .TIC tickets waiting in inbound directories, area by area: how many there are and the
 * latest file date. ReadInboundTickets lists the regular *.TIC files of each directory, newest
 * first, and reads at most kMaxTicketsPerDirectory of them, each to at most kMaxTicketBytes. It
 * parses each with ReadTicTicket and records the result through InboundTickets::Note. A directory
 * that cannot be read, and a cut at the limit, each add a notice. Of looks an area up once the
 * reading is done.
 */
#include "index/tics/inbound_tickets.h"

#include <algorithm>
#include <chrono>

#include "common/text/text_helpers.h"
#include "platform/exit/program_exit.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

struct TicketFile {
  std::filesystem::path path;
  std::int64_t changed = 0;  // seconds since 1970
};

bool IsTicketName(std::string_view name) {
  // The name must be longer than four characters, so ".TIC" alone does not count. Names starting
  // with '.' are passed over, and the extension is compared in any case.
  return name.size() > 4 && name.front() != '.' && UpperText(name.substr(name.size() - 4)) == ".TIC";
}

std::int64_t UnixSeconds(std::filesystem::file_time_type time) {
  // Going through system time makes the count seconds since 1970, whatever epoch the file clock
  // has.
  const auto system = std::chrono::file_clock::to_sys(time);
  return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
}

// The regular files of `directory` named *.TIC, the newest first.
std::vector<TicketFile> TicketFiles(const platform::FileSystem& files, const std::filesystem::path& directory) {
  std::vector<TicketFile> found;
  for (const platform::DirectoryEntry& entry : files.ListDirectory(directory)) {
    if (entry.directory || !IsTicketName(entry.path.filename().string())) continue;
    // A FIFO or device of a ticket's name would hold the reading up.
    if (platform::FileSystem::EntryAt(entry.path) != platform::FileSystem::HostEntry::RegularFile) continue;
    const auto changed = files.ChangedAt(entry.path);
    // A file whose change time cannot be had is left out.
    if (changed) found.push_back({entry.path, UnixSeconds(*changed)});
  }
  std::sort(found.begin(), found.end(), [](const TicketFile& a, const TicketFile& b) {
    // Equal times fall back to path order, so the order, and so the cut at the limit, is the same
    // from run to run.
    return a.changed != b.changed ? a.changed > b.changed : a.path < b.path;
  });
  return found;
}

// The first kMaxTicketBytes of a ticket; none when it cannot be read.
std::optional<std::string> TicketText(const platform::FileSystem& files, const std::filesystem::path& path) {
  try {
    platform::File file = files.OpenHost(path, platform::File::Mode::Read, path.string());
    std::string text(kMaxTicketBytes, '\0');
    // The string shrinks to what was read, so a short ticket carries no trailing zeros.
    text.resize(file.Read(text.data(), text.size()));
    return text;
  } catch (const platform::DosError&) {
    return std::nullopt;
  }
}

}  // namespace

const AreaArrival* InboundTickets::Of(std::string_view tag) const {
  // The lookup ignores case and the tag's trailing blanks.
  const std::string wanted = UpperText(WithoutTrailingBlanks(tag));
  for (const AreaArrival& arrival : areas) {
    if (UpperText(arrival.area) == wanted) return &arrival;
  }
  return nullptr;
}

void InboundTickets::Note(const TicTicket& ticket, std::int64_t changed) {
  if (ticket.area.empty()) return;
  // A ticket without a date of its own counts at its file's change time.
  const std::int64_t date = ticket.date.value_or(changed);
  for (AreaArrival& arrival : areas) {
    if (UpperText(arrival.area) != UpperText(ticket.area)) continue;
    arrival.lastFile = std::max(arrival.lastFile, date);
    ++arrival.tickets;
    return;
  }
  // A new area starts with one ticket and keeps the spelling of the first ticket that named it.
  areas.push_back({ticket.area, date, 1});
}

InboundTickets ReadInboundTickets(const platform::FileSystem& files,
                                  const std::vector<std::filesystem::path>& directories) {
  InboundTickets inbound;
  for (const std::filesystem::path& directory : directories) {
    if (!files.IsDirectory(directory)) {
      inbound.notices.push_back("The inbound " + directory.string() + " is no directory that can be read");
      continue;
    }
    const std::vector<TicketFile> tickets = TicketFiles(files, directory);
    // The list is newest first, so the cut keeps the newest tickets.
    const std::size_t read = std::min(tickets.size(), kMaxTicketsPerDirectory);
    for (std::size_t i = 0; i < read; ++i) {
      if (const auto text = TicketText(files, tickets[i].path)) inbound.Note(ReadTicTicket(*text), tickets[i].changed);
    }
    if (read < tickets.size()) {
      inbound.notices.push_back("Only the newest " + std::to_string(read) + " of the " +
                                std::to_string(tickets.size()) + " tickets in " + directory.string() + " were read");
    }
  }
  return inbound;
}

}  // namespace zorblin
