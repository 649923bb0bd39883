#include "browser/search_mode.h"

#include <string>

#include "browser/browser_context.h"
#include "browser/echo_info.h"
#include "common/config/config_record.h"
#include "common/keyboard/key_input.h"
#include "common/runtime/fatal.h"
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

bool Contains(const std::string& text, const std::string& wanted) { return text.find(wanted) != std::string::npos; }

class IndexWalk {
 public:
  IndexWalk(BrowserContext& context, SearchField field) : context_(context), field_(field) {}

  // The match taken, if any, after offering each in turn.
  std::optional<int> Run() {
    const int last = context_.echos.LastIndex();
    if (last < 0) return std::nullopt;  // an empty index has nothing to read
    // Moderators and descriptions live only in the database, read record by
    // record; a database gone or cut short since start-up is a run-time error.
    if (field_ != SearchField::EchoTag) database_.emplace(context_.session);
    for (int index = 0; index <= last; ++index) {
      context_.session.console.SetTextColor(kSpinnerColour);
      ShowSpinner(context_.session, static_cast<std::uint16_t>(index));
      if (!Matches(index)) continue;
      ShowMatch(index);
      if (context_.elistViewed) return Finish(index);
    }
    return Finish(std::nullopt);
  }

 private:
  bool Matches(int index) {
    const std::string& wanted = context_.lastSearchText;
    switch (field_) {
      // Tags are compared as they stand: an upper-case text finds only
      // upper-case tags.
      case SearchField::EchoTag: return Contains(context_.echos.Tag(index), wanted);
      case SearchField::Moderator: return Contains(UpperText(database_->Read(index).moderator), wanted);
      case SearchField::Description: return Contains(UpperText(database_->Read(index).description), wanted);
      case SearchField::Cancel: break;
    }
    return false;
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
  session.windows.Open({.top = 19, .left = 30, .height = 4, .width = 40, .attr = 7, .frameAttr = 12,
                        .frameStyle = 2, .shadowAttr = 0, .shadowKind = 0, .explode = true});
  session.windows.Title(1, 4, "Search Mode");
  session.windows.Title(6, 15, "ENTER cancels");
  console.WriteLine("Enter Search String:");
  ShowCursor(session);
  context.lastSearchText = UpperText(LineEdit(session, kEditWidth, "->", context.lastSearchText, kEveryCharacter));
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
  session.windows.Title(6, 12, std::string(18, '\xCD'));  // where "ENTER cancels" stood

  const std::optional<int> taken = IndexWalk(context, field).Run();
  if (!taken) SayNoMatches(session);
  session.windows.Close();
  return taken;
}

}  // namespace zorblin
