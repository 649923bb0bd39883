#include "browser/search_mode.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "browser/browser_context.h"
#include "browser/offered_echos.h"
#include "browser/echo_info.h"
#include "browser/list_charset.h"
#include "common/config/config_record.h"
#include "common/keyboard/key_input.h"
#include "common/keyboard/line_edit.h"
#include "common/runtime/fatal.h"
#include "common/text/carried_text.h"
#include "common/text/case_folding.h"
#include "common/text/text_helpers.h"
#include "index/summary/summary_reader.h"
#include "platform/console/pc_colours.h"

namespace zorblin {

namespace {

using enum platform::PcColour;

constexpr int kSearchingColour = kWhite;
constexpr int kSpinnerColour = kLightRed;
constexpr int kEditWidth = 34;
constexpr int kEveryCharacter = 1;

// Records are read 400 at a time (64,000 bytes): a walk over a large
// database costs a few reads, not one a record.
constexpr int kRecordsPerBlock = 400;

// Tags are compared as they stand: an upper-case text finds only upper-case
// tags.
bool Contains(std::string_view text, std::string_view wanted) { return text.find(wanted) != std::string_view::npos; }


class IndexWalk {
 public:
  IndexWalk(BrowserContext& context, SearchField field)
      : context_(context), field_(field), summaryText_(context.listCharset) {}

  // The match taken, if any, after offering each in turn.
  std::optional<int> Run() {
    // Moderators and descriptions are the database's: echos only a hub
    // offers have none.
    const int last = field_ == SearchField::EchoTag ? context_.Shown().echos.LastIndex() : IndexLastIndex(context_);
    if (last < 0) return std::nullopt;  // an empty index has nothing to read
    // Moderators and descriptions live only in the database, read block by
    // block; a database gone or cut short since start-up is a run-time error.
    if (field_ != SearchField::EchoTag) database_.emplace(context_.session);
    for (int index = 0; index <= last; ++index) {
      context_.session.console.SetTextColor(kSpinnerColour);
      ShowSpinner(context_.session, static_cast<std::uint16_t>(index));
      if (!Matches(index, last)) continue;
      ShowMatch(index);
      if (context_.elistViewed) return Finish(index);
    }
    return Finish(std::nullopt);
  }

 private:
  bool Matches(int index, int last) {
    const std::string& wanted = context_.lastSearchText;
    switch (field_) {
      case SearchField::EchoTag: return Contains(context_.Shown().echos.Tag(index), wanted);
      case SearchField::Moderator: return HoldsWanted(RecordText(index, last, SummaryText::Moderator));
      case SearchField::Description: return HoldsWanted(RecordText(index, last, SummaryText::Description));
      case SearchField::Cancel: break;
    }
    return false;
  }

  // Moderators and descriptions compare without regard to letter case, in
  // the accented and Cyrillic letters too: both sides as UTF-8, folded. A
  // record's text is read as the information window shows it, converted
  // only where its bytes beyond ASCII may matter.
  bool HoldsWanted(std::string_view recordText) {
    if (!finder_) finder_.emplace(CarriedTextAsUtf8(context_.lastSearchText));
    if (const std::optional<bool> found = finder_->FoundWithoutConverting(recordText)) return *found;
    return finder_->FoundIn(CarriedTextAsUtf8(summaryText_.Carried(recordText)));
  }

  // A text of record `index`, from the block that holds it (read when the
  // walk reaches it).
  std::string_view RecordText(int index, int last, SummaryText field) {
    if (index < blockFirst_ || index >= blockFirst_ + blockCount_) {
      blockFirst_ = index;
      blockCount_ = database_->ReadRecords(index, std::min(kRecordsPerBlock, last - index + 1), block_);
      if (blockCount_ == 0) database_->RecordMissing();
    }
    const auto offset = static_cast<std::size_t>(index - blockFirst_) * kSummaryRecordSize;
    return SummaryTextView(std::span<const std::uint8_t, kSummaryRecordSize>(block_.data() + offset, kSummaryRecordSize),
                           field);
  }

  void ShowMatch(int index) {
    if (field_ == SearchField::EchoTag) {
      ShowEchoInfo(context_, index);
    } else {
      ShowSummaryInfo(context_, index);
    }
  }

  std::optional<int> Finish(std::optional<int> taken) {
    if (database_) database_->Close();
    return taken;
  }

  BrowserContext& context_;
  SearchField field_;
  std::optional<SummaryDatabaseReader> database_;
  std::vector<std::uint8_t> block_;
  int blockFirst_ = 0;
  int blockCount_ = 0;
  std::optional<CaseFreeFinder> finder_;  // made once a walk
  SummaryTextReader summaryText_;
};

void SayNoMatches(Session& session) {
  session.console.ClearScreen();
  session.console.WriteLine("NO MATCHES FOUND!");
  Beep(session, 500, 30);
  session.machine.clock.Delay(750);
}

}  // namespace

std::optional<int> RunSearch(BrowserContext& context) {
  Session& session = context.session;
  auto& console = session.console;
  session.windows.Open({.top = 19, .left = 30, .height = 4, .width = 40, .attr = kLightGrey, .frameAttr = kLightRed,
                        .frameStyle = FrameStyle::Double, .shadowAttr = 0, .shadowKind = ShadowKind::None,
                        .explode = true});
  session.windows.Title(1, kRed, "Search Mode");
  session.windows.Title(6, kWhite, "ENTER cancels");
  console.WriteLine("Enter Search String:");
  ShowCursor(session);
  // Descriptions come in any script a list is written in, so the field
  // takes any character; upper-casing touches only ASCII letters.
  context.lastSearchText = UpperText(LineEdit(session, kEditWidth, "->", context.lastSearchText, kEveryCharacter,
                                              FieldEcho::Plain, nullptr, FieldCharacters::Any));
  HideCursor(session);
  if (context.lastSearchText.empty()) {
    session.windows.Close();
    return std::nullopt;
  }

  const SearchField field =
      session.config.indexFormat == kIndexFidonetNa ? SearchField::EchoTag : ChooseSearchField(session);
  if (field == SearchField::Cancel) {
    session.windows.Close();
    return std::nullopt;
  }

  console.SetTextAttr(session.windows.TopAttr());
  console.ClearScreen();
  console.SetTextColor(kSearchingColour);
  console.Write("Searching... ");
  session.windows.Title(6, kLightRed, std::string(18, '\xCD'));  // where "ENTER cancels" stood

  const std::optional<int> taken = IndexWalk(context, field).Run();
  if (!taken) SayNoMatches(session);
  session.windows.Close();
  return taken;
}

}  // namespace zorblin
