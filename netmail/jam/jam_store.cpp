/*
 * JamStore keeps netmail in a JAM base behind the NetmailStore interface: the constructor maps the
 * configured name to host paths, listing reads index records past a mark, Read turns a listed
 * handle (a header offset in decimal) back into a message, and Store composes a message and
 * appends it under the base's lock. Store names each written header "<leaf>.jhr@<offset>" for the
 * journal, and ClearLeftovers and ClearHalfKept map such names back to offsets in the .jhr. The
 * cached reader_ is shared by listing and reading, and is dropped before every write or cut so
 * that no descriptor of the .jhr is closed while a lock is held.
 */
#include "netmail/jam/jam_store.h"

#include <algorithm>

#include "netmail/jam/jam_leftovers.h"
#include "netmail/jam/jam_message.h"
#include "netmail/message_id.h"
#include "platform/clock/clock.h"
#include "platform/exit/program_exit.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

// Joined with the base's leaf name and a header offset, e.g. "netmail" and 1224 give
// "netmail.jhr@1224"; ClearHalfKept parses that form back.
constexpr std::string_view kWorkMark = ".jhr@";

}  // namespace

std::string JamMessageName(std::uint32_t number, const std::string& base) {
  return "message " + std::to_string(number) + " of JAM base " + base;
}

JamStore::JamStore(const platform::FileSystem& files, std::string_view base) : files_(files), place_(base) {
  try {
    // A DosError means the drive has no mapping; paths_ then stays empty, and every method checks
    // it before touching a file.
    paths_ = jam::BasePaths{files.ToHost(base).lexically_normal()};
  } catch (const platform::DosError&) {
    paths_.reset();
  }
}

std::string JamStore::HostText() const { return paths_ ? paths_->stem.string() : "(no such drive here)"; }

std::string JamStore::Unreadable() const {
  if (!paths_) return "the JAM base " + place_ + " is on a drive that is not mapped";
  const std::filesystem::path directory = paths_->stem.parent_path();
  // A bare name has an empty parent, which stands for the current directory.
  if (!files_.IsDirectory(directory.empty() ? "." : directory)) {
    return "the directory of the JAM base " + HostText() + " cannot be read";
  }
  // A base without a .jhr is still usable, since AppendMessage creates the files on the first
  // store.
  if (!files_.Exists(paths_->Headers())) return {};  // no netmail yet
  std::string why;
  if (!jam::BaseReader::Open(files_, *paths_, why)) return "the JAM base " + HostText() + " cannot be read: " + why;
  return {};
}

// Opens on first use and keeps the reader; a failed open leaves reader_ null, so the next call
// tries again.
jam::BaseReader* JamStore::Reader() const {
  if (!reader_ && paths_) {
    std::string why;
    if (auto opened = jam::BaseReader::Open(files_, *paths_, why)) reader_ = std::make_unique<jam::BaseReader>(std::move(*opened));
  }
  return reader_.get();
}

MessageListing JamStore::ListSince(const StoreMark* mark, std::uint32_t lowest) const {
  MessageListing listing;
  // The caller's values are carried over, so a missing or empty base gives back the old mark under
  // this store's place.
  listing.mark = StoreMark{place_, mark ? mark->highestNumber : 0, mark ? mark->newestModifiedNs : 0};
  reader_.reset();  // a fresh look at the files
  jam::BaseReader* reader = Reader();
  if (!reader || reader->IndexCount() == 0) return listing;
  const std::uint32_t highest = reader->HighestNumber();
  const auto counter = static_cast<std::int64_t>(reader->Base().modCounter);
  listing.mark.highestNumber = highest;
  listing.mark.newestModifiedNs = counter;
  // Nothing new since the mark: only the base header and the index's size have been looked at.
  if (mark && mark->highestNumber == highest && mark->newestModifiedNs == counter) return listing;
  const std::uint32_t base = reader->Base().baseNumber;
  std::uint32_t first = std::max(base, lowest);
  // E.g. base number 1, mark 10, highest 14: first is 11 and records are read from slot 10. A mark
  // equal to highest with a changed counter gives first 15, hence an empty listing with the new
  // mark. A mark above highest (a packed base) keeps first at max(base, lowest).
  if (mark && mark->highestNumber <= highest) first = std::max(base, mark->highestNumber + 1);
  if (first > highest) return listing;
  const std::vector<jam::IndexRecord> records = reader->IndexFrom(first - base);
  for (std::size_t i = 0; i < records.size(); ++i) {
    // An empty slot is skipped, but its position still counts toward the numbers of the slots
    // after it.
    if (records[i].headerOffset == jam::kNone) continue;
    listing.messages.push_back({first + static_cast<std::uint32_t>(i), std::to_string(records[i].headerOffset)});
  }
  return listing;
}

std::optional<NetmailMessage> JamStore::Read(const ListedMessage& listed) const {
  jam::BaseReader* reader = Reader();
  if (!reader) return std::nullopt;
  std::uint32_t offset = 0;
  for (const char c : listed.handle) {
    // Only decimal digits are accepted, and the value is refused before the multiplication could
    // carry it past 32 bits.
    if (c < '0' || c > '9' || offset > 0xFFFFFFFFU / 10) return std::nullopt;
    offset = offset * 10 + static_cast<std::uint32_t>(c - '0');
  }
  const auto header = reader->HeaderAt(offset);
  // Deleted headers read as missing, just like unreadable ones.
  if (!header || (header->attribute & jam::attribute::kDeleted) != 0) return std::nullopt;
  const auto text = reader->TextOf(*header);
  if (!text) return std::nullopt;
  return jam::ReadMessage(*header, *text, listed.number);
}

StoreOutcome JamStore::Store(const OutgoingNetmail& message, platform::Clock& clock, const StoreObserver& observer) {
  StoreOutcome outcome;
  reader_.reset();  // see reader_
  // Every failure returns the outcome with three aligned lines: the configured place, the host
  // path and the reason.
  const auto fail = [&](const std::string& reason) {
    outcome.failure = {"JAM base:          " + place_, "On this system:    " + HostText(),
                       "Reason:            " + reason};
    return outcome;
  };
  if (!paths_) return fail("the drive is not mapped (a drive letter without a ZORBLIN_DRIVE_ mapping?)");
  const std::string leaf = paths_->stem.filename().string();
  const auto workName = [&](std::uint64_t offset) { return leaf + std::string(kWorkMark) + std::to_string(offset); };
  // A clock before 1970 gives 0, because JamSeconds clamps negative seconds.
  const auto now = jam::JamSeconds(CalendarSeconds(clock.Now()));
  jam::Composed composed = jam::ComposeMessage(message, now);
  const jam::Appended appended = jam::AppendMessage(
      *paths_, std::move(composed.header), composed.text, clock, now,
      [&](jam::WriteStep step, std::uint64_t offset) {
        // Only Locked and HeaderWritten map to journal steps; Named is reported after
        // AppendMessage returns, while the test hook sees every writer step.
        if (observer && step == jam::WriteStep::Locked) observer(StoreStep::WorkFileMade, workName(offset));
        if (observer && step == jam::WriteStep::HeaderWritten) observer(StoreStep::Written, workName(offset));
        if (writeHook_) writeHook_(step);
      });
  if (!appended.written) return fail(appended.reason);
  outcome.stored = true;
  outcome.number = appended.number;
  outcome.path = paths_->stem.string();
  outcome.storedAs = JamMessageName(appended.number, outcome.path);
  outcome.closing = ", " + outcome.storedAs;
  // The index and the base header now name the message, so the work name of its header offset is
  // reported as named.
  if (observer) observer(StoreStep::Named, workName(appended.headerOffset));
  return outcome;
}

std::vector<std::string> JamStore::ClearLeftovers() const {
  std::vector<std::string> names;
  if (!paths_) return names;
  reader_.reset();
  const std::string leaf = paths_->stem.filename().string();
  // Names are built exactly as Store's work names so that the journal can match them with its
  // WorkFileMade and Written entries.
  for (const std::uint64_t offset : jam::ClearUnlisted(files_, *paths_)) {
    names.push_back(leaf + std::string(kWorkMark) + std::to_string(offset));
  }
  return names;
}

bool JamStore::ClearHalfKept(const std::string& workName) const {
  if (!paths_) return false;
  const std::string prefix = paths_->stem.filename().string() + std::string(kWorkMark);
  const std::size_t slash = workName.find_last_of("\\/");
  const std::string leaf = slash == std::string::npos ? workName : workName.substr(slash + 1);
  // The leaf is taken after the last slash or backslash and needs one to ten digits after the
  // prefix, e.g. "netmail.jhr@1224" gives offset 1224; ClearUnlistedAt then refuses offsets below
  // the base header or above 32 bits.
  if (!leaf.starts_with(prefix) || leaf.size() == prefix.size() || leaf.size() > prefix.size() + 10) return false;
  std::uint64_t offset = 0;
  for (const char c : leaf.substr(prefix.size())) {
    if (c < '0' || c > '9') return false;
    offset = offset * 10 + static_cast<std::uint64_t>(c - '0');
  }
  // Dropped first because ClearUnlistedAt opens and locks the .jhr, and this reader's descriptor
  // must not be closed while that lock is held.
  reader_.reset();
  return jam::ClearUnlistedAt(files_, *paths_, offset);
}

std::string JamStore::LeftoverRemoved(const std::string& name) const {
  return "its unfinished header " + name + " was cut from the JAM base " + HostText() + ".";
}

std::string JamStore::OpenToOthers() const {
  if (!paths_) return {};
  // The header file holds the subjects (the password), the text file the rest.
  for (const std::filesystem::path& file : {paths_->Headers(), paths_->Texts()}) {
    const auto permissions = platform::FileSystem::PermissionsAt(file);
    // Only read permission for others is checked; the first of the two files that has it produces
    // the warning.
    if (permissions && (*permissions & std::filesystem::perms::others_read) != std::filesystem::perms::none) {
      return "The JAM base " + HostText() + " can be read by other users and the AreaFix requests written to it " +
             "hold passwords (chmod o-rw " + HostText() + ".j*)";
    }
  }
  return {};
}

}  // namespace zorblin
