#include "common/keyboard/key_input.h"

#include <array>

#include "common/session.h"

namespace zorblin {

namespace {

using platform::CursorShape;
using platform::CursorStyle;

// Scan lines of the cursor kinds 1-3 on a colour and on a monochrome screen.
constexpr std::array<CursorStyle, 3> kColourCursors = {{
    {CursorShape::Thin, 6, 6},
    {CursorShape::Underline, 6, 7},
    {CursorShape::Large, 2, 7},
}};
constexpr std::array<CursorStyle, 3> kMonochromeCursors = {{
    {CursorShape::Thin, 12, 12},
    {CursorShape::Underline, 11, 12},
    {CursorShape::Large, 2, 12},
}};
// The BIOS turned the cursor off with bit 5 of the start line.
constexpr CursorStyle kHiddenCursor{CursorShape::Hidden, 0x20, 0x00};

}  // namespace

void StartKeyboardUnit(Session& session) {
  session.keyboardUnit.fieldAttribute = session.console.TextAttr();
  session.keyboardUnit.editCharSets[0].set();
}

// The speaker waits out the tone itself.
void Beep(Session& session, int hertz, int milliseconds) { session.machine.speaker.Beep(hertz, milliseconds); }

void SetCursor(Session& session, int kind) {
  if (kind == 0) {
    session.console.SetCursorStyle(kHiddenCursor);
    return;
  }
  if (kind < 1 || kind > 3) return;
  const auto& table = session.console.Monochrome() ? kMonochromeCursors : kColourCursors;
  session.console.SetCursorStyle(table[static_cast<std::size_t>(kind - 1)]);
}

void ShowCursor(Session& session) { SetCursor(session, 1); }

void HideCursor(Session& session) { SetCursor(session, 0); }

std::uint16_t ReadKeyCode(Session& session) {
  WaitForKeyPress(session);
  return session.machine.keyboard.ReadKeyCode();
}

platform::FieldKey ReadFieldKey(Session& session) {
  WaitForKeyPress(session);
  return session.machine.keyboard.ReadFieldKey();
}

std::uint8_t ReadCommandKey(Session& session) {
  WaitForKeyPress(session);
  return session.machine.keyboard.ReadKey(platform::KeyUse::Command);
}

std::uint16_t ReadCommandKeyCode(Session& session) {
  WaitForKeyPress(session);
  return session.machine.keyboard.ReadKeyCode(platform::KeyUse::Command);
}

std::uint8_t ReadTextKey(Session& session) {
  WaitForKeyPress(session);
  return session.machine.keyboard.ReadKey(platform::KeyUse::Text);
}

void ReleaseTimeSlice(Session& session) { session.machine.keyboard.WaitForKey(); }

void WaitForKeyPress(Session& session) {
  while (!session.machine.keyboard.KeyPressed()) ReleaseTimeSlice(session);
}

void DiscardKeysBeforeQuestion(Session& session) { session.machine.keyboard.DiscardWaiting(); }

}  // namespace zorblin
