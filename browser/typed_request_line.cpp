#include "browser/typed_request_line.h"

#include <string>

#include "browser/browser_context.h"
#include "common/keyboard/key_input.h"
#include "common/tags/tag_notices.h"
#include "common/text/text_helpers.h"
#include "platform/console/pc_colours.h"
#include "platform/keyboard/pc_key.h"

namespace zorblin {

namespace {

using enum platform::PcColour;
namespace keys = platform::keys;

constexpr std::string_view kPrompt = "Add an echo tag, -TAG to unlink or %COMMAND (%LIST):";
// Where file echos are shown the line goes to the hub's file robot, which
// takes the same commands (%LIST, %QUERY, %AVAIL, %UNLINKED, %PAUSE, ...).
constexpr std::string_view kFilePrompt = "Add a file echo tag, -TAG to unlink or %COMMAND:";
// The second row after "-> ", its last cell left free so the row never wraps.
constexpr std::size_t kTypedLength = 49;

// The console's plain line input: typed characters echo, Backspace removes
// the last one, ENTER ends; ESC gives up the line. At most `maxLength`
// characters.
std::string ReadPlainLine(Session& session, std::size_t maxLength) {
  auto& keyboard = session.machine.keyboard;
  auto& console = session.console;
  std::string line;
  for (;;) {
    const std::uint8_t key = keyboard.ReadKey();
    if (key == 0) {
      keyboard.ReadKey();  // extended keys play no part in a typed line
    } else if (key == keys::Enter.character) {
      return line;
    } else if (key == keys::Escape.character) {
      return {};
    } else if (key == keys::Backspace.character) {
      if (!line.empty()) {
        line.pop_back();
        console.Write("\b \b");
      }
    } else if (key >= keys::Space.character) {
      if (line.size() < maxLength) {
        line += static_cast<char>(key);
        console.Write(std::string(1, static_cast<char>(key)));
      } else {
        Beep(session, 450, 15);
      }
    }
  }
}

// The slot for a typed line; empty when it holds nothing to send.
std::string SlotOfTypedLine(std::string_view line) {
  std::string typed = UpperText(WithoutOuterBlanks(line));
  // "+TAG" is a tag: the request line brings its own "+".
  if (typed.starts_with('+')) typed = std::string(WithoutLeadingBlanks(std::string_view(typed).substr(1)));
  if (typed.empty() || typed.starts_with('%') || typed.starts_with('-')) return typed;
  return typed + " ";
}

}  // namespace

void AddTypedRequestLine(BrowserContext& context) {
  Session& session = context.session;
  session.windows.Open({.top = 18, .left = 10, .height = 4, .width = 55, .attr = kLightGreen, .frameAttr = kLightGrey,
                        .frameStyle = FrameStyle::DoubleAcross, .shadowAttr = 0, .shadowKind = ShadowKind::None,
                        .explode = true});
  session.console.WriteLine(context.Shown().kind == ListKind::FileEchos ? kFilePrompt : kPrompt);
  session.console.Write("-> ");
  const std::string slot = SlotOfTypedLine(ReadPlainLine(session, kTypedLength));
  session.windows.Close();
  if (slot.empty()) return;
  if (!context.Shown().tagged.Append(slot)) ShowTaggedListFull(session);
}

}  // namespace zorblin
