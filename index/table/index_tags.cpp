/*
 * Lists the matching tags of the configured echo index for shell completion. ListIndexTags chooses
 * FIDONET.NA or ZORBLIN.SDB by the configured format. Each reader streams its file and turns every
 * line or 160-byte record into a tag view. It hands each view to a TagCollector, which drops
 * non-words and tags that do not match the prefix. The collector removes repeats through an
 * open-addressing table of offsets into its own output text and gives that text up once, at the
 * end.
 */
#include "index/table/index_tags.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "common/config/config_record.h"
#include "common/text/text_helpers.h"
#include "index/summary/summary_record.h"
#include "index/table/fidonet_na.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

constexpr std::size_t kFidonetNaLineLength = 255;
// Whole records only: 6,400 records make 1,024,000 bytes.
constexpr std::uint64_t kRecordsPerBlock = 6400;

bool IsBlank(char c) { return c == ' '; }

// Bytes 0 to 32 take in every control character and the blank, and 127 is DEL. Bytes above 127
// (code page 437 letters) stay in.
bool UnfitInWord(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte <= 32 || byte == 127;
}

bool StartsWithAnyCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  // The length test comes first so std::equal never reads past text. Both sides are upper-cased,
  // so the prefix "ru" matches "RU.SYSOP".
  return std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char a, char b) { return UpperCharacter(a) == UpperCharacter(b); });
}

// Collects the words that match, each once, in the order met. The words
// seen are found again through a table of their offsets in the output, so
// an index of many thousands of echos costs no allocation per tag.
class TagCollector {
 public:
  // The slot count must stay a power of two: Slot and the probe step mask with size - 1.
  explicit TagCollector(std::string_view prefix) : prefix_(prefix), slots_(1024, kEmpty) {}

  void Offer(std::string_view tag) {
    const std::string_view word = CompletionWord(tag);
    if (word.empty() || !StartsWithAnyCase(word, prefix_)) return;
    std::size_t slot = Slot(word);
    // Linear probing: a taken slot is compared with the word it points to, and the search steps
    // on, wrapping at the end. A word met again returns here without being added.
    while (slots_[slot] != kEmpty) {
      if (WordAt(slots_[slot]) == word) return;
      slot = (slot + 1) & (slots_.size() - 1);
    }
    slots_[slot] = lines_.size();
    lines_.append(word);
    lines_.push_back('\n');
    // Growing once more than half the slots are taken keeps an empty slot for every probe to stop
    // at. With 1024 slots, the 513th word doubles them to 2048.
    if (++count_ * 2 > slots_.size()) Grow();
  }
  std::string Take() { return std::move(lines_); }

 private:
  static constexpr std::size_t kEmpty = static_cast<std::size_t>(-1);

  std::size_t Slot(std::string_view word) const {
    return std::hash<std::string_view>{}(word) & (slots_.size() - 1);
  }
  std::string_view WordAt(std::size_t offset) const {
    // Every stored word is followed by '\n', which UnfitInWord keeps out of any word, so this find
    // always ends at that word.
    const std::size_t end = lines_.find('\n', offset);
    return std::string_view(lines_).substr(offset, end - offset);
  }
  void Grow() {
    // Rehashes each offset into a table twice the size. The words in lines_ do not move, so the
    // offsets stay valid.
    std::vector<std::size_t> old(slots_.size() * 2, kEmpty);
    old.swap(slots_);
    for (const std::size_t offset : old) {
      if (offset == kEmpty) continue;
      std::size_t slot = Slot(WordAt(offset));
      while (slots_[slot] != kEmpty) slot = (slot + 1) & (slots_.size() - 1);
      slots_[slot] = offset;
    }
  }

  std::string_view prefix_;
  std::vector<std::size_t> slots_;  // offsets of words in lines_; a power of two of them
  std::size_t count_ = 0;
  std::string lines_;
};

IndexTags FidonetNaTags(const platform::FileSystem& files, const ConfigRecord& config, std::string_view prefix) {
  const std::string path = config.fidonetNaPath + std::string(kFidonetNaName);
  if (!files.FileExists(path)) return {IndexTags::Outcome::IndexMissing, {}};
  platform::TextReader reader = files.OpenText(path);
  TagCollector tags(prefix);
  while (!reader.AtEnd()) tags.Offer(FidonetNaTagView(reader.ReadLine(kFidonetNaLineLength)));
  reader.Close();
  return {IndexTags::Outcome::Listed, tags.Take()};
}

IndexTags SummaryDatabaseTags(const platform::FileSystem& files, std::string_view prefix) {
  if (!files.FileExists(kSummaryDatabaseName)) return {IndexTags::Outcome::IndexMissing, {}};
  platform::File file = files.Open(kSummaryDatabaseName, platform::File::Mode::Read);
  const std::uint64_t size = file.Size();
  // A size that is not whole records is reported before any record is read.
  if (size % kSummaryRecordSize != 0) return {IndexTags::Outcome::CorruptDatabase, {}};
  // The last record is the text after the last entry, not an echo.
  const std::uint64_t records = size / kSummaryRecordSize;
  // An empty file lists nothing instead of wrapping round to a huge count.
  const std::uint64_t listed = records == 0 ? 0 : records - 1;

  TagCollector tags(prefix);
  // The buffer holds at most one block, and no more than the records listed: 10 records need 1,600
  // bytes.
  std::vector<std::uint8_t> block(static_cast<std::size_t>(std::min(listed, kRecordsPerBlock) * kSummaryRecordSize));
  for (std::uint64_t first = 0; first < listed;) {
    // For example, 14,000 listed records are read as blocks of 6,400, 6,400 and 1,200.
    const std::uint64_t count = std::min(kRecordsPerBlock, listed - first);
    const std::size_t bytes = static_cast<std::size_t>(count * kSummaryRecordSize);
    // A file that shrank while being read is not whole records any more.
    if (file.ReadAt(first * kSummaryRecordSize, block.data(), bytes) < bytes) {
      return {IndexTags::Outcome::CorruptDatabase, {}};
    }
    for (std::uint64_t i = 0; i < count; ++i) {
      const std::span<const std::uint8_t, kSummaryRecordSize> record(block.data() + i * kSummaryRecordSize,
                                                                     kSummaryRecordSize);
      tags.Offer(SummaryTextView(record, SummaryText::Tag));
    }
    first += count;
  }
  file.Close();
  return {IndexTags::Outcome::Listed, tags.Take()};
}

}  // namespace

std::string_view CompletionWord(std::string_view tag) {
  // Only spaces are trimmed. A tab or other control byte, inside or at the ends, rejects the word
  // below, so "RU.SYSOP " becomes "RU.SYSOP".
  const auto first = std::find_if_not(tag.begin(), tag.end(), IsBlank);
  const auto last = std::find_if_not(tag.rbegin(), tag.rend(), IsBlank).base();
  if (first >= last) return {};
  const std::string_view word(first, last);
  if (word.front() == '-' || std::any_of(word.begin(), word.end(), UnfitInWord)) return {};
  return word;
}

IndexTags ListIndexTags(const platform::FileSystem& files, const ConfigRecord& config, std::string_view prefix) {
  // Any other format value reads the database.
  if (config.indexFormat == kIndexFidonetNa) return FidonetNaTags(files, config, prefix);
  return SummaryDatabaseTags(files, prefix);
}

}  // namespace zorblin
