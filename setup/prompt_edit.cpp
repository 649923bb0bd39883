#include "setup/prompt_edit.h"

#include <string>

#include "common/keyboard/key_input.h"
#include "common/keyboard/line_edit.h"
#include "common/session.h"
#include "common/text/text_helpers.h"
#include "platform/console/pc_colours.h"
#include "setup/setup_context.h"

namespace zorblin {

namespace {
using enum platform::PcColour;

constexpr int kFieldWidth = 55;
constexpr int kFieldColour = kLightCyan;
// The box is 6 rows high: the field goes on its fifth row, the last one
// inside the frame, below a prompt of up to two lines.
constexpr int kFieldRow = 4;
// The row between the prompt and the field, free under every prompt.
constexpr int kNoticeRow = 3;
constexpr std::uint8_t kNoticeColour = kYellow;
constexpr std::size_t kNoticeWidth = 58;
constexpr int kRefusedHertz = 450;
constexpr int kRefusedMilliseconds = 15;
constexpr WindowSpec kPromptWindow{.top = 18,
                                   .left = 10,
                                   .height = 6,
                                   .width = 60,
                                   .attr = kCyan,
                                   .frameAttr = kBlue,
                                   .frameStyle = FrameStyle::DoubleAcross,
                                   .shadowAttr = 0,
                                   .shadowKind = ShadowKind::None,
                                   .explode = true};
// One column short of the inside: a row that filled it would move the line
// end a row further down.
constexpr std::size_t kPromptWidth = kPromptWindow.width - 3;

// The prompt on the rows above the field, broken between words: a word cut
// at the window's edge ("outbo" / "und") reads as two.
void WritePrompt(platform::TextConsole& console, std::string_view prompt) {
  for (const std::string& row : WrapAtBlanks(prompt, kPromptWidth)) console.WriteLine(row);
}
}  // namespace

std::string PromptEdit(SetupContext& context, std::string_view prompt, std::string_view value, FieldEcho echo) {
  context.configModified = true;
  context.saved = false;
  Session& session = context.session;
  auto& console = session.console;
  session.windows.Open(kPromptWindow);
  WritePrompt(console, prompt);
  console.SetTextColor(kFieldColour);
  console.GotoXY(1, kFieldRow);
  std::string result = LineEdit(session, kFieldWidth, "->", value, 1, echo);
  session.windows.Close();
  return result;
}

std::string PromptEditChecked(SetupContext& context, std::string_view prompt, std::string_view value,
                              const std::function<std::string(std::string_view)>& problem, FieldEcho echo) {
  context.configModified = true;
  context.saved = false;
  Session& session = context.session;
  auto& console = session.console;
  session.windows.Open(kPromptWindow);
  WritePrompt(console, prompt);
  std::string typed(value);
  std::size_t shownBefore = 0;
  for (;;) {
    console.SetTextColor(kFieldColour);
    console.GotoXY(1, kFieldRow);
    bool escaped = false;
    typed = LineEdit(session, kFieldWidth, "->", typed, 1, echo, &escaped);
    if (escaped) {
      typed = std::string(value);
      break;
    }
    const std::string why = problem(typed);
    if (why.empty()) break;
    Beep(session, kRefusedHertz, kRefusedMilliseconds);
    console.SetTextColor(kNoticeColour);
    // A shorter reason covers the end of the one before it.
    std::string shown = why.substr(0, kNoticeWidth);
    if (shown.size() < shownBefore) shown.resize(shownBefore, ' ');
    shownBefore = shown.size();
    console.WriteAt(1, kNoticeRow, shown);
  }
  session.windows.Close();
  return typed;
}

std::string PromptEditPath(SetupContext& context, std::string_view prompt, std::string_view value,
                           std::size_t maxLength) {
  return PromptEditChecked(context, prompt, value, [maxLength](std::string_view typed) {
    if (typed.size() <= maxLength) return std::string();
    return "Too long: a path here holds at most " + std::to_string(maxLength) + " characters.";
  });
}

}  // namespace zorblin
