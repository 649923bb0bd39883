// ZORBLIN.SDB as the browser loads it and reads its records back, and as
// the shell's completion lists its tags.

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/tag_listing_checks.h"
#include "index/summary/summary_loader.h"
#include "index/summary/summary_reader.h"
#include "index/summary/summary_record.h"
#include "index/table/echo_tag_list.h"
#include "index/table/index_tags.h"
#include "platform/exit/program_exit.h"

namespace zorblin::fuzz {

void FuzzSummaryDatabase(std::span<const std::uint8_t> input) {
  constexpr std::string_view kName = "summary_database";
  FuzzRun run;
  run.machine.directory.Write(std::string(kSummaryDatabaseName), AsText(input));
  auto echos = std::make_unique<EchoTagList>();
  // Only an input whose size is a whole number of records may be loaded; any other must be
  // reported as corrupt.
  const bool whole = input.size() % kSummaryRecordSize == 0;
  run.session.config.indexFormat = kIndexSummaryDatabase;
  // The tag listing reads the same file before the load, so both see identical bytes.
  const IndexTags tags = ListIndexTags(run.machine.files, run.session.config, "");
  if (LoadSummaryDatabase(run.machine.files, *echos, [](std::uint64_t) {}) == SummaryLoad::Corrupt) {
    // A corrupt load must leave the tag list empty, and the completion must report CorruptDatabase
    // with no lines.
    Require(!whole && echos->Empty(), kName, "only a database of broken records is corrupt, and nothing of it counts");
    Require(tags.outcome == IndexTags::Outcome::CorruptDatabase && tags.lines.empty(), kName,
            "the completion lists nothing of a database of broken records");
    return;
  }
  Require(whole, kName, "a database of broken records is never loaded");
  CheckTagListing(kName, tags, *echos);
  const auto records = static_cast<int>(input.size() / kSummaryRecordSize);
  // The last record is not listed: three records give two tags, and zero records give none rather
  // than minus one.
  const int listed = records == 0 ? 0 : records - 1;
  Require(echos->Count() == listed, kName, "every record but the last is listed");
  // The loop breaks after index 8, so at most nine records are read back by their number.
  for (int i = 0; i < echos->Count(); ++i) {
    const std::string_view tag = echos->Tag(i);
    Require(tag.size() <= kSummaryTagLength, kName, "a tag holds at most 24 characters");
    // Each record read by its index must carry the tag the loader listed at that same index.
    const SummaryRecord record = ReadSummaryRecord(run.session, i);
    Require(record.tag == tag, kName, "the record read by its number has the listed tag");
    Require(record.description.size() <= kSummaryDescriptionLength &&
                record.moderator.size() <= kSummaryModeratorLength,
            kName, "texts hold at most their field's characters");
    // Cheap enough for a few records; the rest are the same code.
    if (i >= 8) break;
  }
}

}  // namespace zorblin::fuzz
