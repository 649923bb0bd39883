#include "common/screen/notice_window.h"

#include <algorithm>

#include "common/keyboard/key_input.h"
#include "common/session.h"
#include "common/text/text_helpers.h"
#include "platform/console/pc_colours.h"

namespace zorblin {

namespace {

using enum platform::PcColour;

// A line of text takes the window's inside less one blank column each side.
constexpr std::size_t kWidestText = 74;
// A line of the line output: one column short of the screen, so that the
// cursor never wraps on its own.
constexpr std::size_t kWidestLineOutput = 79;
constexpr int kTallestWindow = 20;
constexpr int kLastRowAboveHelp = 23;
constexpr int kPassingMs = 3000;
constexpr int kKeyPollMs = 100;

std::vector<std::string> Broken(const std::vector<std::string>& lines) {
  std::vector<std::string> rows;
  for (const std::string& line : lines) {
    for (std::string& row : WrapAtBlanks(line, kWidestText)) rows.push_back(std::move(row));
  }
  if (rows.size() > static_cast<std::size_t>(kTallestWindow - 2)) rows.resize(kTallestWindow - 2);
  return rows;
}

// Opens a window just large enough for the rows and writes them: in the
// middle, or low on the screen (ending above the help line), where it leaves
// the windows it passes over readable.
void OpenWith(Session& session, const std::vector<std::string>& rows, std::uint8_t frameAttr,
              std::size_t minimumTextWidth, bool low) {
  std::size_t widest = minimumTextWidth;
  for (const std::string& row : rows) widest = std::max(widest, row.size());
  const int width = static_cast<int>(widest) + 4;
  const int height = static_cast<int>(rows.size()) + 2;
  const int top = low ? std::max(2, kLastRowAboveHelp - height + 1) : std::max(2, (25 - height) / 2);
  session.windows.Open({.top = top, .left = (80 - width) / 2 + 1, .height = height, .width = width, .attr = kWhite,
                        .frameAttr = frameAttr, .frameStyle = FrameStyle::Double, .shadowAttr = 0,
                        .shadowKind = ShadowKind::None, .explode = false});
  for (std::size_t i = 0; i < rows.size(); ++i) session.console.WriteAt(2, static_cast<int>(i) + 1, rows[i]);
}

}  // namespace

void WriteNoticeText(Session& session, std::string_view notice) {
  for (const std::string& line : WrapAtBlanks(notice, kWidestLineOutput)) session.console.WriteLine(line);
}

void ShowPassingNotice(Session& session, const std::vector<std::string>& lines) {
  OpenWith(session, Broken(lines), kBlue, 0, true);
  auto& keyboard = session.machine.keyboard;
  for (int waited = 0; waited < kPassingMs && !keyboard.KeyPressed(); waited += kKeyPollMs) {
    session.machine.clock.Delay(kKeyPollMs);
  }
  session.windows.Close();
}

void ShowErrorNotice(Session& session, const std::string& title, const std::vector<std::string>& lines) {
  std::vector<std::string> rows = Broken(lines);
  rows.emplace_back();
  rows.emplace_back("Press any key...");
  OpenWith(session, rows, kRed, title.size() + 4, false);
  session.windows.Title(1, kYellow, title);
  Beep(session, 400, 60);
  session.machine.keyboard.DiscardWaiting();
  WaitForKeyPress(session);
  session.machine.keyboard.ReadKeyCode();
  session.windows.Close();
}

}  // namespace zorblin
