#include "browser/echo_info_window.h"

#include "browser/browser_context.h"
#include "browser/echo_info.h"
#include "browser/offered_echos.h"
#include "browser/request_status.h"
#include "common/config/config_record.h"
#include "common/keyboard/key_input.h"
#include "index/elist/elist_viewer.h"

namespace zorblin {

namespace info_window {

void Open(Session& session, int height, const char* title) {
  session.windows.Open({.top = 9, .left = 12, .height = height, .width = 65, .attr = kTextAttr,
                        .frameAttr = kFrameAttr, .frameStyle = kFrameStyle, .shadowAttr = kShadowAttr,
                        .shadowKind = kShadowKind, .explode = true});
  session.windows.Title(3, kTitleAttr, title);
}

void MarkLinkedHere(BrowserContext& context, std::string_view tag) {
  // What the latest request brought is newer than the area configuration.
  if (const std::string status = RequestStatusText(context, tag); !status.empty()) {
    context.session.console.SetTextColor(kRequestColour);
    context.session.console.Write("  " + status);
    return;
  }
  if (!context.areas.LinkedHere(tag)) return;
  context.session.console.SetTextColor(kLinkedColour);
  context.session.console.Write("  Linked here");
}

void AskForEList(Session& session) {
  session.console.SetTextColor(kQuestionColour);
  session.console.Write("Would you like to view EList info for this echo? (y/N)");
  ShowCursor(session);
}

void ViewEList(BrowserContext& context, int index) {
  ShowEListEntry(context.session, context.tagged, context.echos.Tag(index));
  context.elistViewed = true;
}

}  // namespace info_window

void ShowEchoInfo(BrowserContext& context, int index) {
  if (IsOfferedEntry(context, index)) {
    ShowOfferedInfo(context, index);
  } else if (context.session.config.indexFormat == kIndexFidonetNa) {
    ShowFidonetNaInfo(context, index);
  } else {
    ShowSummaryInfo(context, index);
  }
}

}  // namespace zorblin
