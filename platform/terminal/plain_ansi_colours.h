#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/terminal/frame_writer.h"

namespace zorblin::platform {

// Colours as ANSI.SYS and the BBS terminals take them: SGR 30-37 and 40-47
// only, a bright foreground as bold on its base colour, the blink bit as
// blink (which such terminals may show as a bright background).
std::array<TerminalLook, 256> PlainAnsiLooks();

// The spelling of such a terminal: ANSI, with nothing beyond cursor moves,
// SGR, ED and EL.
TerminalSpelling PlainAnsiSpelling();

// SGR sequence for a colour byte in line output on such a terminal; light
// grey on black is a plain reset.
std::string PlainAnsiLineColour(std::uint8_t attr);

}  // namespace zorblin::platform
