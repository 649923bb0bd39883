#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/keyboard/keyboard_unit_state.h"
#include "platform/keyboard/pc_key.h"

namespace zorblin {

struct Session;

// The unit's start step: records the field colour from the text colour in
// force and fills character set 1 with every code.
void StartKeyboardUnit(Session& session);

// Sounds a tone and waits its duration.
void Beep(Session& session, int hertz, int milliseconds);

// Cursor kinds: 0 hidden, 1 thin, 2 underline, 3 large (monochrome screens
// use their own scan lines).
void SetCursor(Session& session, int kind);
void ShowCursor(Session& session);
void HideCursor(Session& session);

// Gives the rest of the time slice back while waiting for a key: sleeps until
// a key may have arrived.
void ReleaseTimeSlice(Session& session);
// Calls ReleaseTimeSlice until a key is waiting (the key is not read).
void WaitForKeyPress(Session& session);

// Waits for a key typed into a text field and returns its 16-bit code (scan
// code high, character low).
std::uint16_t ReadKeyCode(Session& session);

// The same for a field that holds any character: a typed character code
// page 437 lacks comes as itself.
platform::FieldKey ReadFieldKey(Session& session);

// Keys read where they are commands (lists, windows, menus, questions): a
// character that xterm sends for an Alt key when "meta sends escape" is off
// (behind tmux, screen and mosh: Alt-X arrives as U+00F8, Alt-S as U+00F3)
// reads as that Alt key. Text fields read it as the character typed.
//
// Waits for a key and returns its character code; for an extended key 0,
// and the keyboard's next ReadKey gives the scan code.
std::uint8_t ReadCommandKey(Session& session);
// Waits for a key and returns its 16-bit code.
std::uint16_t ReadCommandKeyCode(Session& session);
// Waits for a key typed as text where the same window also takes commands
// (the list's speed search once it holds a character).
std::uint8_t ReadTextKey(Session& session);

// Before a question that guards data (clear the tags, send the request,
// save the configuration): keys typed before it was shown are dropped, so
// that none of them answers it.
void DiscardKeysBeforeQuestion(Session& session);

}  // namespace zorblin
