/*
 * Shows one echo's EList entry in a scrolling window. ShowEListEntry opens the newest EList, scans
 * to the tag's header behind a small progress window, reads the entry's lines and closes the file
 * before EntryViewer takes over. The viewer redraws its rows after every key, can append the tag
 * to the tagged list or write the entry's .NFO file, and closes on Enter, Escape or after a write.
 * A missing EList or an unfound tag ends with a notice instead.
 */
#include "index/elist/elist_viewer.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "common/keyboard/key_input.h"
#include "common/session.h"
#include "common/tags/tag_notices.h"
#include "common/tags/tagged_list.h"
#include "common/text/text_helpers.h"
#include "index/elist/elist_entry.h"
#include "index/elist/elist_rules.h"
#include "index/elist/elist_scan.h"
#include "platform/console/pc_colours.h"
#include "platform/console/text_console.h"
#include "platform/keyboard/pc_key.h"

namespace zorblin {

namespace {

using enum platform::PcColour;
namespace keys = platform::keys;

constexpr std::uint8_t kNormalTextAttribute = TextAttribute(kLightGrey, kBlack);

constexpr int kVisibleLines = 17;  // inside rows of the full-height viewer
constexpr char kDoubleLine = '\xCD';

constexpr WindowSpec kScanWindow{.top = 15, .left = 15, .height = 3, .width = 20, .attr = kRed, .frameAttr = kLightRed,
                                 .frameStyle = FrameStyle::DoubleAcross, .shadowAttr = kLightGrey,
                                 .shadowKind = ShadowKind::None, .explode = false};
constexpr WindowSpec kNotFoundWindow{.top = 20, .left = 10, .height = 3, .width = 50, .attr = kYellow,
                                     .frameAttr = kBlue, .frameStyle = FrameStyle::Double, .shadowAttr = 0,
                                     .shadowKind = ShadowKind::None, .explode = true};
constexpr WindowSpec kEchoTaggedWindow{.top = 8, .left = 30, .height = 3, .width = 15, .attr = kLightGreen,
                                       .frameAttr = kBlue, .frameStyle = FrameStyle::Single, .shadowAttr = 0,
                                       .shadowKind = ShadowKind::None, .explode = false};
constexpr WindowSpec kFileWrittenWindow{.top = 8, .left = 10, .height = 3, .width = 60, .attr = kLightRed,
                                        .frameAttr = kRed, .frameStyle = FrameStyle::Double, .shadowAttr = 0,
                                        .shadowKind = ShadowKind::None, .explode = false};

// Full height for more than 16 lines; otherwise just high enough, centred
// a little above the middle.
WindowSpec ViewerWindow(int lineCount) {
  WindowSpec layout{.top = 3, .left = 1, .height = kVisibleLines + 2, .width = 78, .attr = kCyan,
                    .frameAttr = kLightBlue, .frameStyle = FrameStyle::DoubleAcross, .shadowAttr = kDarkGrey,
                    .shadowKind = ShadowKind::RecolourRight, .explode = true};
  // Example: 5 lines give top (22 - 5) / 2 = 8 and height 7, the frame around five rows; 17 or
  // more lines keep the full 19 rows from row 3.
  if (lineCount < kVisibleLines) {
    layout.top = (22 - lineCount) / 2;
    layout.height = lineCount + 2;
  }
  return layout;
}

// A key as the list windows read it: the character code, or for an extended
// key its scan code.
std::uint8_t WaitAndReadKey(Session& session) {
  // A zero from ReadCommandKey marks an extended key, whose scan code then comes from a second
  // read, so Up and Down arrive as their scan codes.
  const std::uint8_t key = ReadCommandKey(session);
  return key == 0 ? session.machine.keyboard.ReadKey() : key;
}

class EntryViewer {
 public:
  EntryViewer(Session& session, TaggedList& tagged, const EListEntry& entry, platform::TextCharset charset)
      : session_(session), tagged_(tagged), entry_(entry), lineCount_(static_cast<int>(entry.lines.size())) {
    // Cp437 and Auto entries are drawn as raw bytes; any other charset gets a decoder that turns
    // each line into UTF-8 before it is drawn.
    if (charset != platform::TextCharset::Cp437 && charset != platform::TextCharset::Auto) decoder_.emplace(charset);
  }

  void Run() {
    auto& windows = session_.windows;
    windows.Open(ViewerWindow(lineCount_));
    windows.Title(3, kYellow, "EList Information");
    windows.Title(1, kLightCyan, entry_.tag);
    windows.Title(6, kBlue, "ENTER, ESC - Exit  SPACE - Tag Echo  W - Write to file");
    std::uint8_t key = 0;
    do {
      Redraw();
      key = WaitAndReadKey(session_);
      switch (key) {
        case keys::Escape.character:
          // Escape becomes Enter so that the loop's single exit test covers both keys.
          key = keys::Enter.character;
          break;
        case keys::Space.character:
          TagEcho();
          break;
        case keys::Up.scan:  // also "H"
          // first_ counts from 1, so at the top the key only beeps.
          if (first_ == 1) {
            Beep(session_, 1600, 20);
          } else {
            --first_;
          }
          break;
        case keys::Down.scan:  // also "P"
          if (first_ < lineCount_ - (kVisibleLines - 1)) {
            ++first_;
          } else {
            Beep(session_, 1600, 20);
          }
          break;
        case 'W':
        case 'w':
          WriteToFile();
          key = keys::Enter.character;  // the Return that closed the notice closes the viewer too
          break;
        default:
          break;
      }
    } while (key != keys::Enter.character);
    windows.Close();
    // Leaves the console in light grey on black for whatever is drawn after the viewer.
    session_.console.SetTextAttr(kNormalTextAttribute);
  }

 private:
  void Redraw() {
    auto& console = session_.console;
    auto& windows = session_.windows;
    console.ClearScreen();
    windows.Title(4, kLightBlue, std::string(16, kDoubleLine));
    // last is the entry line on the bottom row, or the entry's last line when fewer remain.
    const int last = std::min(first_ + kVisibleLines - 1, lineCount_);
    // The markers appear only when the entry does not fit: "End of Info" once scrolled to the
    // bottom, "Top of Info" at the top with more below. The run drawn first covers any earlier
    // marker.
    if (last == lineCount_ && first_ != 1) windows.Title(4, kWhite, "End of Info");
    if (first_ == 1 && last != lineCount_) windows.Title(4, kWhite, "Top of Info");
    // Each line goes to its own row: a line as wide as the window must not
    // wrap onto the next one or scroll the window.
    for (int number = first_; number <= last; ++number) {
      // Window rows count from 1, so line first_ goes to row 1, and lines (1-based) index entries
      // from 0.
      const std::string& line = entry_.lines[static_cast<std::size_t>(number - 1)];
      if (decoder_) {
        console.WriteTextAt(1, number - first_ + 1, decoder_->ToUtf8(line));
      } else {
        console.WriteAt(1, number - first_ + 1, line);
      }
    }
  }

  void TagEcho() {
    // A full list leaves the tag out and shows a notice instead.
    if (tagged_.Full()) {
      ShowTaggedListFull(session_);
      return;
    }
    // No test for a tag already in the list: tagging twice gives two entries.
    tagged_.Append(entry_.tag);
    session_.windows.Open(kEchoTaggedWindow);
    session_.console.Write("Echo tagged!");
    Beep(session_, 800, 30);
    // The notice closes by itself after the delay, without waiting for a key.
    session_.machine.clock.Delay(1000);
    session_.windows.Close();
  }

  void WriteToFile() {
    // The file is written before the notice opens, replacing any file of that name.
    WriteEntryNfo(session_.machine.files, entry_);
    session_.windows.Open(kFileWrittenWindow);
    session_.console.Write("EList Info written to file " + NfoFileName(entry_.nfoName) + ".  Press Return: ");
    // Only Return closes the notice; every other key is read and dropped.
    while (WaitAndReadKey(session_) != keys::Enter.character) {
    }
    session_.windows.Close();
  }

  Session& session_;
  TaggedList& tagged_;
  const EListEntry& entry_;
  const int lineCount_;
  int first_ = 1;  // the entry line shown in the top row
  std::optional<platform::TextDecoder> decoder_;  // set for an entry of another code page
};

// No EList here (the FIDONET.NA index needs none): the browser says so and
// goes on where the sysop asked.
void ShowEListMissing(Session& session, const std::string& missing) {
  const std::string text = UpperText(missing) + " NOT FOUND!";
  const std::string prompt = "Press any key, please...";
  // The window fits the longer of the two texts plus 4, at most 78 columns. Example: a
  // 30-character text gives width 34 and left (80 - 34) / 2 + 1 = 24. A text beyond 74 characters
  // is cut to fit.
  const int width = static_cast<int>(std::min<std::size_t>(std::max(text.size(), prompt.size()) + 4, 78));
  session.windows.Open({.top = 12, .left = (80 - width) / 2 + 1, .height = 4, .width = width, .attr = kYellow,
                        .frameAttr = kRed, .frameStyle = FrameStyle::Double, .shadowAttr = 0,
                        .shadowKind = ShadowKind::None, .explode = false});
  session.console.WriteAt(2, 1, Cut(text, static_cast<std::size_t>(width - 4)));
  session.console.WriteAt(2, 2, prompt);
  Beep(session, 400, 60);
  WaitForKeyPress(session);
  session.machine.keyboard.ReadKeyCode();
  session.windows.Close();
}

}  // namespace

void ShowEListEntry(Session& session, TaggedList& tagged, std::string_view tag, platform::TextCharset charset) {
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
  windows.Title(4, kWhite, "<ESC> to abort");
  console.Write("Scanning EList...");
  console.SetTextColor(kWhite);
  std::string header;
  const ScanResult result = ScanForHeader(session, elist, tag, header);
  windows.Close();
  // Escape during the scan returns to the caller at once, with no notice.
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

  // ScanForHeader left the reader on the line after the header, where ReadEntryLines starts. The
  // EList is closed before the viewer opens, so the file is not held while the entry is shown.
  EListEntry entry{std::string(tag), NfoNameOf(header), ReadEntryLines(elist)};
  elist.Close();
  EntryViewer(session, tagged, entry, charset).Run();
}

}  // namespace zorblin
