/*
 * Keeps netmail as *.MSG files in one directory. Store drives StoredMessageBase through open,
 * create, fill and save, and tells the observer when the work file exists, when the message is
 * written and when it is named. ListSince sorts files against a StoreMark by number and change
 * time without opening them. Read decodes one file and keys it by a hash of its bytes. Paths use
 * place_, the upper-cased directory, while marks and failure texts use the directory as written.
 */
#include "netmail/msg_directory_store.h"

#include <algorithm>
#include <filesystem>

#include "common/text/text_helpers.h"
#include "netmail/dos_date_time.h"
#include "netmail/message_header.h"
#include "netmail/message_id.h"
#include "netmail/message_numbers.h"
#include "netmail/stored_message_base.h"
#include "netmail/stored_message_reader.h"
#include "netmail/unique_file_name.h"
#include "platform/clock/clock.h"
#include "platform/exit/program_exit.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

// FNV-1a over the names, subject, date and text.
std::string ContentKey(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  const auto mix = [&](std::string_view part) {
    for (const char c : part) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 0x100000001b3ULL;
    }
  };
  // Bytes 0 to 163 hold the from, to, subject, date and time fields. The times read, addresses,
  // cost, packed dates, reply links and attribute are left out, so a tosser changing them keeps
  // the key.
  mix(bytes.substr(0, msg_header::kTimesRead));
  mix(bytes.substr(msg_header::kSize));
  // The high half, then the low half, as sixteen lower-case hex digits.
  return SerialText(static_cast<std::uint32_t>(hash >> 32)) + SerialText(static_cast<std::uint32_t>(hash));
}

// The system's reason for a failed store, in its own words where it gave
// any.
std::string ReasonOf(StoredMessageBase& base, std::uint16_t error) {
  // The system's own error wins over the base's code when both are set.
  if (base.SystemError() != 0) return platform::SystemErrorText(base.SystemError());
  switch (error) {
    case kNoFreeMessageNumber:
      return "no message number left (highest number found: " + std::to_string(base.HighestMessageNumber()) + ")";
    case kDosFileExists:
      return "every message number tried was taken by another program meanwhile";
    case platform::kDosPathNotFound:
    case kNoWorkFileName:
      return "the directory cannot be reached (a drive letter without a ZORBLIN_DRIVE_ mapping?)";
    default:
      return "DOS error " + std::to_string(error);
  }
}

std::string HostPathOf(const platform::FileSystem& files, const std::string& directory) {
  try {
    // ToHost throws DosError for a drive letter that maps to no host path.
    return files.ToHost(directory).lexically_normal().string();
  } catch (const platform::DosError&) {
    return "(no such drive here)";
  }
}

}  // namespace

MsgDirectoryStore::MsgDirectoryStore(const platform::FileSystem& files, std::string_view directory)
    : files_(files), written_(directory), place_(AddBackslash(UpperText(directory))) {}

std::string MsgDirectoryStore::Unreadable() const {
  std::filesystem::path host;
  try {
    host = files_.ToHost(place_);
  } catch (const platform::DosError&) {
    return "the netmail directory " + place_ + " is on a drive that is not mapped";
  }
  // A path that exists but is no directory also counts as unreadable.
  if (!files_.IsDirectory(host)) return "the netmail directory " + place_ + " cannot be read";
  return {};
}

MessageListing MsgDirectoryStore::ListSince(const StoreMark* mark, std::uint32_t lowest) const {
  MessageListing listing;
  // The mark names the directory as the sysop wrote it, letter case and all.
  listing.mark = StoreMark{AddBackslash(written_), mark ? mark->highestNumber : 0, mark ? mark->newestModifiedNs : 0};
  for (const platform::FoundFile& found : files_.FindFiles(place_ + "*.MSG")) {
    const auto number = MessageFileNumber(found.name);
    if (!number) continue;
    listing.mark.highestNumber = std::max<std::uint32_t>(listing.mark.highestNumber, *number);
    listing.mark.newestModifiedNs = std::max(listing.mark.newestModifiedNs, found.modifiedNs);
    // With a mark at highest 12, file 5.msg counts when its change time is newer than the mark's;
    // 13.msg always counts. Without a mark, only change times are ignored.
    const bool isNew = mark ? (*number > mark->highestNumber || found.modifiedNs > mark->newestModifiedNs)
                            : *number >= lowest;
    if (isNew) listing.messages.push_back({*number, found.path.string()});
  }
  return listing;
}

std::optional<NetmailMessage> MsgDirectoryStore::Read(const ListedMessage& listed) const {
  // At most kLargestReadMessageBytes are read; none comes back when the file cannot be read.
  const auto bytes = ReadMessageBytes(listed.handle, kLargestReadMessageBytes);
  if (!bytes) return std::nullopt;
  auto stored = DecodeStoredMessage(*bytes);
  if (!stored) return std::nullopt;
  NetmailMessage message;
  message.number = listed.number;
  // The key is taken from the raw bytes, before decoding.
  message.key = ContentKey(*bytes);
  message.from = std::move(stored->from);
  message.to = std::move(stored->to);
  message.subject = std::move(stored->subject);
  message.local = (stored->attribute & msg_attribute::kLocal) != 0;
  message.orig = stored->orig;
  message.dest = stored->dest;
  message.zonesKnown = stored->hasIntl;
  message.msgid = std::move(stored->msgid);
  message.reply = std::move(stored->reply);
  message.charset = std::move(stored->charset);
  message.lines = std::move(stored->lines);
  return message;
}

StoreOutcome MsgDirectoryStore::Store(const OutgoingNetmail& message, platform::Clock& clock,
                                      const StoreObserver& observer) {
  StoreOutcome outcome;
  StoredMessageBase base(files_, clock);
  // The hook is called from inside the base, so Written is reported before the message gets its
  // number name.
  if (observer) base.SetWrittenHook([&] { observer(StoreStep::Written, base.WorkFileName()); });
  base.SetPath(place_);
  // A failed open reports opened false with an empty failure list.
  if (base.OpenArea() != 0) {
    base.Done();
    outcome.opened = false;
    return outcome;
  }
  base.CreateMessage();
  // WorkFileMade is only told when CreateMessage left no error.
  if (observer && base.LastError() == 0) observer(StoreStep::WorkFileMade, base.WorkFileName());
  base.SetFrom(message.from);
  base.SetTo(message.to);
  base.SetDest(message.dest);
  base.SetSubject(message.subject);
  base.SetOrig(message.orig);
  // Taken from the clock itself rather than its packed DOS form, which only
  // keeps even seconds: the header shows the time the message was written.
  base.SetDate(DateText(clock.Now()));
  base.SetTime(TimeText(clock.Now()));
  base.SetPrivate(true);
  // A message kept where it lies is marked sent: a tosser passes it by
  // instead of sending (or, to our own address, importing) it again.
  base.SetKillSent(!message.keep);
  // Keep sets Sent and clears KillSent; otherwise the message is killed once sent and not marked
  // sent.
  base.SetSent(message.keep);
  if (message.crash) base.SetCrash(true);
  base.SetLocal(true);
  base.SetReplyTo(0);
  for (const std::string& line : message.lines) base.WriteLine(line);
  const std::uint16_t error = base.SaveMessage();
  if (error != 0) {
    // The message base has removed the work file already.
    outcome.failure = {"Netmail directory: " + written_, "On this system:    " + HostPathOf(files_, place_),
                       "Reason:            " + ReasonOf(base, error)};
    base.Done();
    return outcome;
  }
  // The area is closed only after a successful save; the failure path only calls Done.
  base.CloseArea();
  base.Done();
  outcome.stored = true;
  outcome.number = base.MessageNumber();
  // The path is the work file's directory with "<number>.msg", in lower case.
  outcome.path =
      (base.WorkFilePath().parent_path() / (std::to_string(outcome.number) + ".msg")).lexically_normal().string();
  outcome.storedAs = std::to_string(outcome.number) + ".msg";
  outcome.closing = " in " + outcome.path;
  // Named comes after the outcome is filled in, still naming the work file.
  if (observer) observer(StoreStep::Named, base.WorkFileName());
  return outcome;
}

// Work files are removed by RemoveLeftoverWorkFiles in the upper-cased directory.
std::vector<std::string> MsgDirectoryStore::ClearLeftovers() const { return RemoveLeftoverWorkFiles(files_, place_); }

std::string MsgDirectoryStore::LeftoverRemoved(const std::string& name) const {
  return "its unfinished file " + name + " was removed from the netmail directory.";
}

}  // namespace zorblin
