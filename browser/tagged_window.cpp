#include "browser/tagged_window.h"

#include <string>
#include <vector>

#include "browser/browser_context.h"
#include "browser/closing_words.h"
#include "browser/echo_info.h"
#include "browser/echo_tagging.h"
#include "browser/help_screens.h"
#include "browser/network_panes.h"
#include "browser/tagged_page.h"
#include "browser/typed_request_line.h"
#include "common/banner/banner.h"
#include "common/keyboard/key_input.h"
#include "common/text/text_helpers.h"
#include "common/screen/window_stack.h"
#include "platform/console/pc_colours.h"
#include "platform/keyboard/pc_key.h"

namespace zorblin {

namespace {

using enum platform::PcColour;
namespace keys = platform::keys;

constexpr int kRows = 17;
constexpr int kColumns = 20;
constexpr std::uint8_t kPlainColour = TextAttribute(kCyan, kBlack);
constexpr std::uint8_t kCursorColour = TextAttribute(kLightCyan, kCyan);
constexpr std::uint8_t kDeletedColour = TextAttribute(kLightMagenta, kBlack);
constexpr std::size_t kUndoEntries = 50;

struct UndoEntry {
  std::string text;
  int slot;
};

void RefuseMove(Session& session) { Beep(session, 1600, 20); }

class TaggedWindow {
 public:
  explicit TaggedWindow(BrowserContext& context)
      : context_(context), session_(context.session), page_(StartOfTaggedPage(context.Shown().tagged.Count())) {}

  void Run() {
    session_.windows.Open({.top = 3, .left = 5, .height = 19, .width = 22, .attr = kCyan, .frameAttr = kBlue,
                           .frameStyle = FrameStyle::Double, .shadowAttr = 0, .shadowKind = ShadowKind::None,
                           .explode = true});
    // Tags are kept per network and list: the frame says whose these are
    // (a network's file echos always name it).
    const bool fileEchos = context_.Shown().kind == ListKind::FileEchos;
    session_.windows.Title(2, kLightGreen, fileEchos ? "Tagged File Echos" : "Tagged Echos");
    const std::string network = fileEchos ? context_.Shown().name : ShownNetworkLabel(context_);
    if (!network.empty()) session_.windows.Title(5, kLightGreen, network);
    do {
      Draw();
      bool typed = false;
      context_.lastKey = ReadCode(typed);
      if (typed && context_.lastKey == '-') {
        UnlinkCursorSlot();
      } else {
        Act(context_.lastKey);
      }
    } while (context_.lastKey != keys::Escape.character);
    context_.lastKey = keys::PageDown.scan;
    context_.Shown().tagged.Compact();
  }

 private:
  int Count() const { return context_.Shown().tagged.Count(); }

  void Draw() {
    auto& console = session_.console;
    console.SetTextAttr(kPlainColour);
    console.ClearScreen();
    for (int row = 0; row < kRows; ++row) {
      const int slot = page_.top + row;
      if (slot > Count()) break;
      const std::string& text = context_.Shown().tagged.Slot(slot);
      if (slot == page_.cursor) {
        console.SetTextAttr(kCursorColour);
      } else {
        console.SetTextAttr(text == kDeletedMark ? kDeletedColour : kPlainColour);
      }
      console.WriteAt(1, row + 1, Cut(text, kColumns));
    }
    console.SetTextAttr(kPlainColour);
  }

  // Every key is acted on in order, also those that came in one burst;
  // `typed` tells a typed character from an extended key's scan code.
  std::uint8_t ReadCode(bool& typed) {
    const std::uint8_t key = ReadCommandKey(session_);
    typed = key != 0;
    return key == 0 ? session_.machine.keyboard.ReadKey() : key;
  }

  // The slot's former text can be brought back with Undo, as a deletion can.
  void UnlinkCursorSlot() {
    if (page_.cursor < 1 || page_.cursor > Count() || undo_.size() >= kUndoEntries) {
      RefuseMove(session_);
      return;
    }
    const std::string before = context_.Shown().tagged.Slot(page_.cursor);
    if (MarkSlotForUnlinking(context_, page_.cursor)) undo_.push_back({before, page_.cursor});
  }

  // Character codes and scan codes share this table: a typed character whose
  // code equals a scan code acts as that key ("H" as Up, "U" and "u" as
  // Shift-F2 and Ctrl-End, the undo keys). Only "-" is told apart from ALT-X:
  // it marks an echo for unlinking, as in the list. Ctrl-Home ("w") goes to
  // the first slot as Ctrl-PgUp does: PuTTY sends nothing for Ctrl-PgUp, and
  // VTE keeps it for its tabs.
  void Act(std::uint8_t key) {
    switch (key) {
      case keys::Enter.character: ShowCursorSlotInfo(); break;
      case keys::AltU.scan: UndoAll(); break;
      case keys::AltX.scan: EndRun(context_);
      case keys::F(1).scan: ShowTaggedHelp(session_); break;
      case keys::Home.scan: TaggedHome(page_); break;
      case keys::Up.scan:
        if (!TaggedUp(page_)) RefuseMove(session_);
        break;
      case keys::PageUp.scan:
      case keys::Left.scan: TaggedPageUp(page_); break;
      case keys::Right.scan:
      case keys::PageDown.scan: TaggedPageDown(page_, Count()); break;
      case keys::End.scan: TaggedEnd(page_, Count()); break;
      case keys::Down.scan:
        if (!TaggedDown(page_, Count())) RefuseMove(session_);
        break;
      case keys::Insert.scan: AddTypedRequestLine(context_); break;
      case keys::Delete.scan: DeleteCursorSlot(); break;
      case keys::ShiftF2.scan:
      case keys::CtrlEnd.scan: UndoNewest(); break;
      case keys::CtrlPageDown.scan: TaggedLast(page_, Count()); break;
      case keys::CtrlPageUp.scan:
      case keys::CtrlHome.scan: TaggedFirst(page_); break;
      default: break;
    }
  }

  // The index looks entry 0 up only when no later entry holds the text; a
  // slot the index does not hold (deleted, typed in another form) shows no
  // other echo's window, it only beeps.
  void ShowCursorSlotInfo() {
    if (page_.cursor < 1 || page_.cursor > Count()) return;
    const std::string& text = context_.Shown().tagged.Slot(page_.cursor);
    int index = FindEchoIndex(context_.Shown().echos, text);
    if (index == 0 && (context_.Shown().echos.Empty() || context_.Shown().echos.Tag(0) != text)) index = -1;
    if (index < 0) {
      RefuseMove(session_);
      return;
    }
    ShowEchoInfo(context_, index);
  }

  void DeleteCursorSlot() {
    if (page_.cursor < 1 || page_.cursor > Count()) return;
    if (undo_.size() >= kUndoEntries) {
      RefuseMove(session_);  // the undo history is full: nothing is deleted
      return;
    }
    undo_.push_back({context_.Shown().tagged.Slot(page_.cursor), page_.cursor});
    context_.Shown().tagged.SetSlot(page_.cursor, kDeletedMark);
  }

  void UndoNewest() {
    if (undo_.empty()) {
      RefuseMove(session_);
      return;
    }
    context_.Shown().tagged.SetSlot(undo_.back().slot, undo_.back().text);
    undo_.pop_back();
  }

  void UndoAll() {
    while (!undo_.empty()) UndoNewest();
  }

  BrowserContext& context_;
  Session& session_;
  TaggedPage page_;
  std::vector<UndoEntry> undo_;
};

}  // namespace

void EditTaggedList(BrowserContext& context) { TaggedWindow(context).Run(); }

void ShowNoTaggedEchos(Session& session) {
  session.windows.Open({.top = 14, .left = 20, .height = 3, .width = 19, .attr = kWhite, .frameAttr = kLightGrey,
                        .frameStyle = FrameStyle::Double, .shadowAttr = 0, .shadowKind = ShadowKind::None,
                        .explode = false});
  session.console.SetTextColor(kWhite);
  session.console.Write("No Tagged Echos!");
  Beep(session, 800, 20);
  session.machine.clock.Delay(1000);
  session.windows.Close();
}

int FindEchoIndex(const EchoTagList& echos, std::string_view text) {
  for (int index = 1; index <= echos.LastIndex(); ++index) {
    if (echos.Tag(index) == text) return index;
  }
  return 0;
}

}  // namespace zorblin
