#include "platform/keyboard/terminal_key.h"

#include <array>

namespace zorblin::platform {

namespace {

// The PC code of every named key, plain and with each modifier. Shift on a
// grey key changed nothing in the code the BIOS gave, so those columns repeat
// the plain code.
struct NamedKeyCodes {
  BaseKey key;
  PcKey plain;
  PcKey shift;
  PcKey ctrl;
  PcKey alt;
};

constexpr std::array<NamedKeyCodes, 24> kNamedKeyCodes = {{
    //  key                plain        Shift        Ctrl          Alt
    {BaseKey::Enter,     {13, 0x1C},  {13, 0x1C},  {10, 0x1C},   {0, 0x1C}},
    {BaseKey::Tab,       {9, 0x0F},   {0, 0x0F},   {0, 148},     {0, 165}},
    {BaseKey::Backspace, {8, 0x0E},   {8, 0x0E},   {127, 0x0E},  {0, 0x0E}},
    {BaseKey::Escape,    {27, 0x01},  {27, 0x01},  {27, 0x01},   {0, 0x01}},
    {BaseKey::Up,        {0, 72},     {0, 72},     {0, 141},     {0, 152}},
    {BaseKey::Down,      {0, 80},     {0, 80},     {0, 145},     {0, 160}},
    {BaseKey::Left,      {0, 75},     {0, 75},     {0, 115},     {0, 155}},
    {BaseKey::Right,     {0, 77},     {0, 77},     {0, 116},     {0, 157}},
    {BaseKey::Home,      {0, 71},     {0, 71},     {0, 119},     {0, 151}},
    {BaseKey::End,       {0, 79},     {0, 79},     {0, 117},     {0, 159}},
    {BaseKey::PageUp,    {0, 73},     {0, 73},     {0, 132},     {0, 153}},
    {BaseKey::PageDown,  {0, 81},     {0, 81},     {0, 118},     {0, 161}},
    {BaseKey::Insert,    {0, 82},     {0, 82},     {0, 146},     {0, 162}},
    {BaseKey::Delete,    {0, 83},     {0, 83},     {0, 147},     {0, 163}},
    {BaseKey::F1,        {0, 59},     {0, 84},     {0, 94},      {0, 104}},
    {BaseKey::F2,        {0, 60},     {0, 85},     {0, 95},      {0, 105}},
    {BaseKey::F3,        {0, 61},     {0, 86},     {0, 96},      {0, 106}},
    {BaseKey::F4,        {0, 62},     {0, 87},     {0, 97},      {0, 107}},
    {BaseKey::F5,        {0, 63},     {0, 88},     {0, 98},      {0, 108}},
    {BaseKey::F6,        {0, 64},     {0, 89},     {0, 99},      {0, 109}},
    {BaseKey::F7,        {0, 65},     {0, 90},     {0, 100},     {0, 110}},
    {BaseKey::F8,        {0, 66},     {0, 91},     {0, 101},     {0, 111}},
    {BaseKey::F9,        {0, 67},     {0, 92},     {0, 102},     {0, 112}},
    {BaseKey::F10,       {0, 68},     {0, 93},     {0, 103},     {0, 113}},
}};

// Scan codes of the top row "1234567890-=": with Alt the BIOS gave these keys
// the codes 120..131 instead of their own scan codes.
constexpr std::uint8_t kFirstTopRowScan = 0x02;
constexpr std::uint8_t kLastTopRowScan = 0x0D;
constexpr std::uint8_t kAltTopRowBase = 120;

// A control byte is its letter (or @ [ \ ] ^ _) with Ctrl: same key, same scan.
std::uint8_t ScanOfControlByte(std::uint8_t byte) {
  return ScanCodeOfCharacter(static_cast<std::uint8_t>(byte | 0x40));
}

PcKey AltCharacterKey(std::uint8_t character) {
  if (character == ' ') return keys::Space;  // Alt-Space kept its character
  const std::uint8_t scan = character < 0x20 ? ScanOfControlByte(character) : ScanCodeOfCharacter(character);
  if (scan >= kFirstTopRowScan && scan <= kLastTopRowScan) {
    return {0, static_cast<std::uint8_t>(kAltTopRowBase + scan - kFirstTopRowScan)};
  }
  if (scan == 0) return CharacterKey(character);
  return {0, scan};
}

PcKey CharacterKeyOf(std::uint8_t character, const KeyModifiers& modifiers) {
  if (modifiers.alt) return AltCharacterKey(character);
  if (character < 0x20) return {character, ScanOfControlByte(character)};
  return CharacterKey(character);
}

}  // namespace

std::optional<TerminalKey> EightBitMetaKey(char32_t character) {
  const bool letterRow = (character >= 0xC0 && character <= 0xDE) || (character >= 0xE0 && character <= 0xFF);
  if (!letterRow) return std::nullopt;
  const auto key = static_cast<std::uint8_t>(character & 0x7F);
  constexpr KeyModifiers kAlt{false, false, true};
  if (key == 0x7F) return NamedKey(BaseKey::Backspace, kAlt);  // Alt-Backspace comes as U+00FF
  return CharacterOf(key, kAlt);
}

PcKey ToPcKey(const TerminalKey& key) {
  switch (key.base) {
    case BaseKey::Character:
      return CharacterKeyOf(key.character, key.modifiers);
    case BaseKey::Glyph:
      // Typed from a character set the PC keyboard had no key for.
      return {key.character, 0};
    default:
      break;
  }
  for (const auto& row : kNamedKeyCodes) {
    if (row.key != key.base) continue;
    if (key.modifiers.alt) return row.alt;
    if (key.modifiers.ctrl) return row.ctrl;
    if (key.modifiers.shift) return row.shift;
    return row.plain;
  }
  return {};
}

}  // namespace zorblin::platform
