#include "netmail/jam/jam_writer.h"

#include <algorithm>

#include "platform/clock/clock.h"
#include "platform/exit/program_exit.h"
#include "platform/files/record_lock.h"

namespace zorblin::jam {

namespace {

using platform::File;

// Byte 0 of the .jhr, as every JAM tool locks the base.
constexpr std::uint64_t kLockOffset = 0;
constexpr std::uint64_t kLockLength = 1;
constexpr std::uint64_t kLargestOffset = 0xFFFFFFFFULL;

class RecordLockHold {
 public:
  explicit RecordLockHold(File& file) : file_(file) {}
  ~RecordLockHold() { platform::UnlockRecord(file_, kLockOffset, kLockLength); }
  RecordLockHold(const RecordLockHold&) = delete;
  RecordLockHold& operator=(const RecordLockHold&) = delete;

 private:
  File& file_;
};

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

}  // namespace

Appended AppendMessage(const BasePaths& paths, MessageHeader header, const std::string& text,
                       platform::Clock& clock, std::uint32_t now,
                       const std::function<void(WriteStep, std::uint64_t)>& step) {
  Appended result;
  const auto tell = [&](WriteStep done, std::uint64_t offset) {
    if (step) step(done, offset);
  };
  try {
    File headers = File::Open(paths.Headers(), File::Mode::ReadWrite);
    bool locked = false;
    for (int attempt = 0; attempt < kLockTries && !locked; ++attempt) {
      locked = platform::TryLockRecord(headers, kLockOffset, kLockLength);
      if (!locked && attempt + 1 < kLockTries) clock.Delay(100);
    }
    if (!locked) {
      result.reason = "another program keeps the base locked (" + paths.Headers().string() + ") for more than " +
                      std::to_string(kLockTries / 10) + " seconds";
      return result;
    }
    RecordLockHold hold(headers);

    std::uint64_t headerEnd = headers.Size();
    BaseHeader base;
    if (headerEnd < kBaseHeaderSize) {
      // A fresh base (or one whose creator stopped before its base header).
      base.dateCreated = now;
      WriteAt(headers, 0, EncodeBaseHeader(base));
      headerEnd = kBaseHeaderSize;
    } else {
      std::vector<std::uint8_t> bytes(kBaseHeaderSize);
      bytes.resize(headers.ReadAt(0, bytes.data(), bytes.size()));
      const auto decoded = DecodeBaseHeader(bytes);
      if (!decoded) {
        result.reason = paths.Headers().string() + " is damaged: it does not begin with a JAM base header";
        return result;
      }
      base = *decoded;
    }
    File index = File::Open(paths.Index(), File::Mode::ReadWrite);
    File texts = File::Open(paths.Texts(), File::Mode::ReadWrite);
    File::Open(paths.LastRead(), File::Mode::ReadWrite).Close();

    // A partial record at the index's end (a writer stopped in it) is
    // written over.
    const std::uint64_t slots = index.Size() / kIndexRecordSize;
    const std::uint64_t textOffset = texts.Size();
    const std::string headerBytes = EncodeMessageHeader(header);
    if (base.baseNumber == 0 || base.baseNumber + slots >= kLargestOffset) {
      result.reason = "no message number left in the base (" + paths.Index().string() + ")";
      return result;
    }
    if (textOffset + text.size() > kLargestOffset || headerEnd + headerBytes.size() > kLargestOffset) {
      result.reason = "the base has reached the largest size JAM allows";
      return result;
    }
    header.number = static_cast<std::uint32_t>(base.baseNumber + slots);
    header.textOffset = static_cast<std::uint32_t>(textOffset);
    header.textLength = static_cast<std::uint32_t>(text.size());
    tell(WriteStep::Locked, headerEnd);

    WriteAt(texts, textOffset, text);
    tell(WriteStep::TextWritten, headerEnd);
    WriteAt(headers, headerEnd, EncodeMessageHeader(header));
    tell(WriteStep::HeaderWritten, headerEnd);
    const IndexRecord record{Crc32(header.Find(kReceiverName)), static_cast<std::uint32_t>(headerEnd)};
    WriteAt(index, slots * kIndexRecordSize, EncodeIndexRecord(record));
    tell(WriteStep::Indexed, headerEnd);
    // The counters alone: the base header's reserved bytes stay as they are.
    WriteAt(headers, 8, Little32(base.modCounter + 1) + Little32(base.activeMessages + 1));
    tell(WriteStep::Counted, headerEnd);

    result.written = true;
    result.number = header.number;
    result.headerOffset = headerEnd;
  } catch (const platform::DosError& failure) {
    result.reason = SystemReason(failure);
  }
  return result;
}

std::vector<std::uint64_t> ClearUnlisted(const BasePaths& paths) {
  std::vector<std::uint64_t> cleared;
  std::error_code missing;
  if (!std::filesystem::exists(paths.Headers(), missing) || !std::filesystem::exists(paths.Index(), missing)) {
    return cleared;
  }
  try {
    std::string why;
    auto reader = BaseReader::Open(paths, why);
    if (!reader || reader->HeaderFileSize() < kBaseHeaderSize) return cleared;
    // Nearly always the last slot's header ends the file: nothing to clear,
    // and nothing locked.
    std::uint64_t listedEnd = kBaseHeaderSize;
    const std::uint32_t count = reader->IndexCount();
    if (count > 0) {
      const IndexRecord last = reader->IndexFrom(count - 1).front();
      if (last.headerOffset != kNone && reader->HeaderEnd(last.headerOffset) == reader->HeaderFileSize()) return cleared;
      for (const IndexRecord& record : reader->IndexFrom(0)) {
        if (record.headerOffset == kNone) continue;
        const auto end = reader->HeaderEnd(record.headerOffset);
        if (!end) return cleared;  // a damaged index: nothing is cut on its word
        listedEnd = std::max(listedEnd, *end);
      }
    }
    if (listedEnd >= reader->HeaderFileSize()) return cleared;

    File headers = File::Open(paths.Headers(), File::Mode::ReadWrite);
    if (!platform::TryLockRecord(headers, kLockOffset, kLockLength)) return cleared;
    RecordLockHold hold(headers);
    // Read again under the lock: a writer may have indexed it meanwhile.
    auto locked = BaseReader::Open(paths, why);
    if (!locked || locked->IndexCount() != count || locked->HeaderFileSize() != headers.Size()) return cleared;
    // Only headers a writer appended for the next number, which it never
    // listed, are cut; anything else past the listed ones is left alone.
    const std::uint32_t next = locked->Base().baseNumber + count;
    std::uint64_t at = listedEnd;
    while (at < locked->HeaderFileSize()) {
      const auto header = locked->HeaderAt(static_cast<std::uint32_t>(at));
      const auto end = locked->HeaderEnd(static_cast<std::uint32_t>(at));
      if (!header || !end || header->number != next) return {};
      cleared.push_back(at);
      at = *end;
    }
    headers.Truncate(listedEnd);
    headers.Sync();
  } catch (const platform::DosError&) {
    return {};
  }
  return cleared;
}

}  // namespace zorblin::jam
