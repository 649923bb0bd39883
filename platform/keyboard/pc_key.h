#pragma once

#include <cstdint>
#include <optional>

namespace zorblin::platform {

// A key as the PC BIOS delivered it: a character code, or 0 for an extended
// key, and the keyboard scan code.
struct PcKey {
  std::uint8_t character = 0;
  std::uint8_t scan = 0;

  // The 16-bit form: scan code high, character code low.
  constexpr std::uint16_t Code() const {
    return static_cast<std::uint16_t>((scan << 8) | character);
  }
  constexpr bool Extended() const { return character == 0; }
  friend constexpr bool operator==(const PcKey&, const PcKey&) = default;
};

// One key press as the keyboard holds it. Most keys mean the same as text and
// as a command. A character that xterm also sends for an Alt key carries both
// readings: with "meta sends escape" off (xterm's default, and always so
// behind tmux, screen and mosh, which never pass that mode on) xterm sends
// Alt+x as x with bit 7 set, so U+00F8 is Alt-X and U+00F3 Alt-S. Where keys
// are commands the Alt key counts; in a text field the character typed.
//
// A character the code page lacks has no PC key. A text field that holds
// any character (the search of descriptions) still takes it, when it takes
// one column of a terminal: it is carried in `beyondCodePage`.
struct KeyPress {
  // A key that means the same in text and as a command (not explicit: most
  // keys are such keys).
  constexpr KeyPress(PcKey key) : typed(key) {}
  constexpr KeyPress(std::optional<PcKey> typedKey, std::optional<PcKey> altKey, char32_t beyond = 0)
      : typed(typedKey), eightBitMeta(altKey), beyondCodePage(beyond) {}

  std::optional<PcKey> typed;         // none: a character the code page lacks (U+00F8)
  std::optional<PcKey> eightBitMeta;  // the Alt key it stands for where keys are commands
  char32_t beyondCodePage = 0;        // that character, when typed is none (0: none)
  friend constexpr bool operator==(const KeyPress&, const KeyPress&) = default;
};

// A typed character that code page 437 lacks, as the keyboard holds it.
constexpr KeyPress CharacterBeyondCodePage(char32_t character, std::optional<PcKey> altKey = std::nullopt) {
  return KeyPress(std::nullopt, altKey, character);
}

// A key read by a text field that holds any character: a PC key, or a
// character the code page lacks (then `key` is no key at all).
struct FieldKey {
  PcKey key;
  char32_t beyondCodePage = 0;
  friend constexpr bool operator==(const FieldKey&, const FieldKey&) = default;
};

// The scan code a US keyboard gives with a plain character (0 when none).
std::uint8_t ScanCodeOfCharacter(std::uint8_t character);

// A typed character with its scan code.
constexpr PcKey CharacterKey(std::uint8_t character, std::uint8_t scan) { return {character, scan}; }
PcKey CharacterKey(std::uint8_t character);

namespace keys {
inline constexpr PcKey Enter{13, 0x1C};
inline constexpr PcKey Escape{27, 0x01};
inline constexpr PcKey Backspace{8, 0x0E};
inline constexpr PcKey Tab{9, 0x0F};
inline constexpr PcKey Space{32, 0x39};
inline constexpr PcKey CtrlV{22, 0x2F};
inline constexpr PcKey ShiftTab{0, 15};
inline constexpr PcKey Up{0, 72};
inline constexpr PcKey Down{0, 80};
inline constexpr PcKey Left{0, 75};
inline constexpr PcKey Right{0, 77};
inline constexpr PcKey PageUp{0, 73};
inline constexpr PcKey PageDown{0, 81};
inline constexpr PcKey Home{0, 71};
inline constexpr PcKey End{0, 79};
inline constexpr PcKey Insert{0, 82};
inline constexpr PcKey Delete{0, 83};
inline constexpr PcKey CtrlPageUp{0, 132};
inline constexpr PcKey CtrlPageDown{0, 118};
inline constexpr PcKey CtrlEnd{0, 117};
inline constexpr PcKey CtrlHome{0, 119};
inline constexpr PcKey AltC{0, 46};
// Alt with the letter F; AltF(n) below are the Alt forms of F1..F10.
inline constexpr PcKey AltLetterF{0, 33};
inline constexpr PcKey AltJ{0, 36};
inline constexpr PcKey AltM{0, 50};
inline constexpr PcKey AltN{0, 49};
inline constexpr PcKey AltR{0, 19};
inline constexpr PcKey AltS{0, 31};
inline constexpr PcKey AltU{0, 22};
inline constexpr PcKey AltX{0, 45};
inline constexpr PcKey ShiftF2{0, 85};

// F1..F10 (n = 1..10), and their Shift, Ctrl and Alt forms.
constexpr PcKey F(int n) { return {0, static_cast<std::uint8_t>(58 + n)}; }
constexpr PcKey ShiftF(int n) { return {0, static_cast<std::uint8_t>(83 + n)}; }
constexpr PcKey CtrlF(int n) { return {0, static_cast<std::uint8_t>(93 + n)}; }
constexpr PcKey AltF(int n) { return {0, static_cast<std::uint8_t>(103 + n)}; }
}  // namespace keys

}  // namespace zorblin::platform
