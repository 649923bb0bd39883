#pragma once

#include <cstdint>
#include <optional>

#include "platform/keyboard/pc_key.h"

namespace zorblin::platform {

// The keys a terminal can name, before they become PC codes.
enum class BaseKey : std::uint8_t {
  Character,  // an ASCII character or control byte, in TerminalKey::character
  Glyph,      // a typed non-ASCII character, as its code page 437 byte
  Enter,
  Tab,
  Backspace,
  Escape,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
};

// F1..F10 by number.
constexpr BaseKey FunctionKey(int n) { return static_cast<BaseKey>(static_cast<int>(BaseKey::F1) + n - 1); }

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  friend constexpr bool operator==(const KeyModifiers&, const KeyModifiers&) = default;
};

// A key as the terminal reported it: the key itself and the modifiers held.
struct TerminalKey {
  BaseKey base = BaseKey::Character;
  std::uint8_t character = 0;  // Character and Glyph only
  KeyModifiers modifiers{};
  friend constexpr bool operator==(const TerminalKey&, const TerminalKey&) = default;
};

constexpr TerminalKey NamedKey(BaseKey base, KeyModifiers modifiers = {}) { return {base, 0, modifiers}; }
constexpr TerminalKey CharacterOf(std::uint8_t character, KeyModifiers modifiers = {}) {
  return {BaseKey::Character, character, modifiers};
}

// The Alt key that xterm's 8-bit meta form of a character stands for: with
// "meta sends escape" off it sends Alt+key as the key with bit 7 set, as a
// character of its own (Alt-x is U+00F8, Alt-Shift-x U+00D8). Only the
// letters' rows count, U+00C0..U+00DE and U+00E0..U+00FF, so that no
// punctuation or digit row of Latin-1 is taken; none for other characters.
std::optional<TerminalKey> EightBitMetaKey(char32_t character);

// The PC key a terminal key stands for, as the PC BIOS delivered it (enhanced
// keyboard codes: Ctrl-PgUp 132, Alt-F1 104, Shift-Tab 0/15, ...). A key
// with several modifiers takes the code of the strongest one: Alt, then
// Ctrl, then Shift.
PcKey ToPcKey(const TerminalKey& key);

}  // namespace zorblin::platform
