/*
 * Starts child programs for the browser and reports a failed start. RunChild shows the cursor and
 * calls ExecWithSwap, which turns the machine's child result into 0 or a DOS error number; any
 * nonzero result opens ShowSwapError's notice. PrepareSwap and ReleaseSwap do nothing.
 */
#include "browser/child_launch.h"

#include "common/keyboard/key_input.h"
#include "common/screen/window_stack.h"
#include "common/session.h"
#include "platform/console/pc_colours.h"
#include "platform/files/dos_error_number.h"

namespace zorblin {

namespace {

using enum platform::PcColour;

// The blink bit on light red over black makes the notice text blink.
constexpr std::uint8_t kBlinkingLightRed = TextAttribute(kLightRed, kBlack) | kBlinkBit;

}  // namespace

bool PrepareSwap(std::string_view) { return true; }

int ExecWithSwap(Session& session, const std::string& program, const std::vector<std::string>& arguments) {
  // No program to name (no editor configured): not found, as DOS says it.
  if (program.empty()) return platform::kDosFileNotFound;
  const platform::ChildResult result = session.machine.children.Run(program, arguments);
  if (result.started) return 0;
  // A failed start that carries no error number is reported as access denied, so a child that did
  // not start never yields 0.
  return result.errorNumber != 0 ? result.errorNumber : platform::kDosAccessDenied;
}

void ReleaseSwap() {}

bool RunChild(Session& session, const std::string& program, const std::vector<std::string>& arguments) {
  ShowCursor(session);
  if (ExecWithSwap(session, program, arguments) == 0) return true;
  ShowSwapError(session);
  return false;
}

void ShowSwapError(Session& session) {
  session.windows.Open({.top = 12, .left = 22, .height = 3, .width = 20, .attr = kBlinkingLightRed, .frameAttr = kRed,
                        .frameStyle = FrameStyle::Double, .shadowAttr = 0, .shadowKind = ShadowKind::None,
                        .explode = false});
  Beep(session, 1200, 200);
  session.console.Write("Swap Error!");
  // The notice stays 1.5 seconds before Close removes it.
  session.machine.clock.Delay(1500);
  session.windows.Close();
}

}  // namespace zorblin
