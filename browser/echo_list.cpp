#include "browser/echo_list.h"

#include <string>
#include <string_view>

#include "browser/browser_context.h"
#include "browser/browser_screen.h"
#include "browser/echo_info.h"
#include "browser/echo_tagging.h"
#include "browser/help_screens.h"
#include "browser/list_position.h"
#include "browser/program_launch.h"
#include "browser/search_mode.h"
#include "browser/tagged_window.h"
#include "common/banner/banner.h"
#include "common/keyboard/key_input.h"
#include "common/text/text_helpers.h"
#include "common/screen/window_stack.h"
#include "platform/console/pc_colours.h"

namespace zorblin {

namespace {

using enum platform::PcColour;

constexpr int kRows = 17;
constexpr int kColumns = 20;
constexpr std::uint8_t kEntryColour = 0x07;
constexpr std::uint8_t kCursorColour = TextAttribute(kWhite, kBlue);
constexpr std::uint8_t kLinkedColour = TextAttribute(kLightGreen, kBlack);  // carried here already
constexpr std::uint8_t kEscape = 27;
const std::string kBottomFrame(16, '\xCD');

namespace scan {
constexpr std::uint8_t kF1 = 59, kF2 = 60, kHome = 71, kUp = 72, kPageUp = 73, kLeft = 75,
                       kRight = 77, kEnd = 79, kDown = 80, kPageDown = 81, kAltC = 46, kAltX = 45,
                       kF10 = 68, kAltJ = 36, kAltF1 = 104, kAltF10 = 113, kAltS = 31;
}  // namespace scan

bool IsSpeedSearchKey(std::uint8_t key) { return (key >= 48 && key <= 62) || (key >= 64 && key <= 125); }

void RefuseMove(Session& session) { Beep(session, 1600, 20); }

class EchoListScreen {
 public:
  explicit EchoListScreen(BrowserContext& context)
      : context_(context), session_(context.session), position_(StartOfList(context.echos.LastIndex())) {}

  void Run() {
    Build();
    do {
      Draw();
      ReadAndAct();
    } while (context_.lastKey != kEscape);
    // A program run from the list has closed the list window already.
    if (session_.windows.Count() > depthBelowList_) session_.windows.Close();
  }

 private:
  int Last() const { return context_.echos.LastIndex(); }

  void Build() {
    session_.console.EnterFullScreen();
    HideCursor(session_);
    session_.console.ClearScreen();
    DrawBrowserScreen(session_);
    context_.restartList = false;
    context_.tagged.SetCount(0);
    depthBelowList_ = session_.windows.Count();
    session_.windows.Open({.top = 3, .left = 5, .height = 19, .width = 22, .attr = 7, .frameAttr = 7,
                           .frameStyle = 2, .shadowAttr = 8, .shadowKind = 2, .explode = true});
    session_.windows.Title(1, 9, "Available Echos");
  }

  // Each entry is written in its own row, cut to the window's 20 columns, so
  // a long tag never pushes the rows below it.
  void Draw() {
    auto& console = session_.console;
    console.SetTextAttr(kEntryColour);
    console.ClearScreen();
    for (int row = 0; row < kRows; ++row) {
      const int index = position_.top + row;
      if (index > Last()) break;
      console.SetTextAttr(EntryColour(index));
      console.WriteAt(1, row + 1, Cut(context_.echos.Tag(index), kColumns));
    }
    console.SetTextAttr(kEntryColour);
  }

  std::uint8_t EntryColour(int index) const {
    if (index == position_.cursor) return kCursorColour;
    return context_.areas.LinkedHere(context_.echos.Tag(index)) ? kLinkedColour : kEntryColour;
  }

  void ReadAndAct() {
    auto& keyboard = session_.machine.keyboard;
    DiscardWaitingMoves(session_);
    WaitForKeyPress(session_);
    context_.lastKey = keyboard.ReadKey();
    if (context_.lastKey != 0) {
      ActOnCharacter(context_.lastKey);
      return;
    }
    speedSearch_.clear();
    session_.windows.Title(4, 7, kBottomFrame);
    context_.lastKey = keyboard.ReadKey();
    ActOnExtendedKey(context_.lastKey);
  }

  void ActOnCharacter(std::uint8_t key) {
    if (IsSpeedSearchKey(key)) {
      SpeedSearch(key);
    } else if (key == ' ') {
      if (!context_.echos.Empty()) TagForLinking(context_, position_.cursor);
    } else if (key == '-') {
      if (!context_.echos.Empty()) TagForUnlinking(context_, position_.cursor);
    } else if (key == '?') {
      ReviewTags();
    } else if (key == '\r') {
      if (!context_.echos.Empty()) ShowEchoInfo(context_, position_.cursor);
    }
  }

  void ActOnExtendedKey(std::uint8_t scanCode) {
    const int last = Last();
    bool accepted = true;
    switch (scanCode) {
      case scan::kUp: accepted = MoveUp(position_, last); break;
      case scan::kDown: accepted = MoveDown(position_, last); break;
      case scan::kPageDown:
      case scan::kRight: accepted = PageDown(position_, last); break;
      case scan::kPageUp:
      case scan::kLeft: accepted = PageUp(position_, last); break;
      case scan::kHome: accepted = MoveHome(position_, last); break;
      case scan::kEnd: accepted = MoveEnd(position_, last); break;
      case scan::kF1: ShowHelp(session_); break;
      case scan::kF2: ShowInformation(session_); break;
      case scan::kAltC: ConfirmClearTags(context_); break;
      case scan::kAltS: Search(); break;
      case scan::kAltX: QuitNow(session_);
      case scan::kF10: RunSetupProgram(context_); break;
      case scan::kAltJ: RunCommandInterpreter(context_); break;
      default:
        if (scanCode >= scan::kAltF1 && scanCode <= scan::kAltF10) RunBatchKey(context_, scanCode - scan::kAltF1 + 1);
        break;
    }
    if (!accepted) RefuseMove(session_);
  }

  void SpeedSearch(std::uint8_t key) {
    speedSearch_ += UpperText(std::string(1, static_cast<char>(key)));
    const int match = FindSpeedSearchMatch(context_, speedSearch_);
    if (match > 0) PlaceWindowAround(position_, match, Last());
    // Only what the frame line clears again fits; the search uses all of it.
    session_.windows.Title(4, 15, std::string_view(speedSearch_).substr(0, kBottomFrame.size()));
  }

  // A match the user took becomes the cursor entry, index 0 included.
  void Search() {
    if (const auto taken = RunSearch(context_)) PlaceWindowAround(position_, *taken, Last());
  }

  void ReviewTags() {
    if (context_.tagged.Count() > 0) {
      EditTaggedList(context_);
      session_.windows.Close();
    } else {
      ShowNoTaggedEchos(session_);
    }
  }

  BrowserContext& context_;
  Session& session_;
  ListPosition position_;
  std::string speedSearch_;
  int depthBelowList_ = 0;
};

}  // namespace

int FindSpeedSearchMatch(const BrowserContext& context, const std::string& text) {
  for (int index = 1; index <= context.echos.LastIndex(); ++index) {
    if (context.echos.Tag(index).starts_with(text)) return index;
  }
  return -1;
}

void RunEchoList(BrowserContext& context) { EchoListScreen(context).Run(); }

}  // namespace zorblin
