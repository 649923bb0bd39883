#include "index/summary/summary_loader.h"

#include <algorithm>
#include <span>
#include <vector>

#include "index/summary/summary_record.h"
#include "index/table/echo_tag_list.h"
#include "platform/exit/program_exit.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

// Records are read a block at a time, whole records only: 400 records make
// 64,000 bytes.
constexpr std::uint64_t kRecordsPerBlock = 400;

// Reads every record of `file` (`records` of them) into `echos`, all but
// the last; false when a block cannot be read whole.
bool ReadRecords(platform::File& file, std::uint64_t records, EchoTagList& echos, const SummaryProgress& progress) {
  // The last record is the text after the last entry, not an echo; it is
  // read like the others but not kept, so the table holds nothing past the
  // list.
  const std::uint64_t listed = records == 0 ? 0 : records - 1;
  echos.Reserve(static_cast<std::size_t>(listed));
  std::vector<std::uint8_t> block(kRecordsPerBlock * kSummaryRecordSize);
  std::uint64_t loaded = 0;
  while (loaded < records) {
    const std::uint64_t wanted = std::min(kRecordsPerBlock, records - loaded);
    std::size_t got = 0;
    try {
      got = file.ReadAt(loaded * kSummaryRecordSize, block.data(), wanted * kSummaryRecordSize);
    } catch (const platform::DosError&) {
      return false;
    }
    if (got < wanted * kSummaryRecordSize) return false;

    for (std::uint64_t i = 0; i < wanted; ++i, ++loaded) {
      progress(loaded);
      if (loaded < listed) {
        const std::span<const std::uint8_t, kSummaryRecordSize> record(block.data() + i * kSummaryRecordSize,
                                                                       kSummaryRecordSize);
        echos.Append(SummaryTextView(record, SummaryText::Tag));
      }
    }
  }
  return true;
}

}  // namespace

SummaryLoad LoadSummaryDatabase(const platform::FileSystem& files, EchoTagList& echos,
                                const SummaryProgress& progress) {
  echos.Clear();
  platform::File file = files.Open(kSummaryDatabaseName, platform::File::Mode::Read);

  // A piece of a record at the end would only be met after every whole
  // record had been read; the size tells at once.
  const std::uint64_t size = file.Size();
  const bool whole = size % kSummaryRecordSize == 0 && ReadRecords(file, size / kSummaryRecordSize, echos, progress);
  file.Close();
  if (whole) return SummaryLoad::Loaded;
  echos.Clear();  // nothing loaded counts
  return SummaryLoad::Corrupt;
}

}  // namespace zorblin
