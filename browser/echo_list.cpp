#include "browser/echo_list.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "browser/browser_context.h"
#include "browser/browser_screen.h"
#include "browser/closing_words.h"
#include "browser/echo_info.h"
#include "browser/echo_tagging.h"
#include "browser/file_echo_flow.h"
#include "browser/fidonet_na_loading.h"
#include "browser/file_echo_loading.h"
#include "browser/help_screens.h"
#include "browser/list_charset.h"
#include "browser/list_position.h"
#include "browser/network_panes.h"
#include "browser/program_launch.h"
#include "browser/request_status.h"
#include "browser/requests_window.h"
#include "browser/search_mode.h"
#include "browser/start_notices.h"
#include "browser/tagged_window.h"
#include "browser/typed_request_line.h"
#include "common/banner/banner.h"
#include "common/keyboard/key_input.h"
#include "common/screen/notice_window.h"
#include "common/screen/window_stack.h"
#include "common/text/text_helpers.h"
#include "platform/console/pc_colours.h"
#include "platform/keyboard/pc_key.h"

namespace zorblin {

namespace {

using enum platform::PcColour;
namespace keys = platform::keys;

constexpr int kRows = 17;
constexpr int kColumns = 20;
constexpr std::uint8_t kEntryColour = TextAttribute(kLightGrey, kBlack);
constexpr std::uint8_t kCursorColour = TextAttribute(kWhite, kBlue);
constexpr std::uint8_t kLinkedColour = TextAttribute(kLightGreen, kBlack);  // carried here already
const std::string kBottomFrame(16, '\xCD');
// The window is 22 columns wide; a frame title that needs more (the file
// echos of a network) widens it up to 25, where the screen's pointer to
// the list still shows beside it.
constexpr int kListWidth = 22;
constexpr int kWidestList = 25;

// The columns of the list window for a frame title: its text from the third
// column, the corner after it.
int ListWidthFor(const std::string& title) {
  return std::clamp(static_cast<int>(title.size()) + 3, kListWidth, kWidestList);
}

// Every printable character the list has no command for is part of a tag:
// R50 tags hold dots (RU.BINKD), othernets' '_', '!', '&' and digits.
// Space, '-' and '?' keep their commands.
bool IsSpeedSearchKey(std::uint8_t key) { return key > ' ' && key <= '~' && key != '-' && key != '?'; }

void RefuseMove(Session& session) { Beep(session, 1600, 20); }

class EchoListScreen {
 public:
  explicit EchoListScreen(BrowserContext& context)
      : context_(context), session_(context.session), position_(StartOfList(context.Shown().echos.LastIndex())) {}

  void Run() {
    Build();
    Draw();
    ShowStartNotices(context_);
    do {
      Draw();
      // What a list of file echos found when it first read the inbound.
      ShowStartNotices(context_);
      ReadAndAct();
    } while (context_.lastKey != keys::Escape.character);
    // A program run from the list has closed the list window already.
    if (session_.windows.Count() > depthBelowList_) session_.windows.Close();
  }

 private:
  int Last() const { return context_.Shown().echos.LastIndex(); }

  void Build() {
    session_.console.EnterFullScreen();
    HideCursor(session_);
    session_.console.ClearScreen();
    DrawBrowserScreen(session_);
    // The tagged list outlives a rebuild: nothing here needs its memory.
    context_.restartList = false;
    depthBelowList_ = session_.windows.Count();
    width_ = ListWidthFor(ShownListTitle(context_));
    session_.windows.Open({.top = 3, .left = 5, .height = 19, .width = width_, .attr = kLightGrey,
                           .frameAttr = kLightGrey, .frameStyle = FrameStyle::Double, .shadowAttr = kDarkGrey,
                           .shadowKind = ShadowKind::RecolourRight, .explode = true});
    ShowNetworkName();
  }

  // With several networks, or file echos shown, the frame names the list in
  // place of "Available Echos"; the frame is laid again first, as names
  // differ in length.
  void ShowNetworkName() {
    const std::string title = ShownListTitle(context_);
    session_.windows.Title(1, kLightGrey, std::string(static_cast<std::size_t>(width_ - 4), '\xCD'));
    session_.windows.Title(
        1, kLightBlue,
        title.empty() ? std::string_view("Available Echos") : Cut(title, static_cast<std::size_t>(width_ - 3)));
  }

  // ALT-N and ALT-F: the other list from its top; the speed search was of
  // the list left. A title that needs another width brings the window back
  // in that width.
  void ShowOtherList(bool shown) {
    ClearSpeedSearch();
    if (!shown) return;
    position_ = StartOfList(Last());
    if (ListWidthFor(ShownListTitle(context_)) != width_) {
      session_.windows.Close();
      Build();
      return;
    }
    ShowNetworkName();
  }

  void NextNetwork() {
    const bool shown = ShowNextNetwork(context_);
    if (!shown) RefuseMove(session_);
    ShowOtherList(shown);
  }

  // ALT-F: the file echos of the network shown, or its echos again.
  void SwitchKind() {
    const bool shown = SwitchListKind(context_);
    if (!shown) ShowPassingNotice(session_, {NoFileEchoListNotice(context_)});
    ShowOtherList(shown);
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
      console.WriteAt(1, row + 1, Cut(ShownTag(context_, context_.Shown().echos.Tag(index)), kColumns));
    }
    console.SetTextAttr(kEntryColour);
  }

  std::uint8_t EntryColour(int index) const {
    if (index == position_.cursor) return kCursorColour;
    // A file echo whose files come in is carried here in all but the tick
    // processor's configuration.
    if (FlowingLastFile(context_, context_.Shown().echos.Tag(index))) return kLinkedColour;
    if (const auto colour = RequestColour(context_, index)) return *colour;
    return LinkedInShownNetwork(context_, context_.Shown().echos.Tag(index)) ? kLinkedColour : kEntryColour;
  }

  // Every key is acted on in order, also those that came in one burst (a
  // held key, a paste); the terminal shows the list once none is left.
  // Once the speed search holds a character, keys are its text.
  //
  // While the rest of a large list is still read, the window shows its
  // first entries: a move among them is made at once, any other key waits
  // for the whole list, and so does the first moment without a key.
  void ReadAndAct() {
    auto& keyboard = session_.machine.keyboard;
    if (FidonetListComing(context_) && !keyboard.KeyPressed()) {
      TakeWholeList();
      context_.lastKey = 0;
      return;
    }
    context_.lastKey = speedSearch_.empty() ? ReadCommandKey(session_) : ReadTextKey(session_);
    if (context_.lastKey != 0) {
      TakeWholeList();
      ActOnCharacter(context_.lastKey);
      return;
    }
    ClearSpeedSearch();
    context_.lastKey = keyboard.ReadKey();
    if (!MovesAmongFirstEntries(context_.lastKey)) TakeWholeList();
    ActOnExtendedKey(context_.lastKey);
  }

  // Up, Down, a page either way or Home, where the entries already read
  // reach a page beyond the window.
  bool MovesAmongFirstEntries(std::uint8_t scanCode) const {
    const bool move = scanCode == keys::Up.scan || scanCode == keys::Down.scan || scanCode == keys::PageUp.scan ||
                      scanCode == keys::PageDown.scan || scanCode == keys::Left.scan ||
                      scanCode == keys::Right.scan || scanCode == keys::Home.scan;
    return move && position_.top + 2 * kRows <= Last();
  }

  void TakeWholeList() {
    if (!FidonetListComing(context_)) return;
    // The terminal shows the first entries while the rest comes in.
    session_.machine.clock.Delay(0);
    TakeWholeFidonetList(context_);
  }

  void ActOnCharacter(std::uint8_t key) {
    if (IsSpeedSearchKey(key)) {
      SpeedSearch(key);
    } else if (key == ' ') {
      // A tag ends the search: the next letters start a new one.
      ClearSpeedSearch();
      if (!context_.Shown().echos.Empty()) TagForLinking(context_, position_.cursor);
    } else if (key == keys::Backspace.character) {
      SpeedSearchBack();
    } else if (key == '-') {
      // As Space does, it ends the search.
      ClearSpeedSearch();
      if (!context_.Shown().echos.Empty()) TagForUnlinking(context_, position_.cursor);
    } else if (key == '?') {
      ReviewTags();
    } else if (key == '\r') {
      if (!context_.Shown().echos.Empty()) ShowEchoInfo(context_, position_.cursor);
    }
  }

  void ActOnExtendedKey(std::uint8_t scanCode) {
    const int last = Last();
    bool accepted = true;
    switch (scanCode) {
      case keys::Up.scan: accepted = MoveUp(position_, last); break;
      case keys::Down.scan: accepted = MoveDown(position_, last); break;
      case keys::PageDown.scan:
      case keys::Right.scan: accepted = PageDown(position_, last); break;
      case keys::PageUp.scan:
      case keys::Left.scan: accepted = PageUp(position_, last); break;
      case keys::Home.scan: accepted = MoveHome(position_, last); break;
      case keys::End.scan: accepted = MoveEnd(position_, last); break;
      case keys::F(1).scan: ShowHelp(session_, SeveralNetworks(context_), HasFileEchoLists(context_)); break;
      case keys::F(2).scan: ShowInformation(session_); break;
      case keys::AltC.scan: ConfirmClearTags(context_); break;
      case keys::AltS.scan: Search(); break;
      case keys::AltN.scan: NextNetwork(); break;
      case keys::AltLetterF.scan: SwitchKind(); break;
      case keys::AltR.scan: ShowRequestsWindow(context_); break;
      case keys::Insert.scan: AddTypedRequestLine(context_); break;
      case keys::AltX.scan: EndRun(context_);
      case keys::F(10).scan: RunSetupProgram(context_); break;
      case keys::AltJ.scan: RunCommandInterpreter(context_); break;
      default:
        if (scanCode >= keys::AltF(1).scan && scanCode <= keys::AltF(10).scan) {
          RunBatchKey(context_, scanCode - keys::AltF(1).scan + 1);
        }
        break;
    }
    if (!accepted) RefuseMove(session_);
  }

  void SpeedSearch(std::uint8_t key) {
    speedSearch_ += UpperCharacter(static_cast<char>(key));
    FollowSpeedSearch();
  }

  // Backspace takes the last character off; the cursor goes back to the
  // first match of the shorter text.
  void SpeedSearchBack() {
    if (speedSearch_.empty()) return;
    speedSearch_.pop_back();
    session_.windows.Title(4, kLightGrey, kBottomFrame);
    if (!speedSearch_.empty()) FollowSpeedSearch();
  }

  void FollowSpeedSearch() {
    const int match = FindSpeedSearchMatch(context_, speedSearch_);
    if (match >= 0) PlaceWindowAround(position_, match, Last());
    // Only what the frame line clears again fits; the search uses all of it.
    session_.windows.Title(4, kWhite, std::string_view(speedSearch_).substr(0, kBottomFrame.size()));
  }

  void ClearSpeedSearch() {
    speedSearch_.clear();
    session_.windows.Title(4, kLightGrey, kBottomFrame);
  }

  // A match the user took becomes the cursor entry, index 0 included.
  void Search() {
    if (const auto taken = RunSearch(context_)) PlaceWindowAround(position_, *taken, Last());
  }

  void ReviewTags() {
    if (context_.Shown().tagged.Count() > 0) {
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
  int width_ = kListWidth;
};

}  // namespace

int FindSpeedSearchMatch(const BrowserContext& context, const std::string& text) {
  int firstStart = -1;
  for (int index = 0; index <= context.Shown().echos.LastIndex(); ++index) {
    const std::string_view tag = context.Shown().echos.Tag(index);
    if (!tag.starts_with(text)) continue;
    // A hub's echos follow the index unsorted: ECHO_ADS may stand before
    // ECHO_A, which the sysop typed whole.
    if (WithoutTrailingBlanks(tag).size() == text.size()) return index;
    if (firstStart < 0) firstStart = index;
  }
  return firstStart;
}

void RunEchoList(BrowserContext& context) { EchoListScreen(context).Run(); }

}  // namespace zorblin
