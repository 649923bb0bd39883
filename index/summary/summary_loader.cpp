#include "index/summary/summary_loader.h"

#include <algorithm>
#include <vector>

#include "common/keyboard/key_input.h"
#include "common/runtime/fatal.h"
#include "common/session.h"
#include "index/summary/summary_record.h"
#include "index/table/echo_tag_list.h"
#include "platform/console/pc_colours.h"
#include "platform/exit/program_exit.h"

namespace zorblin {

namespace {

using enum platform::PcColour;

constexpr int kCorruptExitCode = 13;
// Records are read a block at a time, whole records only: 400 records make
// 64,000 bytes.
constexpr std::uint64_t kRecordsPerBlock = 400;

[[noreturn]] void CorruptDatabaseStop(Session& session, platform::File& file) {
  file.Close();
  auto& console = session.console;
  console.WriteLine();
  console.SetTextColor(kLightGrey);
  Beep(session, 500, 50);
  console.WriteLine(kSummaryCorruptLine);
  console.WriteLine(kSummaryCorruptAdviceLine);
  throw platform::ProgramExit(kCorruptExitCode);
}

}  // namespace

void LoadSummaryDatabase(Session& session, EchoTagList& echos) {
  auto& console = session.console;
  console.SetTextColor(kLightGrey);
  console.SetTextBackground(kBlack);
  console.WriteLine();
  console.Write(kSummaryProgressText);

  echos.Clear();
  platform::File file = session.machine.files.Open(kSummaryDatabaseName, platform::File::Mode::Read);

  // A piece of a record at the end would only be met after every whole
  // record had been read; the size tells at once.
  const std::uint64_t size = file.Size();
  if (size % kSummaryRecordSize != 0) CorruptDatabaseStop(session, file);
  const std::uint64_t records = size / kSummaryRecordSize;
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
      CorruptDatabaseStop(session, file);
    }
    if (got < wanted * kSummaryRecordSize) CorruptDatabaseStop(session, file);

    for (std::uint64_t i = 0; i < wanted; ++i, ++loaded) {
      ShowSpinner(session, static_cast<std::uint16_t>(loaded));
      if (loaded < listed) {
        const std::span<const std::uint8_t, kSummaryRecordSize> record(block.data() + i * kSummaryRecordSize,
                                                                       kSummaryRecordSize);
        echos.Append(SummaryTextView(record, SummaryText::Tag));
      }
    }
  }
  file.Close();
}

}  // namespace zorblin
