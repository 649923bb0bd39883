/*
 * Turns a PC attribute byte into the plain ANSI look and the line-mode SGR string: bits 0-2 are
 * the foreground, bit 3 bold, bits 4-6 the background and bit 7 blink. The look table covers all
 * 256 bytes.
 */
#include "platform/terminal/plain_ansi_colours.h"

#include "platform/terminal/cell_style.h"

namespace zorblin::platform {

namespace {
constexpr std::uint8_t kBlinkBit = 0x80;
constexpr std::uint8_t kNormalAttr = 0x07;

TerminalLook LookOf(std::uint8_t attr) {
  TerminalLook look;
  // Only the base three bits set the colour; brightness travels as bold, since such terminals have
  // no separate bright colours.
  look.foreground = AnsiColourOfPc(attr & 0x07);
  look.background = AnsiColourOfPc((attr >> 4) & 0x07);
  look.bold = (attr & 0x08) != 0;
  look.blink = (attr & kBlinkBit) != 0;
  return look;
}
}  // namespace

std::array<TerminalLook, 256> PlainAnsiLooks() {
  std::array<TerminalLook, 256> looks{};
  for (std::size_t attr = 0; attr < looks.size(); ++attr) looks[attr] = LookOf(static_cast<std::uint8_t>(attr));
  return looks;
}

TerminalSpelling PlainAnsiSpelling() {
  TerminalSpelling spelling;
  spelling.ansi = true;
  spelling.lineAndColumnAddress = false;
  spelling.eraseCharacters = false;
  return spelling;
}

std::string PlainAnsiLineColour(std::uint8_t attr) {
  // Light grey on black is the terminal's normal state, so a reset alone gives it.
  if (attr == kNormalAttr) return "\x1b[0m";
  const TerminalLook look = LookOf(attr);
  // The leading 0 resets first, so bold or blink from an earlier colour never lingers; for example
  // a bright, blinking attribute comes out as ESC [0;1;5;3x;4y m.
  std::string sequence = "\x1b[0";
  if (look.bold) sequence += ";1";
  if (look.blink) sequence += ";5";
  sequence += ";" + std::to_string(30 + look.foreground) + ";" + std::to_string(40 + look.background);
  return sequence + "m";
}

}  // namespace zorblin::platform
