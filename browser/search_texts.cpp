#include "browser/search_texts.h"

#include <algorithm>
#include <span>
#include <string>

#include "browser/browser_context.h"
#include "browser/offered_echos.h"
#include "common/config/config_record.h"
#include "common/text/carried_text.h"
#include "index/table/fidonet_na.h"

namespace zorblin {

namespace {

// Records are read 400 at a time (64,000 bytes): a walk over a large
// database costs a few reads, not one a record.
constexpr int kRecordsPerBlock = 400;
// FIDONET.NA's lines are read as its load read them, one entry a line.
constexpr std::size_t kFidonetNaLineLength = 255;

// FidoNet's echos, whose list is the configured index; its file echos are
// held in memory as an othernet's list is.
bool ShowsFidoNet(const BrowserContext& context) {
  return context.panes.ShownIndex() == 0 && context.panes.ShownKind() == ListKind::Echos;
}

bool ShowsFidonetNa(const BrowserContext& context) {
  return ShowsFidoNet(context) && context.session.config.indexFormat == kIndexFidonetNa;
}

// Tags are compared as they stand: an upper-case text finds only upper-case
// tags.
bool Contains(std::string_view text, std::string_view wanted) { return text.find(wanted) != std::string_view::npos; }

}  // namespace

bool ShownListHasModerators(const BrowserContext& context) {
  return ShowsFidoNet(context) && context.session.config.indexFormat != kIndexFidonetNa;
}

SearchedTexts::SearchedTexts(BrowserContext& context, SearchField field)
    : context_(context), field_(field), summaryText_(context.listCharset) {
  const NetworkPane& shown = context.Shown();
  // Moderators are the database's own: echos only a hub offers have none.
  last_ = field == SearchField::Moderator ? IndexLastIndex(context) : shown.echos.LastIndex();
  databaseLast_ = ShownListHasModerators(context) ? IndexLastIndex(context) : -1;
  if (last_ < 0 || field == SearchField::EchoTag) return;  // an empty list has nothing to read
  // Descriptions kept in memory need no file; the others are read beside
  // the walk, and a file gone since start-up is a run-time error.
  if (databaseLast_ >= 0) {
    database_.emplace(context.session);
  } else if (ShowsFidonetNa(context) && shown.descriptions.Empty() && IndexLastIndex(context) >= 0) {
    fidonetNa_.emplace(context.session.machine.files.OpenText(FidonetNaPath(context.session.config)));
    const platform::TextDecoder& decoder = ListDecoder(context);
    if (decoder.Charset() != platform::TextCharset::Utf8) {
      byteFinder_.emplace(CarriedTextAsUtf8(context.lastSearchText), decoder);
    }
  } else if (const auto& decoder = shown.descriptions.Decoder();
             decoder && decoder->Charset() != platform::TextCharset::Utf8) {
    byteFinder_.emplace(CarriedTextAsUtf8(context.lastSearchText), *decoder);
  }
}

bool SearchedTexts::Matches(int index) {
  switch (field_) {
    case SearchField::EchoTag: return Contains(context_.Shown().echos.Tag(index), context_.lastSearchText);
    case SearchField::Moderator: return RecordHolds(index, SummaryText::Moderator);
    case SearchField::Description: return DescriptionHolds(index);
    case SearchField::Cancel: break;
  }
  return false;
}

void SearchedTexts::Close() {
  if (database_) database_->Close();
  if (fidonetNa_) fidonetNa_->Close();
}

// Both sides as UTF-8, folded; a text is converted only where its bytes
// beyond ASCII may matter.
bool SearchedTexts::HoldsWanted(std::string_view carried) {
  if (const std::optional<bool> found = Finder().FoundWithoutConverting(carried)) return *found;
  return Finder().FoundIn(CarriedTextAsUtf8(carried));
}

// Made once a walk.
CaseFreeFinder& SearchedTexts::Finder() {
  if (!finder_) finder_.emplace(CarriedTextAsUtf8(context_.lastSearchText));
  return *finder_;
}

bool SearchedTexts::DescriptionHolds(int index) {
  const NetworkPane& shown = context_.Shown();
  if (IsOfferedEntry(context_, index)) {
    return HoldsWanted(shown.offered[static_cast<std::size_t>(index - shown.firstOfferedIndex)].echo.description);
  }
  if (const auto entry = static_cast<std::size_t>(index); entry < shown.descriptions.Count()) {
    if (byteFinder_) return byteFinder_->FoundIn(shown.descriptions.Bytes(entry));
    return HoldsWanted(shown.descriptions.Text(entry));
  }
  if (index <= databaseLast_) return RecordHolds(index, SummaryText::Description);
  return fidonetNa_ && FidonetNaLineHolds(index);
}

// Line `index` of FIDONET.NA, reached by reading on from the last line
// read. Its bytes are in the list's charset: a single-byte one is searched
// as it stands; UTF-8 is converted only where an ASCII look cannot tell.
bool SearchedTexts::FidonetNaLineHolds(int index) {
  std::string_view line;
  while (fidonetNaLines_ <= index && !fidonetNa_->AtEnd()) {
    line = fidonetNa_->ReadLine(kFidonetNaLineLength);
    ++fidonetNaLines_;
  }
  if (fidonetNaLines_ <= index) return false;  // lines cut off since the load hold nothing
  const std::string description = FidonetNaDescription(line);
  if (byteFinder_) return byteFinder_->FoundIn(description);
  if (const std::optional<bool> found = Finder().FoundWithoutConverting(description)) return *found;
  return Finder().FoundIn(CarriedTextAsUtf8(ListDescription(context_, description)));
}

bool SearchedTexts::RecordHolds(int index, SummaryText field) {
  if (!database_ || index > databaseLast_) return false;
  const std::string_view bytes = RecordText(index, field);
  if (const std::optional<bool> found = Finder().FoundWithoutConverting(bytes)) return *found;
  return Finder().FoundIn(CarriedTextAsUtf8(summaryText_.Carried(bytes)));
}

// A text of record `index`, from the block that holds it (read when the
// walk reaches it).
std::string_view SearchedTexts::RecordText(int index, SummaryText field) {
  if (index < blockFirst_ || index >= blockFirst_ + blockCount_) {
    blockFirst_ = index;
    blockCount_ = database_->ReadRecords(index, std::min(kRecordsPerBlock, databaseLast_ - index + 1), block_);
    if (blockCount_ == 0) database_->RecordMissing();
  }
  const auto offset = static_cast<std::size_t>(index - blockFirst_) * kSummaryRecordSize;
  return SummaryTextView(std::span<const std::uint8_t, kSummaryRecordSize>(block_.data() + offset, kSummaryRecordSize),
                         field);
}

}  // namespace zorblin
