// Follows JAM-001 (the JAM message base: header, text, index and last-read files).
#include "netmail/jam/jam_writer.h"

#include <algorithm>

#include "platform/clock/clock.h"
#include "platform/exit/program_exit.h"
#include "netmail/jam/jam_lock.h"

namespace zorblin::jam {

namespace {

using platform::File;

constexpr std::uint64_t kLargestOffset = 0xFFFFFFFFULL;

std::string Little32(std::uint32_t value) {
  std::string out;
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift & 0xFF));
  return out;
}

void WriteAt(File& file, std::uint64_t offset, std::string_view bytes) {
  file.Seek(offset);
  file.Write(bytes);
  file.Sync();
}

std::string SystemReason(const platform::DosError& failure) {
  const std::string why = failure.SystemError() != 0 ? platform::SystemErrorText(failure.SystemError())
                                                     : "DOS error " + std::to_string(failure.Number());
  return failure.FileName() + ": " + why;
}

// Takes the base's lock, trying for kLockTries tenths of a second.
bool LockBase(File& headers, platform::Clock& clock) {
  for (int attempt = 0; attempt < kLockTries; ++attempt) {
    if (TryLockBase(headers)) return true;
    if (attempt + 1 < kLockTries) clock.Delay(100);
  }
  return false;
}

// The base header, written first for a fresh base (`headerEnd` then moves
// past it); none, with `reason`, for a damaged one.
std::optional<BaseHeader> BaseHeaderOf(const BasePaths& paths, File& headers, File& index, std::uint32_t now,
                                       std::uint64_t& headerEnd, std::string& reason) {
  BaseHeader base;
  if (headerEnd < kBaseHeaderSize && index.Size() > 0) {
    // Index records without the headers they name: nothing is made anew
    // over them.
    reason = paths.Headers().string() + " is damaged: it holds no JAM base header, while " +
             paths.Index().string() + " holds index records";
    return std::nullopt;
  }
  if (headerEnd < kBaseHeaderSize) {
    // A fresh base (or one whose creator stopped before its base header).
    base.dateCreated = now;
    WriteAt(headers, 0, EncodeBaseHeader(base));
    headerEnd = kBaseHeaderSize;
    return base;
  }
  std::vector<std::uint8_t> bytes(kBaseHeaderSize);
  bytes.resize(headers.ReadAt(0, bytes.data(), bytes.size()));
  const auto decoded = DecodeBaseHeader(bytes);
  if (!decoded) reason = paths.Headers().string() + " is damaged: it does not begin with a JAM base header";
  return decoded;
}

// The number of a message the index names whose header gives it text past
// the end of the text file; none when there is no such message. A new text
// goes at that end, where such a header would read it as its own: a
// reader that takes none of it today would take the new message's text.
std::optional<std::uint32_t> MessageWithTextPastEnd(File& headers, File& index, const BaseHeader& base,
                                                    std::uint64_t slots, std::uint64_t textsSize) {
  std::vector<std::uint8_t> records(static_cast<std::size_t>(slots * kIndexRecordSize));
  records.resize(index.ReadAt(0, records.data(), records.size()));
  std::vector<std::uint8_t> fixed(kHeaderSize);
  for (std::size_t slot = 0; (slot + 1) * kIndexRecordSize <= records.size(); ++slot) {
    const IndexRecord record =
        DecodeIndexRecord(std::span<const std::uint8_t, kIndexRecordSize>(records.data() + slot * kIndexRecordSize,
                                                                          kIndexRecordSize));
    if (record.headerOffset == kNone) continue;
    fixed.resize(kHeaderSize);
    fixed.resize(headers.ReadAt(record.headerOffset, fixed.data(), fixed.size()));
    std::uint32_t subfieldLength = 0;
    const auto header = DecodeFixedHeader(fixed, subfieldLength);
    if (!header || header->textLength == 0 || header->textLength > kLargestText) continue;
    if (std::uint64_t{header->textOffset} + header->textLength > textsSize) {
      return static_cast<std::uint32_t>(base.baseNumber + slot);
    }
  }
  return std::nullopt;
}

// Writes the text, the header and its index record, then the counters,
// telling each step; the base is locked and `header` numbered and placed.
void WriteMessage(File& headers, File& index, File& texts, const BaseHeader& base, const MessageHeader& header,
                  const std::string& text, std::uint64_t headerEnd, std::uint64_t slot,
                  const std::function<void(WriteStep, std::uint64_t)>& tell) {
  tell(WriteStep::Locked, headerEnd);
  WriteAt(texts, header.textOffset, text);
  tell(WriteStep::TextWritten, headerEnd);
  WriteAt(headers, headerEnd, EncodeMessageHeader(header));
  tell(WriteStep::HeaderWritten, headerEnd);
  const IndexRecord record{Crc32(header.Find(kReceiverName)), static_cast<std::uint32_t>(headerEnd)};
  WriteAt(index, slot * kIndexRecordSize, EncodeIndexRecord(record));
  tell(WriteStep::Indexed, headerEnd);
  // The counters alone: the base header's reserved bytes stay as they are.
  WriteAt(headers, 8, Little32(base.modCounter + 1) + Little32(base.activeMessages + 1));
  tell(WriteStep::Counted, headerEnd);
}

}  // namespace

Appended AppendMessage(const BasePaths& paths, MessageHeader header, const std::string& text,
                       platform::Clock& clock, std::uint32_t now,
                       const std::function<void(WriteStep, std::uint64_t)>& step) {
  Appended result;
  const std::function<void(WriteStep, std::uint64_t)> tell = [&](WriteStep done, std::uint64_t offset) {
    if (step) step(done, offset);
  };
  try {
    File headers = File::Open(paths.Headers(), File::Mode::ReadWrite, {}, kBasePermissions);
    if (!LockBase(headers, clock)) {
      result.reason = "another program keeps the base locked (" + paths.Headers().string() + ") for more than " +
                      std::to_string(kLockTries / 10) + " seconds";
      return result;
    }
    BaseLockHold hold(headers);

    std::uint64_t headerEnd = headers.Size();
    File index = File::Open(paths.Index(), File::Mode::ReadWrite, {}, kBasePermissions);
    const std::optional<BaseHeader> base = BaseHeaderOf(paths, headers, index, now, headerEnd, result.reason);
    if (!base) return result;
    File texts = File::Open(paths.Texts(), File::Mode::ReadWrite, {}, kBasePermissions);
    File::Open(paths.LastRead(), File::Mode::ReadWrite, {}, kBasePermissions).Close();

    // A partial record at the index's end (a writer stopped in it) is
    // written over.
    const std::uint64_t slots = index.Size() / kIndexRecordSize;
    const std::uint64_t textOffset = texts.Size();
    const std::string headerBytes = EncodeMessageHeader(header);
    if (base->baseNumber == 0 || base->baseNumber + slots >= kLargestOffset) {
      result.reason = "no message number left in the base (" + paths.Index().string() + ")";
      return result;
    }
    if (textOffset + text.size() > kLargestOffset || headerEnd + headerBytes.size() > kLargestOffset) {
      result.reason = "the base has reached the largest size JAM allows";
      return result;
    }
    if (const auto damaged = MessageWithTextPastEnd(headers, index, *base, slots, textOffset)) {
      result.reason = paths.Headers().string() + " is damaged: message " + std::to_string(*damaged) +
                      " has text past the end of " + paths.Texts().string();
      return result;
    }
    header.number = static_cast<std::uint32_t>(base->baseNumber + slots);
    header.textOffset = static_cast<std::uint32_t>(textOffset);
    header.textLength = static_cast<std::uint32_t>(text.size());
    WriteMessage(headers, index, texts, *base, header, text, headerEnd, slots, tell);

    result.written = true;
    result.number = header.number;
    result.headerOffset = headerEnd;
  } catch (const platform::DosError& failure) {
    result.reason = SystemReason(failure);
  }
  return result;
}

}  // namespace zorblin::jam
