/*
 * Turns the request journal into coloured rows and shows them in a scrolling window until ESC or
 * Enter. RequestRows walks the journal and builds the request rows. Each request gets a heading
 * row, then a row for each line sent. Where the robot's words were kept and the outcome is none of
 * the link or unlink ones, a quoting row follows. ShowRequestsWindow puts HubDriftLines above
 * these rows, separated by a blank row. It then opens the framed window, redraws the visible slice
 * after every key and closes the window when the loop ends.
 */
#include "browser/requests_window.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "areafix/request_report.h"
#include "browser/browser_context.h"
#include "browser/glyph_text.h"
#include "browser/hub_drift_view.h"
#include "common/text/carried_text.h"
#include "common/keyboard/key_input.h"
#include "common/screen/window_stack.h"
#include "common/text/text_helpers.h"
#include "netmail/intl_address.h"
#include "platform/console/pc_colours.h"
#include "platform/keyboard/pc_key.h"

namespace zorblin {

namespace {

// Eighteen rows of 74 columns show at a time; the frame adds two to the window's height and width.
constexpr int kRows = 18;
constexpr std::size_t kColumns = 74;
using enum platform::PcColour;
namespace keys = platform::keys;

constexpr std::uint8_t kWindowAttr = TextAttribute(kBlack, kLightGrey);
constexpr std::uint8_t kTitleAttr = TextAttribute(kMagenta, kLightGrey);
constexpr std::uint8_t kHintAttr = TextAttribute(kBlue, kLightGrey);
constexpr int kHeadColour = kMagenta;    // the request
constexpr int kLineColour = kBlack;      // a line and its outcome
constexpr int kWordsColour = kBlue;      // the robot's own words
constexpr int kPasswordColour = kRed;    // a refused password
constexpr int kDriftColour = kRed;       // what drifted between a hub and the tosser

// Each row carries its own text colour, set as the foreground over the window's light grey.
struct Row {
  std::string text;
  int colour;
};

// A packet in the outbound is named by its file, a stored message by its
// number as the netmail base names it.
std::string WhereItWent(const JournalRequest& request, NetmailFormat netmail) {
  // A packet path wins over a message number: "out/0001.pkt" shows as "0001.pkt", and the number
  // is used only when no packet was recorded.
  if (!request.packet.empty()) return std::filesystem::path(request.packet).filename().string();
  if (netmail == NetmailFormat::Jam) return "JAM #" + std::to_string(request.message);
  return std::to_string(request.message) + ".msg";
}

std::vector<Row> RequestRows(const RequestJournal& journal, NetmailFormat netmail, const platform::FileSystem& files,
                             const AnswerWait& wait) {
  std::vector<Row> rows;
  const auto& requests = journal.Requests();
  // Walks the journal from its end, so the request last in it is listed first.
  for (auto request = requests.rbegin(); request != requests.rend(); ++request) {
    const std::string where = WhereItWent(*request, netmail);
    // A request to a hub's file robot names it; AreaFix requests keep the
    // row they always had.
    const std::string to = request->robot == RobotKind::FileFix ? "  FileFix request for " : "  to ";
    rows.push_back({JournalDate(request->written) + " " + JournalTime(request->written).substr(0, 5) + to +
                        IntlAddressText(request->hub) + "  " + where,
                    kHeadColour});
    // Worked out once per request and shared by each of its lines, since it depends on the request
    // alone.
    const std::string waiting = WaitingName(*request, files, &wait);
    for (const SentLine& line : request->lines) {
      // The sent text is padded to 26 characters so that the outcomes stand in one column.
      std::string text = "  " + PadText(line.text, ' ', 26) + " " + std::string(LineStatusName(line, waiting));
      const int colour = line.outcome == RequestOutcome::PasswordRefused ? kPasswordColour : kLineColour;
      rows.push_back({text, colour});
      // The robot's words are quoted only when they were kept and the outcome is not a link,
      // read-only link, unlink or already-linked one.
      if (!line.words.empty() && line.outcome != RequestOutcome::Linked &&
          line.outcome != RequestOutcome::LinkedReadOnly && line.outcome != RequestOutcome::Unlinked &&
          line.outcome != RequestOutcome::AlreadyLinked) {
        rows.push_back({"      \"" + line.words + "\"", kWordsColour});
      }
    }
  }
  // With no request at all, one explanatory row stands in for the list.
  if (rows.empty()) rows.push_back({"No AreaFix request has been sent from here yet.", kLineColour});
  return rows;
}

}  // namespace

void ShowRequestsWindow(BrowserContext& context) {
  Session& session = context.session;
  auto& console = session.console;
  // What drifted at the hubs comes first, apart from the requests by a
  // blank row.
  std::vector<Row> rows;
  for (std::string& line : HubDriftLines(context)) rows.push_back({std::move(line), kDriftColour});
  if (!rows.empty()) rows.push_back({"", kLineColour});
  const AnswerWait wait{session.machine.clock.Now(), context.noAnswerDays};
  for (Row& row : RequestRows(context.journal, session.netmail.format, session.machine.files, wait)) {
    rows.push_back(std::move(row));
  }
  // The highest top that still fills the window: 25 rows give 25 - 18 = 7, while 10 rows give 0
  // and nothing scrolls.
  const int last = std::max(0, static_cast<int>(rows.size()) - kRows);
  int top = 0;
  session.windows.Open({.top = 3, .left = 3, .height = kRows + 2, .width = static_cast<int>(kColumns) + 2,
                        .attr = kWindowAttr, .frameAttr = kLightGrey, .frameStyle = FrameStyle::Double,
                        .shadowAttr = kDarkGrey, .shadowKind = ShadowKind::RecolourRight, .explode = true});
  session.windows.Title(2, kTitleAttr, "[ AreaFix Requests and Answers ]");
  session.windows.Title(6, kHintAttr, "ESC - Close");
  // Each key clears the window and redraws the slice from top, cutting every row to the window's
  // width.
  for (;;) {
    console.SetTextAttr(kWindowAttr);
    console.ClearScreen();
    for (int row = 0; row < kRows && top + row < static_cast<int>(rows.size()); ++row) {
      const Row& shown = rows[static_cast<std::size_t>(top + row)];
      console.SetTextColor(shown.colour);
      WriteCarriedTextAt(console, 1, row + 1, CutCarried(shown.text, kColumns));
    }
    const std::uint16_t key = ReadKeyCode(session);
    // The low byte holds the character and the high byte the scan code. Only keys whose character
    // is 0 reach the scrolling switch; any other character besides ESC and Enter is ignored.
    const auto character = static_cast<std::uint8_t>(key & 0xFF);
    const auto scanCode = static_cast<std::uint8_t>(key >> 8);
    if (character == keys::Escape.character || character == keys::Enter.character) break;
    if (character != 0) continue;
    switch (scanCode) {
      case keys::Up.scan: top = std::max(0, top - 1); break;
      case keys::Down.scan: top = std::min(last, top + 1); break;
      // Paging moves a whole window and is held within 0..last.
      case keys::PageUp.scan: top = std::max(0, top - kRows); break;
      case keys::PageDown.scan: top = std::min(last, top + kRows); break;
      case keys::Home.scan: top = 0; break;
      case keys::End.scan: top = last; break;
      default: break;
    }
  }
  session.windows.Close();
}

}  // namespace zorblin
