#include "index/elist/elist_viewer.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "common/banner/banner.h"
#include "common/keyboard/key_input.h"
#include "common/session.h"
#include "common/tags/tag_notices.h"
#include "common/tags/tagged_list.h"
#include "common/text/text_helpers.h"
#include "index/elist/elist_entry.h"
#include "index/elist/elist_rules.h"
#include "index/elist/elist_scan.h"

namespace zorblin {

namespace {

constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEscape = 27;
constexpr std::uint8_t kSpace = 32;
constexpr std::uint8_t kUp = 72;    // also "H"
constexpr std::uint8_t kDown = 80;  // also "P"
constexpr std::uint8_t kNormalTextAttribute = 7;

constexpr int kVisibleLines = 17;  // inside rows of the full-height viewer
constexpr char kDoubleLine = '\xCD';

constexpr WindowSpec kScanWindow{.top = 15, .left = 15, .height = 3, .width = 20, .attr = 4, .frameAttr = 12,
                                 .frameStyle = 3, .shadowAttr = 7, .shadowKind = 0, .explode = false};
constexpr WindowSpec kNotFoundWindow{.top = 20, .left = 10, .height = 3, .width = 50, .attr = 14, .frameAttr = 1,
                                     .frameStyle = 2, .shadowAttr = 0, .shadowKind = 0, .explode = true};
constexpr WindowSpec kEchoTaggedWindow{.top = 8, .left = 30, .height = 3, .width = 15, .attr = 10, .frameAttr = 1,
                                       .frameStyle = 1, .shadowAttr = 0, .shadowKind = 0, .explode = false};
constexpr WindowSpec kFileWrittenWindow{.top = 8, .left = 10, .height = 3, .width = 60, .attr = 12, .frameAttr = 4,
                                        .frameStyle = 2, .shadowAttr = 0, .shadowKind = 0, .explode = false};

// Full height for more than 16 lines; otherwise just high enough, centred
// a little above the middle.
WindowSpec ViewerWindow(int lineCount) {
  WindowSpec layout{.top = 3, .left = 1, .height = kVisibleLines + 2, .width = 78, .attr = 3, .frameAttr = 9,
                  .frameStyle = 3, .shadowAttr = 8, .shadowKind = 2, .explode = true};
  if (lineCount < kVisibleLines) {
    layout.top = (22 - lineCount) / 2;
    layout.height = lineCount + 2;
  }
  return layout;
}

// A key as the list windows read it: the character code, or for an extended
// key its scan code.
std::uint8_t WaitAndReadKey(Session& session) {
  const std::uint8_t key = ReadCommandKey(session);
  return key == 0 ? session.machine.keyboard.ReadKey() : key;
}

class EntryViewer {
 public:
  EntryViewer(Session& session, TaggedList& tagged, const EListEntry& entry)
      : session_(session), tagged_(tagged), entry_(entry), lineCount_(static_cast<int>(entry.lines.size())) {}

  void Run() {
    auto& windows = session_.windows;
    windows.Open(ViewerWindow(lineCount_));
    windows.Title(3, 14, "EList Information");
    windows.Title(1, 11, entry_.tag);
    windows.Title(6, 1, "ENTER, ESC - Exit  SPACE - Tag Echo  W - Write to file");
    std::uint8_t key = 0;
    do {
      Redraw();
      key = WaitAndReadKey(session_);
      switch (key) {
        case kEscape:
          key = kEnter;
          break;
        case kSpace:
          TagEcho();
          break;
        case kUp:
          if (first_ == 1) {
            Beep(session_, 1600, 20);
          } else {
            --first_;
          }
          break;
        case kDown:
          if (first_ < lineCount_ - (kVisibleLines - 1)) {
            ++first_;
          } else {
            Beep(session_, 1600, 20);
          }
          break;
        case 'W':
        case 'w':
          WriteToFile();
          key = kEnter;  // the Return that closed the notice closes the viewer too
          break;
        default:
          break;
      }
    } while (key != kEnter);
    windows.Close();
    session_.console.SetTextAttr(kNormalTextAttribute);
  }

 private:
  void Redraw() {
    auto& console = session_.console;
    auto& windows = session_.windows;
    console.ClearScreen();
    windows.Title(4, 9, std::string(16, kDoubleLine));
    const int last = std::min(first_ + kVisibleLines - 1, lineCount_);
    if (last == lineCount_ && first_ != 1) windows.Title(4, 15, "End of Info");
    if (first_ == 1 && last != lineCount_) windows.Title(4, 15, "Top of Info");
    // Each line goes to its own row: a line as wide as the window must not
    // wrap onto the next one or scroll the window.
    for (int number = first_; number <= last; ++number) {
      console.WriteAt(1, number - first_ + 1, entry_.lines[static_cast<std::size_t>(number - 1)]);
    }
  }

  void TagEcho() {
    if (tagged_.Full()) {
      ShowTaggedListFull(session_);
      return;
    }
    // No test for a tag already in the list: tagging twice gives two entries.
    tagged_.Append(entry_.tag);
    session_.windows.Open(kEchoTaggedWindow);
    session_.console.Write("Echo tagged!");
    Beep(session_, 800, 30);
    session_.machine.clock.Delay(1000);
    session_.windows.Close();
  }

  void WriteToFile() {
    WriteEntryNfo(session_.machine.files, entry_);
    session_.windows.Open(kFileWrittenWindow);
    session_.console.Write("EList Info written to file " + NfoFileName(entry_.nfoName) + ".  Press Return: ");
    while (WaitAndReadKey(session_) != kEnter) {
    }
    session_.windows.Close();
  }

  Session& session_;
  TaggedList& tagged_;
  const EListEntry& entry_;
  const int lineCount_;
  int first_ = 1;  // the entry line shown in the top row
};

// No EList here (the FIDONET.NA index needs none): the browser says so and
// goes on where the sysop asked.
void ShowEListMissing(Session& session, const std::string& missing) {
  const std::string text = UpperText(missing) + " NOT FOUND!";
  const std::string prompt = "Press any key, please...";
  const int width = static_cast<int>(std::min<std::size_t>(std::max(text.size(), prompt.size()) + 4, 78));
  session.windows.Open({.top = 12, .left = (80 - width) / 2 + 1, .height = 4, .width = width, .attr = 14,
                        .frameAttr = 4, .frameStyle = 2, .shadowAttr = 0, .shadowKind = 0, .explode = false});
  session.console.WriteAt(2, 1, Cut(text, static_cast<std::size_t>(width - 4)));
  session.console.WriteAt(2, 2, prompt);
  Beep(session, 400, 60);
  WaitForKeyPress(session);
  session.machine.keyboard.ReadKeyCode();
  session.windows.Close();
}

}  // namespace

void ShowEListEntry(Session& session, TaggedList& tagged, std::string_view tag) {
  std::string missing;
  std::optional<platform::TextReader> found = TryOpenEListText(session, missing);
  if (!found) {
    ShowEListMissing(session, missing);
    return;
  }
  platform::TextReader& elist = *found;
  auto& windows = session.windows;
  auto& console = session.console;

  windows.Open(kScanWindow);
  windows.Title(4, 15, "<ESC> to abort");
  console.Write("Scanning EList...");
  console.SetTextColor(15);
  std::string header;
  const ScanResult result = ScanForHeader(session, elist, tag, header);
  windows.Close();
  if (result == ScanResult::Aborted) {
    elist.Close();
    return;
  }
  if (result == ScanResult::NotFound) {
    elist.Close();
    windows.Open(kNotFoundWindow);
    console.Write("No EList info found!  Press any key, please...");
    WaitForKeyPress(session);
    windows.Close();
    return;
  }

  EListEntry entry{std::string(tag), NfoNameOf(header), ReadEntryLines(elist)};
  elist.Close();
  EntryViewer(session, tagged, entry).Run();
}

}  // namespace zorblin
