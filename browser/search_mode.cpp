#include "browser/search_mode.h"

#include <string>

#include "browser/browser_context.h"
#include "browser/echo_info.h"
#include "browser/search_texts.h"
#include "common/keyboard/key_input.h"
#include "common/keyboard/line_edit.h"
#include "common/runtime/fatal.h"
#include "common/text/text_helpers.h"
#include "index/elist/elist_scan.h"
#include "platform/console/pc_colours.h"

namespace zorblin {

namespace {

using enum platform::PcColour;

constexpr int kSearchingColour = kWhite;
constexpr int kSpinnerColour = kLightRed;
constexpr int kEditWidth = 34;
constexpr int kEveryCharacter = 1;

// The match taken, if any, after offering each in its information window.
std::optional<int> WalkTheList(BrowserContext& context, SearchField field) {
  SearchedTexts texts(context, field);
  for (int index = 0; index <= texts.LastIndex(); ++index) {
    context.session.console.SetTextColor(kSpinnerColour);
    ShowSpinner(context.session, static_cast<std::uint16_t>(index));
    if (!texts.Matches(index)) continue;
    ShowEchoInfo(context, index);
    if (context.elistViewed) {
      texts.Close();
      return index;
    }
  }
  texts.Close();
  return std::nullopt;
}

// Where no EList is found, the information windows of the walk ask whether
// to go to the echo rather than offer an entry that cannot be shown; they
// ask as usual again once the walk is over, however it ends.
class TakingWithoutEList {
 public:
  explicit TakingWithoutEList(BrowserContext& context) : context_(context) {
    std::string missing;
    context.takeMatchWithoutEList = !TryOpenEListText(context.session, missing).has_value();
  }
  ~TakingWithoutEList() { context_.takeMatchWithoutEList = false; }
  TakingWithoutEList(const TakingWithoutEList&) = delete;
  TakingWithoutEList& operator=(const TakingWithoutEList&) = delete;

 private:
  BrowserContext& context_;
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

  const SearchField field = ChooseSearchField(session, ShownListHasModerators(context));
  if (field == SearchField::Cancel) {
    session.windows.Close();
    return std::nullopt;
  }

  console.SetTextAttr(session.windows.TopAttr());
  console.ClearScreen();
  console.SetTextColor(kSearchingColour);
  console.Write("Searching... ");
  session.windows.Title(6, kLightRed, std::string(18, '\xCD'));  // where "ENTER cancels" stood

  const TakingWithoutEList taking(context);
  const std::optional<int> taken = WalkTheList(context, field);
  if (!taken) SayNoMatches(session);
  session.windows.Close();
  return taken;
}

}  // namespace zorblin
