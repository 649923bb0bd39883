#include "netmail/jam/jam_leftovers.h"

#include <algorithm>
#include <string>

#include "netmail/jam/jam_lock.h"
#include "platform/exit/program_exit.h"
#include "platform/files/file_system.h"

namespace zorblin::jam {

namespace {

// Whether an index record of the base names the header at `offset`.
bool Listed(BaseReader& reader, std::uint64_t offset) {
  const std::vector<IndexRecord> records = reader.IndexFrom(0);
  return std::any_of(records.begin(), records.end(),
                     [&](const IndexRecord& record) { return record.headerOffset == offset; });
}

}  // namespace

std::vector<std::uint64_t> ClearUnlisted(const platform::FileSystem& files, const BasePaths& paths) {
  std::vector<std::uint64_t> cleared;
  if (!files.Exists(paths.Headers()) || !files.Exists(paths.Index())) return cleared;
  try {
    std::string why;
    auto reader = BaseReader::Open(files, paths, why);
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

    platform::File headers =
        platform::File::Open(paths.Headers(), platform::File::Mode::ReadWrite, {}, kBasePermissions);
    if (!TryLockBase(headers)) return cleared;
    BaseLockHold hold(headers);
    // Read again under the lock: a writer may have indexed it meanwhile.
    auto locked = BaseReader::Open(files, paths, why);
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

bool ClearUnlistedAt(const platform::FileSystem& files, const BasePaths& paths, std::uint64_t offset) {
  if (offset < kBaseHeaderSize || offset > 0xFFFFFFFFULL) return false;
  if (!files.Exists(paths.Headers())) return false;
  try {
    platform::File headers =
        platform::File::Open(paths.Headers(), platform::File::Mode::ReadWrite, {}, kBasePermissions);
    if (!TryLockBase(headers)) return false;
    BaseLockHold hold(headers);
    std::string why;
    auto reader = BaseReader::Open(files, paths, why);
    if (!reader) return false;
    const auto at = static_cast<std::uint32_t>(offset);
    const auto header = reader->HeaderAt(at);
    if (!header || Listed(*reader, offset)) return false;
    // The attribute's top byte, then the subject's bytes, as they lie.
    std::uint8_t top = static_cast<std::uint8_t>((header->attribute | attribute::kDeleted) >> 24);
    headers.Seek(offset + 55);
    headers.Write(&top, 1);
    std::uint64_t place = offset + kHeaderSize;
    for (const Subfield& subfield : header->subfields) {
      if (subfield.id == kSubject) {
        headers.Seek(place + kSubfieldHeadSize);
        headers.Write(std::string(subfield.data.size(), '\0'));
      }
      place += kSubfieldHeadSize + subfield.data.size();
    }
    headers.Sync();
  } catch (const platform::DosError&) {
    return false;
  }
  return true;
}

}  // namespace zorblin::jam
