#include "browser/echo_info_window.h"

#include "browser/answer_key.h"
#include "browser/browser_context.h"
#include "browser/list_charset.h"
#include "browser/glyph_text.h"
#include "browser/file_echo_flow.h"
#include "browser/hub_drift_view.h"
#include "browser/network_panes.h"
#include "browser/request_status.h"
#include "common/keyboard/key_input.h"
#include "common/text/text_helpers.h"
#include "index/elist/elist_viewer.h"
#include "platform/console/pc_colours.h"

namespace zorblin {

namespace {

using enum platform::PcColour;

constexpr std::uint8_t kTextAttr = TextAttribute(kBlue, kLightGrey);
constexpr std::uint8_t kTitleAttr = TextAttribute(kMagenta, kLightGrey);
constexpr std::uint8_t kHintAttr = TextAttribute(kLightGreen, kLightGrey);
// Colours of the content; only the foreground changes.
constexpr int kLabelColour = kBlack;
constexpr int kTagColour = kWhite;
constexpr int kDescriptionColour = kBlue;
constexpr int kQuestionColour = kRed;
constexpr int kLinkedColour = kGreen;     // readable on the grey
constexpr int kRequestColour = kMagenta;  // what the last request brought

// The window (top row 9, left column 12, width 65) with its title at the top
// right.
void Open(Session& session, int height, const char* title) {
  session.windows.Open({.top = 9, .left = 12, .height = height, .width = 65, .attr = kTextAttr, .frameAttr = kLightGrey,
                        .frameStyle = FrameStyle::Block, .shadowAttr = kDarkGrey,
                        .shadowKind = ShadowKind::DarkShadeRight, .explode = true});
  session.windows.Title(3, kTitleAttr, title);
}

// A row of the window written piece by piece, each in its colour, and cut
// one column short of the window's edge: a character in the last column
// would move the cursor on, and the line end after it would scroll the
// window and take its first row away.
class WindowRow {
 public:
  explicit WindowRow(platform::TextConsole& console) : console_(console) {}

  void Put(int colour, std::string_view text) {
    text = Cut(text, room_);
    room_ -= text.size();
    console_.SetTextColor(colour);
    WriteGlyphs(console_, text);
  }
  void End() { console_.WriteLine(); }

 private:
  static constexpr std::size_t kWidth = 62;  // inside the frame, less one
  platform::TextConsole& console_;
  std::size_t room_ = kWidth;
};

// After the tag: what the echo's latest AreaFix request brought ("+ linked
// 2026-12-13"); without one, "Linked here" when the sysop's own tosser
// carries the echo; nothing otherwise.
void MarkLinkedHere(BrowserContext& context, std::string_view tag, WindowRow& row) {
  // What the latest request brought is newer than the area configuration.
  if (const std::string status = RequestStatusText(context, tag); !status.empty()) {
    row.Put(kRequestColour, "  " + status);
    return;
  }
  if (LinkedInShownNetwork(context, tag)) row.Put(kLinkedColour, "  Linked here");
}

// The question in red with the cursor shown after it; no line end. A
// search without an EList asks whether to take the match instead.
void AskForEList(Session& session, bool takeWithoutEList) {
  session.console.SetTextColor(kQuestionColour);
  session.console.Write(takeWithoutEList ? "No EList here. Go to this echo in the list? (y/N)"
                                         : "Would you like to view EList info for this echo? (y/N)");
  ShowCursor(session);
}

}  // namespace

void ShowInfoWindow(BrowserContext& context, int index, const InfoWindowPart& part) {
  Session& session = context.session;
  auto& console = session.console;
  context.elistViewed = false;
  // Where the hubs and the tosser disagree on the echo: a row each.
  const std::vector<std::string> whereLinked = WhereLinkedRows(context, part.tag);
  // A file echo whose files come in: a row of its own.
  const std::string flowing = FlowingText(context, part.tag);
  Open(session, part.height + static_cast<int>(whereLinked.size()) + (flowing.empty() ? 0 : 1), part.title);
  if (!part.hint.empty()) session.windows.Title(4, kHintAttr, part.hint);
  WindowRow tagRow(console);
  tagRow.Put(kLabelColour, "Echo: ");
  tagRow.Put(kTagColour, ShownTag(context, part.tag));
  MarkLinkedHere(context, part.tag, tagRow);
  tagRow.End();
  console.SetTextColor(kDescriptionColour);
  WriteCarriedText(console, part.description);
  console.WriteLine();
  if (!part.origin.empty()) {
    WindowRow originRow(console);
    originRow.Put(kRequestColour, part.origin);
    originRow.End();
  }
  if (!flowing.empty()) {
    WindowRow flowingRow(console);
    flowingRow.Put(kLinkedColour, flowing);
    flowingRow.End();
  }
  for (const std::string& where : whereLinked) {
    WindowRow whereRow(console);
    whereRow.Put(kRequestColour, where);
    whereRow.End();
  }
  if (part.moreLines) part.moreLines(console);
  AskForEList(session, context.takeMatchWithoutEList);

  const char answer = WaitForAnswer(session, part.answers);
  HideCursor(session);
  if (answer == 'Y') {
    if (!context.takeMatchWithoutEList) {
      ShowEListEntry(session, context.Shown().tagged, context.Shown().echos.Tag(index), context.listCharset);
    }
    context.elistViewed = true;
  }
  if (part.onAnswer) part.onAnswer(answer);
  session.windows.Close();
}

}  // namespace zorblin
