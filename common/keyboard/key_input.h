#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/keyboard/line_edit.h"

namespace zorblin {

struct Session;

// The state of the keyboard unit that lives for the whole run.
struct KeyboardUnitState {
  bool insertMode = false;            // LineEdit starts in overwrite mode
  std::uint8_t fieldAttribute = 0x07;  // LineEdit's field colour
  std::array<std::bitset<256>, 4> editCharSets{};  // set n at index n-1
};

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

// Waits for a key and returns its 16-bit code (scan code high, character low).
std::uint16_t ReadKeyCode(Session& session);

// Called by the list windows before they wait for a key: a backlog of
// movement keys (arrows, PgUp/PgDn, Home/End) is dropped, so that a held key
// stops when it is released, while characters and every other key typed
// ahead stay waiting, in order.
void DiscardWaitingMoves(Session& session);

}  // namespace zorblin
